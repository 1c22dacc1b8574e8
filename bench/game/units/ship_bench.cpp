// The ice-floe ship with 10 floes it cannot reach (their work points in a walled-off patch): one
// path search per floe per frame. Microseconds per level step against steps of the same level
// with the floes cleared (skipped without a search), and against 10 bare grid searches between
// the same points, all in the same run.
#include "BenchLevel.h"

#include "game/level/LevelMap.h"
#include "game/level/PassGrid.h"
#include "game/obstacles/IceFloe.h"
#include "game/units/ActiveShip.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
using namespace Game;
using Clock = std::chrono::steady_clock;

constexpr int32_t kFloes = 10;

class ShipLevel : public BenchLevel
{
public:
    void Build()
    {
        // The floes lie in a box walled on every side.
        SetTerrain(60, 20, 95, 70, 0);
        SetTerrain(61, 21, 94, 69, 1);
        PutSound("ship_ran_aground");
        PutEffect("build_dust.pyro");
        for (const char* name : {"data\\images\\ship\\stage_4", "data\\images\\ship\\break"})
            PutFramedAnimation(name, {1, 20, 10});
        LoadLevel(31);
        PutCounters();
        ObjectEditor* floeKind = Kind(180);
        floeKind->workerPoints.Append({0, 0, 0, false});
        for (int32_t i = 0; i < kFloes; ++i)
        {
            GameObjectEditor* placement = objects.Placement(floeKind);
            placement->tag = PoolString("a");
            Handle<IceFloe> floe = CreateIceFloe(floeKind);
            floe->placementRecord = placement;
            floes.push_back(&Place(floe, floeKind, {float(650 + 25 * (i % 10)), float(250 + 40 * i), 20, 20}));
        }
        ObjectEditor* shipKind = Kind(179);
        GameObjectEditor* placement = objects.Placement(shipKind);
        placement->x = 100;
        placement->y = 200;
        ship = &Place(CreateActiveShip(shipKind, placement), shipKind, {100, 200, 20, 10});
        ship->FindIceFloes();
    }

    void SetCleared(bool cleared)
    {
        for (IceFloe* floe : floes)
            floe->cleared = cleared;
    }

    // The searches the ship makes in a frame, made bare on the grid.
    double BareSearches()
    {
        auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
        PassGrid& grid = *map->Grid();
        const IntPoint from{int32_t(ship->x + ship->width / 2.0f), int32_t(ship->y + ship->height / 2.0f)};
        const auto start = Clock::now();
        for (IceFloe* floe : floes)
        {
            Route route;
            benchmark::DoNotOptimize(grid.FindPath(from, {int32_t(floe->x), int32_t(floe->y)}, &map->cellFlags, route, -1));
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    void Release()
    {
        floes.clear();
        ship = nullptr;
        Close();
    }

    std::vector<IceFloe*> floes;
    ActiveShip* ship = nullptr;
};

void BM_ShipUnreachableFloes(benchmark::State& state)
{
    ShipLevel scene;
    scene.Open();
    scene.Build();
    std::vector<double> cleared, unreachable, bare;
    scene.SetCleared(true);
    // The bare searches follow every step in both runs, so that both steps find the caches alike.
    for (int32_t i = 0; i < int32_t(state.max_iterations); ++i)
    {
        cleared.push_back(scene.TimedStep());
        bare.push_back(scene.BareSearches());
    }
    scene.SetCleared(false);
    for (auto _ : state)
    {
        unreachable.push_back(scene.TimedStep());
        bare.push_back(scene.BareSearches());
    }
    const double u = ShipLevel::Median(unreachable), c = ShipLevel::Median(cleared), s = ShipLevel::Median(bare);
    state.counters["path_searches_per_frame"] = double(scene.ship->floes.Count());
    state.counters["frame_us_median"] = u;
    state.counters["frame_floes_cleared_us_median"] = c;
    state.counters["bare_searches_us_median"] = s;
    state.counters["ratio_to_cleared"] = c > 0.0 ? u / c : 0.0;
    state.counters["ratio_to_bare_searches"] = s > 0.0 ? u / s : 0.0;
    state.counters["ship_moved"] = scene.ship->currentFloe.Slot() > 0 ? 1 : 0;
    scene.Release();
}
BENCHMARK(BM_ShipUnreachableFloes)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
