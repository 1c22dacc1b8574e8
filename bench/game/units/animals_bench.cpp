// The level's animals at their costliest, each against a step of the same level without them in the
// same run:
// - a waiting hyena's return check with 9 waypoints on its route and 20 busy workers out: walk-map
//   refreshes and milliseconds per check;
// - the druid's bear with 5 chests beyond a wall: path searches and microseconds per frame, against
//   the frame with the same chests on the level that the bear does not look for.
#include "BenchLevel.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/units/DruidBear.h"
#include "game/units/DruidBearPlayground.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/Worker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
using namespace Game;
using Clock = std::chrono::steady_clock;

constexpr int32_t kWaypoints = 9;
constexpr int32_t kBusyUnits = 20;
constexpr int32_t kChests = 5;

// A wall at column 50 with a gap in rows 30 to 33 that the hyena's home waypoint closes; the main
// building and the busy workers west of it, the route's far end north of the gap.
class HyenaLevel : public BenchLevel
{
public:
    void Build()
    {
        for (const char* part : {"walk", "stand", "action"})
            for (const char* d : {"n", "nw", "w", "sw", "s"})
                PutFramedAnimation(std::string("data\\images\\Hyiena\\") + part + "\\" + d, {3, 40.0f, 30.0f});
        PutVillagerAnimations();
        for (const char* name : {"hyena_call", "hyena_feeding", "hyena_move"})
            PutSound(name);
        SetTerrain(50, 0, 50, 29, 0);
        SetTerrain(50, 34, 50, kRows - 1, 0);
        LoadLevel(5);
        PutCounters();
        ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
        mainKind->workerPoints.Append({10, 10, 4, false});
        main = &Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100, 300, 60, 60});
        for (int32_t i = 0; i < kBusyUnits; ++i)
        {
            Handle<Worker> worker = CreateWorker();
            worker->busy = true;
            worker->outside = true;
            AddUnit(worker, {float(150 + (i % 5) * 60), float(80 + (i / 5) * 150)});
            workers.push_back(worker);
        }
        Map().Refresh(true, false);
    }

    void AddHyena()
    {
        ObjectEditor* waypointKind = Kind(168);
        for (int32_t row = 0; row < 4; ++row)
            waypointKind->usedCells.At(0).Append({25, -5 + 10 * row});
        waypointKind->enterPoints.Append({12, 12, -1, false});
        // Order 1 at the gap, the others north of it.
        for (int32_t order = 1; order <= kWaypoints; ++order)
        {
            Handle<HyienaWayPoint> point = CreateHyienaWayPoint();
            point->placementRecord = objects.Placement(waypointKind);
            point->placementRecord->order = order;
            point->placementRecord->tag = PoolString("a");
            Place(point, waypointKind, {480.0f, float(310 - 30 * (order - 1)), 25.0f, 25.0f});
        }
        ObjectEditor* hyenaKind = Kind(167);
        hyenaKind->workerPoints.Append({0, 15, 2, false});
        hyenaKind->enterPoints.Append({-10, 15, 2, false});
        GameObjectEditor* placement = objects.Placement(hyenaKind);
        placement->tag = PoolString("a");
        placement->refreshTime = 1.0f;
        placement->x = 400;
        placement->y = 300;
        Handle<Hyiena> made = CreateHyiena(hyenaKind, placement);
        hyena = &Place(made, hyenaKind, {made->x, made->y, made->width, made->height});
        hyena->LinkWaypoints();
        Step();
        // Fed: out to the route's far end, where it waits.
        hyena->OnFed(Handle<>());
        HyienaActiveObject& animal = *hyena->Animal();
        for (int32_t i = 0; i < 3000 && animal.tasks.Count() > 0; ++i)
            Step();
    }

    void Release()
    {
        for (Handle<Worker>& worker : workers)
            worker->ClearTasks();
        workers.clear();
        hyena = nullptr;
        main = nullptr;
        Close();
    }

    LevelMap& Map() { return *dynamic_cast<LevelMap*>(level->levelMap.Get()); }

    MainBuilding* main = nullptr;
    Hyiena* hyena = nullptr;
    std::vector<Handle<Worker>> workers;
};

