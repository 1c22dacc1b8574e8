// One level step with 150 road obstacles, 20 staged structures (mines, repairable buildings,
// elder huts, wagons, wrecks, avalanches and canyon gate pieces) and the rock of level 23 (falling
// when worked), 20 obstacles and 10 structures being worked by workers of the main building,
// against the same level with everything standing idle, built and stepped in the same run:
// microseconds per step (median and worst) over 10 simulated seconds and their ratio.
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/PartialStructure.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/Rock.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kObstacles = 150;
constexpr int32_t kWorked = 20;
constexpr int32_t kStaged = 20;
constexpr int32_t kWorkers = 40;
constexpr int32_t kWarmUp = 600;
constexpr int32_t kSteps = 600;

struct Figures
{
    double stepUs = 0.0;
    double maxStepUs = 0.0;
    int32_t working = 0;
};

struct ObstacleLevel : testkit::LevelBench
{
    Figures Run(bool work)
    {
        Open();
        PrepareBuildings();
        for (const Game::RoadStone::Look& look : Game::RoadStone::kLooks)
            PutFramedAnimation(look.image, {1, 30.0f, 20.0f, 0.0f, 0.0f});
        LoadLevel(5);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        // A work long enough to last through the measured steps.
        for (const Game::RoadStone::Look& look : Game::RoadStone::kLooks)
        {
            Game::ObjectInfo& row = BalanceRow(look.row);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 1000.0f;
            row.woodCost = 1;
            row.stoneProfit = 2;
        }
        std::vector<Game::RoadStone*> stones;
        for (int32_t i = 0; i < kObstacles; ++i)
        {
            // The plain and the sand stones in turn, the sand ones with their shadows.
            Game::ObjectEditor* kind = Kind(86, {{10, 30, 4, false}}, i % 6);
            kind->workerPoints.Append({10, 30, 4, false});
            kind->usedCells.Append(PoolArray<Game::CellOffset>());
            kind->usedCells.At(0).Append({5, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            placement->x = 200 + 50 * (i % 15);
            placement->y = 60 + 65 * (i / 15);
            Handle<Game::GameObject> made = level->CreateObject(kind, placement);
            level->AddObject(made);
            level->RegisterObject(made);
            stones.push_back(dynamic_cast<Game::RoadStone*>(made.Get()));
        }
        const std::vector<Game::PartialStructure*> staged = PutStagedStructures();
        // Falling slowly down the village's left side, its strip tested against every building.
        MetadataNative::Skala23Setting& fall = MetadataNative::gMetadata.Level.Skala23Setting;
        fall.start = {100.0f, 0.0f};
        fall.end = {100.0f, 760.0f};
        fall.del = {2.0f, 2.0f};
        fall.time = 1000.0f;
        Handle<Game::Rock> rock = CreateRock();
        level->AddObject(rock);
        rock->triggered = work;
        Game::CurrentLevelMap()->Refresh(true, false);
        for (int32_t i = 0; i < kWorkers; ++i)
        {
            Handle<Game::Worker> worker = CreateWorker();
            AddUnit(worker, {float(90 + 3 * (i % 10)), float(150 + 3 * (i / 10))});
            main.workers.Append(worker);
        }
        for (int32_t c : {Game::Level::FoodCounter, Game::Level::WoodCounter, Game::Level::StoneCounter,
                          Game::Level::SilverCounter, Game::Level::WaterCounter})
            level->ChangeCounter(c, 100000.0f);
        level->Counter(Game::Level::PeopleCounter).total.target = float(kWorkers + 10);
        if (work)
            for (int32_t i = 0; i < kWorked; ++i)
            {
                stones[size_t(i * kObstacles / kWorked)]->StartAction();
                if (i % 2 == 0)
                    staged[size_t(i)]->StartAction();
            }

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            const auto t = Clock::now();
            Step();
            if (s >= kWarmUp)
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        for (Game::RoadStone* stone : stones)
            if (stone->WorkTimer > 0.0f)
                ++out.working;
        for (Game::PartialStructure* structure : staged)
            if (structure->WorkTimer > 0.0f)
                ++out.working;
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
    }

    // Four of each staged kind in a row below the stones, their rows as long as the stones'.
    std::vector<Game::PartialStructure*> PutStagedStructures()
    {
        struct StagedKind
        {
            int32_t typeId;
            int32_t variant;
            const char* row;
        };
        const StagedKind kinds[] = {{181, 0, "mine"},
                                    {176, 0, "chine_haus_1"},
                                    {170, 0, "building elder 1"},
                                    {169, 0, "wagon 1"},
                                    {172, 1, "parsing ship_1_1"},
                                    {8, 41, "obstacle_1"},
                                    {177, 0, "canine_fire_top"}};
        for (const StagedKind& k : kinds)
        {
            Game::ObjectInfo& row = BalanceRow(k.row);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 1000.0f;
            row.woodCost = 1;
        }
        std::vector<Game::PartialStructure*> staged;
        for (int32_t i = 0; i < kStaged; ++i)
        {
            const StagedKind& k = kinds[size_t(i) % std::size(kinds)];
            Game::ObjectEditor* kind = Kind(k.typeId, {{10, 30, 4, false}}, k.variant);
            kind->workerPoints.Append({10, 30, 4, false});
            kind->usedCells.Append(PoolArray<Game::CellOffset>());
            kind->usedCells.At(0).Append({5, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            placement->x = 200 + 35 * i;
            placement->y = 720;
            Handle<Game::GameObject> made = level->CreateObject(kind, placement);
            level->AddObject(made);
            level->RegisterObject(made);
            staged.push_back(dynamic_cast<Game::PartialStructure*>(made.Get()));
        }
        return staged;
    }
};

void BM_ObstaclesStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        ObstacleLevel a;
        const Figures worked = a.Run(true);
        ObstacleLevel b;
        const Figures idle = b.Run(false);
        state.counters["worked_step_us_median"] = worked.stepUs;
        state.counters["worked_step_us_max"] = worked.maxStepUs;
        state.counters["idle_step_us_median"] = idle.stepUs;
        state.counters["idle_step_us_max"] = idle.maxStepUs;
        state.counters["ratio_worked_to_idle"] = worked.stepUs / idle.stepUs;
        state.counters["obstacles_being_worked"] = double(worked.working);
    }
}
BENCHMARK(BM_ObstaclesStep)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
