// One level step with 100 walking villagers, each on a 50-point route (half on plain ground, a
// quarter following splines back and forth, a quarter paddling over water), against steps of the
// same level with the same villagers standing idle, measured in the same run: microseconds per
// step and the ratio.
#include "BenchLevel.h"

#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/Worker.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr int32_t kHumans = 100;
constexpr int32_t kRoutePoints = 50;
constexpr int32_t kSplines = 10;

class HumansLevel : public BenchLevel
{
public:
    void Build()
    {
        // Columns 62 to 95 are water.
        SetTerrain(62, 0, 95, kRows - 1, kWater);
        PutSound("boat_paddle", 0.5f);
        PutVillagerAnimations();
        LoadLevel(5);
        for (int32_t s = 0; s < kSplines; ++s)
            AddSpline("path_" + std::to_string(s), {{40, 40 + 70 * s}, {300, 40 + 70 * s}, {560, 50 + 70 * s}});
        for (int32_t i = 0; i < kHumans; ++i)
        {
            Handle<Worker> worker = CreateWorker();
            // Out and busy: neither inside nor recalled while it stands.
            worker->outside = true;
            worker->busy = true;
            AddUnit(worker, Start(i));
            humans.push_back(worker);
        }
    }

    void Release()
    {
        for (Handle<Worker>& human : humans)
            human->ClearTasks();
        humans.clear();
        Close();
    }

    // Every villager back at its start with a fresh route.
    void GiveRoutes()
    {
        for (int32_t i = 0; i < kHumans; ++i)
        {
            Worker& human = *humans[size_t(i)].Get();
            human.ClearTasks();
            const FloatPoint at = Start(i);
            human.x = at.x;
            human.y = at.y;
            Handle<Task> step = MakeTask3(humans[size_t(i)], Handle<>(), PoolString());
            step->started = 1;
            for (int32_t p = 0; p < kRoutePoints; ++p)
                step->route.Append(Point(i, p));
            human.tasks.Append(step);
        }
    }

    void Idle()
    {
        for (Handle<Worker>& human : humans)
            human->ClearTasks();
    }

    std::vector<Handle<Worker>> humans;

private:
    static int32_t RouteKind(int32_t i) { return i % 4 == 2 ? 1 : i % 4 == 3 ? 2 : 0; }

    static FloatPoint Start(int32_t i)
    {
        const float row = float(20 + (i * 7) % 500);
        switch (RouteKind(i))
        {
        case 1:
            return {40.0f, float(40 + 70 * (i % kSplines))};
        case 2:
            return {640.0f + float(i % 5) * 40.0f, row};
        default:
            return {20.0f + float(i % 10) * 20.0f, row};
        }
    }

    // Zig-zags 40 px apart on ground or water; along a spline forwards then back.
    static RoutePoint Point(int32_t i, int32_t p)
    {
        const FloatPoint start = Start(i);
        const int32_t zig = (p % 2) * 40;
        switch (RouteKind(i))
        {
        case 1:
        {
            const int32_t s = i % kSplines;
            return p % 2 == 0 ? RoutePoint{560, 50 + 70 * s, 1, s} : RoutePoint{40, 40 + 70 * s, 1, 10000 + s};
        }
        case 2:
            return {int32_t(start.x) + zig, int32_t(start.y) + 40 * (p % 6), 6, -1};
        default:
            return {int32_t(start.x) + 30 * (p % 12), int32_t(start.y) + zig, 1, -1};
        }
    }
};

void BM_WalkingHumans(benchmark::State& state)
{
    HumansLevel scene;
    scene.Open();
    scene.Build();
    std::vector<double> idle, walking;
    // Idle steps first, then the same number of walking steps on fresh routes.
    scene.Idle();
    for (int32_t i = 0; i < int32_t(state.max_iterations); ++i)
        idle.push_back(scene.TimedStep());
    scene.GiveRoutes();
    for (auto _ : state)
        walking.push_back(scene.TimedStep());
    int32_t stillWalking = 0;
    for (const Handle<Worker>& human : scene.humans)
        stillWalking += human->tasks.Count() > 0 ? 1 : 0;
    const double w = HumansLevel::Median(walking), b = HumansLevel::Median(idle);
    state.counters["walking_step_us_median"] = w;
    state.counters["idle_step_us_median"] = b;
    state.counters["ratio_walking_to_idle"] = b > 0.0 ? w / b : 0.0;
    state.counters["humans_still_walking"] = stillWalking;
    scene.Release();
}
// 300 steps: every route is still being walked at the end.
BENCHMARK(BM_WalkingHumans)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