void BM_HyenaReturnCheck(benchmark::State& state)
{
    HyenaLevel scene;
    scene.Open();
    scene.Build();
    std::vector<double> steps, checks;
    for (int32_t i = 0; i < int32_t(state.max_iterations); ++i)
        steps.push_back(scene.TimedStep());
    scene.AddHyena();
    bool cleared = false;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        cleared = scene.hyena->CanReturn();
        checks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double check = HyenaLevel::Median(checks), step = HyenaLevel::Median(steps) / 1000.0;
    // The check blocks then opens route 0, refreshing the walk map once per waypoint each time.
    state.counters["refreshes_per_check"] = 2.0 * double(scene.hyena->routes.At(0).Count());
    state.counters["path_searches_per_check"] = kBusyUnits;
    state.counters["check_ms_median"] = check;
    state.counters["step_without_ms_median"] = step;
    state.counters["ratio_check_to_step"] = step > 0.0 ? check / step : 0.0;
    state.counters["cleared"] = cleared ? 1 : 0;
    scene.Release();
}
BENCHMARK(BM_HyenaReturnCheck)->Iterations(50)->Unit(benchmark::kMillisecond);

// A wall at column 60 with no gap: the chests east of it cannot be reached; the playground west.
class BearLevel : public BenchLevel
{
public:
    void Build()
    {
        const std::string images = "Data\\Images\\druid\\";
        PutFramedAnimation(images + "bear_idle\\sw");
        for (const char* d : {"n", "nw", "w", "sw", "s"})
            PutFramedAnimation(images + "bear_run\\" + d);
        for (const char* d : {"s", "sw"})
            PutFramedAnimation(images + "bear_dig\\" + d);
        PutFramedAnimation(images + "bear_fun");
        PutFramedAnimation(images + "bear_fun_butterfly", {4, 32.0f, 32.0f});
        for (const char* name : {"treasure_bear_call", "treasure_bear_run", "treasure_bear_digging"})
            PutSound(name, 0.1f);
        SetTerrain(60, 0, 60, kRows - 1, 0);
        LoadLevel(5);
        ambience = CreateObject<AmbientSoundManager>();
        game->ambientSoundManager = ambience;
        ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
        mainKind->workerPoints.Append({10, 10, 4, false});
        Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100, 300, 60, 60});
        ObjectEditor* playgroundKind = Kind(124, {{32, 32, 4, false}});
        playgroundKind->workerPoints.Append({32, 32, 4, false});
        GameObjectEditor* placement = objects.Placement(playgroundKind);
        placement->x = 200;
        placement->y = 500;
        Handle<DruidBearPlayground> playground = CreateDruidBearPlayground(playgroundKind, placement);
        Place(playground, playgroundKind, {200, 500, 64, 64});
        bear = dynamic_cast<DruidBear*>(playground->bear.Get());
        dynamic_cast<LevelMap*>(level->levelMap.Get())->Refresh(true, false);
    }

    // The chests stand on the level in both measurements; only the bear's list differs.
    void PlaceChests()
    {
        ObjectEditor* chestKind = Kind(8, {{10, 30, 4, false}});
        chestKind->workerPoints.Append({10, 30, 4, false});
        for (int32_t i = 0; i < kChests; ++i)
        {
            Handle<MapObject> chest = CreateObject<MapObject>();
            Place(chest, chestKind, {float(700 + 50 * i), float(100 + 120 * i), 30, 30});
            chests.push_back(Handle<>::FromIndex(chest->ownHandle));
        }
    }

    void GiveChests()
    {
        for (const Handle<>& chest : chests)
            bear->treasures.Append(chest);
    }

    void Release()
    {
        chests.clear();
        bear = nullptr;
        game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        Close();
    }

    Handle<AmbientSoundManager> ambience;
    DruidBear* bear = nullptr;
    std::vector<Handle<>> chests;
};

void BM_BearUnreachableChests(benchmark::State& state)
{
    BearLevel scene;
    scene.Open();
    scene.Build();
    scene.PlaceChests();
    std::vector<double> without, with;
    for (int32_t i = 0; i < int32_t(state.max_iterations); ++i)
        without.push_back(scene.TimedStep());
    scene.GiveChests();
    for (auto _ : state)
        with.push_back(scene.TimedStep());
    const double w = BearLevel::Median(with), b = BearLevel::Median(without);
    // Every chest is searched for once a frame while none can be reached.
    state.counters["path_searches_per_frame"] = double(scene.bear->treasures.Count());
    state.counters["frame_us_median"] = w;
    state.counters["frame_without_chests_us_median"] = b;
    state.counters["ratio_to_frame_without"] = b > 0.0 ? w / b : 0.0;
    scene.Release();
}
BENCHMARK(BM_BearUnreachableChests)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
