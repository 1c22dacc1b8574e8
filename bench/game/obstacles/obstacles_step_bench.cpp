// One level step with 150 road obstacles, 20 of them being worked by workers of the main building,
// against the same level with every obstacle standing idle, built and stepped in the same run:
// microseconds per step (median and worst) over 10 simulated seconds and their ratio. A second case
// steps a night level with intact bridges whose lights are drawn into the light map every step,
// against the same level without bridges.
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/Bridge.h"
#include "testkit/LevelFileWriter.h"
#include "game/obstacles/RoadStone.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kObstacles = 150;
constexpr int32_t kWorked = 20;
constexpr int32_t kWorkers = 30;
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
                stones[size_t(i * kObstacles / kWorked)]->StartAction();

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
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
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

constexpr int32_t kBridges = 40;
constexpr int32_t kLightsPerBridge = 3;
constexpr const char* kLightImage = "data\\images\\objects\\bridges\\light";

struct BridgeNightLevel : testkit::LevelBench
{
    // Median and worst microseconds of a step followed by the light map's pass.
    Figures Run(bool bridges)
    {
        Open();
        PrepareBuildings();
        folder.Put(testkit::LevelMetadataPath(5),
                   testkit::LevelMetadataFile(
                       "<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>"));
        PutFramedAnimation(kLightImage, {4, 16.0f, 16.0f, 0.0f, 0.0f});
        for (const Game::Bridge::Look& look : Game::Bridge::kLooks)
            for (const char* suffix : {"", "_broken"})
                PutFramedAnimation(std::string(look.image) + suffix, {1, 40.0f, 30.0f, 0.0f, 0.0f});
        MetadataNative::MetaList<MetadataNative::LightSource>& lights =
            MetadataNative::gMetadata.Objects.Bridges.Bridge_0.LightSources;
        for (int32_t i = 0; i < kLightsPerBridge; ++i)
        {
            auto* light = new MetadataNative::LightSource();
            light->Light.Path = PoolString(kLightImage);
            light->Light.Offset = {4 * i, 2 * i};
            light->Color.R = 200;
            light->Color.G = 180 + i;
            light->Color.B = 90;
            light->parent = &lights;
            lights.Append(light);
        }
        ++lights.revision;
        LoadLevel(5);
        PutCounters();
        PutMainBuilding();
        if (bridges)
            for (int32_t i = 0; i < kBridges; ++i)
            {
                Game::ObjectEditor* kind = Kind(7, {{10, 30, 4, false}}, 1);
                kind->usedCells.Append(PoolArray<Game::CellOffset>());
                kind->usedCells.At(0).Append({5, 5});
                Game::GameObjectEditor* placement = objects.Placement(kind);
                placement->x = 200 + 60 * (i % 10);
                placement->y = 80 + 120 * (i / 10);
                placement->broken = false;
                Handle<Game::GameObject> made = level->CreateObject(kind, placement);
                level->AddObject(made);
                level->RegisterObject(made);
            }
        Game::CurrentLevelMap()->Refresh(true, false);
        auto* night = dynamic_cast<Game::ShadowMap*>(level->weatherOverlay.Get());

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            const auto t = Clock::now();
            Step();
            if (night != nullptr)
            {
                night->RenderToTarget(*queue);
                queue->Flush();
            }
            if (s >= kWarmUp)
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        out.working = night != nullptr ? 1 : 0;
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        lights.Clear();
        ++lights.revision;
        Close();
        return out;
    }
};

void BM_BridgeLightsStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        BridgeNightLevel a;
        const Figures lit = a.Run(true);
        BridgeNightLevel b;
        const Figures bare = b.Run(false);
        state.counters["bridges_step_us_median"] = lit.stepUs;
        state.counters["bridges_step_us_max"] = lit.maxStepUs;
        state.counters["no_bridges_step_us_median"] = bare.stepUs;
        state.counters["no_bridges_step_us_max"] = bare.maxStepUs;
        state.counters["ratio_bridges_to_none"] = lit.stepUs / bare.stepUs;
        state.counters["night_layer_present"] = double(lit.working);
    }
}
BENCHMARK(BM_BridgeLightsStep)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
