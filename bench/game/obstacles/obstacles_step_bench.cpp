// One level step with 150 road obstacles of every kind (stones, ice, pits, puddles, drifts, thorns,
// webs and road woods), 20 staged structures (mines, repairable buildings, elder huts, wagons, wrecks,
// avalanches, canyon gate blocks, big bridges, icebergs, statues and ice floes) and the rock of level 23 (standing: its fall cancels every
// order), 20 obstacles and 10 structures being worked by workers of the main building, against the
// same level with everything standing idle, built and stepped in the same run: microseconds per step
// (median and worst) over 10 simulated seconds and their ratio.
// And a frame of the level-23 earthquake with 10 stone heaps still hidden and 20 queued walks, each
// heap refreshing the walk map with re-planning on every quake frame, against the same quake frame
// without the heaps: microseconds per frame and their ratio.
// And a step of a night level with intact bridges whose lights are drawn into the light map every
// step, against the same level without bridges; and the same with fire places of every kind.
// And the dynamic obstacles: the obstacle step holds falling stones and growing drifts (arriving in
// the worked run); one placement attempt of the manager over 20 candidates with 20 workers and 3
// druids to keep connected, against as many bare refreshes of the walk map: milliseconds per call.
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ShadowMap.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/objects/GameShortcuts.h"
#include "game/buildings/DruidHut.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/DynamicObstaclesManager.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/PartialStructure.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/types/KindEditors.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "testkit/LevelBench.h"
#include "testkit/LevelFileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
// Number of road obstacles placed in the main level, with kinds cycled from kKinds.
constexpr int32_t kObstacles = 150;
// Number of the road obstacles set to work in the worked run. They are picked evenly along the
// obstacle list.
constexpr int32_t kWorked = 20;
// Number of staged structures placed, with kinds cycled from the eleven in PutStagedStructures.
constexpr int32_t kStaged = 20;
// Workers added to the main building in the obstacle level.
constexpr int32_t kWorkers = 40;
// Steps run before timing starts in each step benchmark. Only the last kSteps of the kWarmUp +
// kSteps steps are recorded.
constexpr int32_t kWarmUp = 600;
constexpr int32_t kSteps = 600;

// Results of one step run. working holds a count whose meaning depends on the benchmark: obstacles
// with work under way, whether the night layer is present, trees felled, or fires lit.
struct Figures
{
    double stepUs = 0.0;
    double maxStepUs = 0.0;
    int32_t working = 0;
};

// The kinds in turn: type id and variant.
struct KindOf
{
    // Type id passed to Kind.
    int32_t type;
    int32_t variant;
};
// 24 (type id, variant) pairs, cycled by index. For example, obstacle 25 takes kKinds[25 % 24],
// which is kKinds[1].
constexpr KindOf kKinds[] = {{86, 0}, {86, 3},  {77, 0},  {20, 0}, {20, 1}, {21, 0}, {53, 1},  {53, 3},
                             {30, 0}, {137, 2}, {137, 8}, {8, 0},  {8, 1},  {8, 12}, {8, 25},  {8, 31},
                             {8, 40}, {8, 53},  {86, 2},  {20, 2}, {53, 0}, {86, 4}, {137, 5}, {8, 21}};
// Worked out from the array, so adding a pair changes every cycle that uses it.
constexpr int32_t kKindCount = int32_t(sizeof(kKinds) / sizeof(kKinds[0]));

struct RoadBench : testkit::LevelBench
{
    // Every picture of the road obstacles' tables, 30 x 20.
    void PutRoadPictures()
    {
        // The canyon gate's flames and the dust of the staged structures and the road.
        for (const char* effect : {"fire_gate.pyro", "fire_big.pyro", "dust.pyro"})
            PutEffect(effect);
        // Some table entries have no picture for a slot, so null names are allowed here and
        // skipped when the pictures are put.
        std::vector<const char*> names = {Game::RoadIce::kLook.image, Game::RoadPuddle::kLook.image,
                                          Game::RoadThorns::kLook.image, Game::RoadThorns::kShadowImage};
        for (const Game::RoadStone::Look& look : Game::RoadStone::kLooks)
            names.insert(names.end(), {look.image, look.snow, look.companion});
        for (const Game::RoadObstacle::Look& look : Game::RoadPit::kLooks)
            names.push_back(look.image);
        for (const Game::RoadObstacle::Look& look : Game::RoadSnow::kLooks)
            names.push_back(look.image);
        for (const Game::RoadWeb::WebLook& look : Game::RoadWeb::kLooks)
            names.insert(names.end(), {look.whole, look.torn});
        for (const Game::RoadWoods::WoodsLook& look : Game::RoadWoods::kLooks)
            names.insert(names.end(), {look.image, look.snow, look.shadow});
        for (const char* name : names)
            if (name != nullptr)
                PutFramedAnimation(name, {1, 30.0f, 20.0f, 0.0f, 0.0f});
    }

    // Every balance row of the road obstacles' tables: one wood, one worker, the work's time.
    void PriceRoadRows(float time)
    {
        // Rows named directly, then the row named by each look table. Null rows are skipped below.
        std::vector<const char*> rows = {"road ice", "road_puddle", "road_thorns", "road web",
                                         "big road web"};
        for (const Game::RoadStone::Look& look : Game::RoadStone::kLooks)
            rows.push_back(look.row);
        for (const Game::RoadObstacle::Look& look : Game::RoadPit::kLooks)
            rows.push_back(look.row);
        for (const Game::RoadObstacle::Look& look : Game::RoadSnow::kLooks)
            rows.push_back(look.row);
        for (const Game::RoadWoods::WoodsLook& look : Game::RoadWoods::kLooks)
            rows.push_back(look.row);
        for (const char* key : rows)
        {
            if (key == nullptr)
                continue;
            Game::ObjectInfo& row = BalanceRow(key);
            // Cleared first, so a value from the table or from an earlier run does not survive.
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = time;
            row.woodCost = 1;
            row.stoneProfit = 2;
        }
    }
};

// Falling stones (and road drifts when asked) along a row, each kind's pictures, stage prototypes
// and rows; all arrive at once when asked.
constexpr int32_t kDynamicEach = 10;

struct DynamicBench : RoadBench
{
    // Places kDynamicEach stones and then, when drifts is true, kDynamicEach drifts, in one row at
    // height y with x = 200 + 35 * i (200 to 865 for 20 objects). When arrive is set, all of them
    // are activated at once. Returns them in placement order, stones first.
    std::vector<Game::DynamicObstacle*> PutDynamicObstacles(int32_t y, bool arrive, bool drifts = true)
    {
        for (const char* effect : {"stone_fall.pyro", "stone_slap.pyro", "super_road_snow_spawn.pyro",
                                   "super_road_snow_prepare.pyro", "super_road_stone_spawn.pyro",
                                   "super_road_stone_jumplings.pyro", "super_road_stone_slap.pyro",
                                   "super_road_stone_prepare.pyro"})
            PutEffect(effect);
        // Every stone variant gets a picture and a shadow picture named by its index.
        for (int32_t v = 0; v < Game::StoneFall::kVariants; ++v)
            for (const char* suffix : {"", "_shadow"})
                PutFramedAnimation(std::string("data\\images\\objects\\RoadObstacles\\stone\\stone_fall_") +
                                       std::to_string(v) + suffix,
                                   {1, 30.0f, 20.0f, 0.0f, 0.0f});
        for (const Game::SuperRoadSnow::Look& look : Game::SuperRoadSnow::kLooks)
            for (int32_t s = 0; s < Game::SuperRoadSnow::kStages; ++s)
            {
                PutFramedAnimation(look.images[s], {1, 30.0f, 20.0f, 0.0f, 0.0f});
                Game::RoadSnowEditor* stage =
                    Game::RoadSnowEditor::GetOrCreate(PoolString(look.prototypes[s]));
                // Stage prototypes are looked up by name and are shared between calls. Checking
                // for empty workerPoints keeps a second call, such as SpawnLevel's second row,
                // from appending the points again.
                if (stage->workerPoints.Count() == 0)
                {
                    stage->workerPoints.Append({10, 30, 4, false});
                    stage->enterPoints.Append({10, 30, 4, false});
                    // Stage s keeps its footprint cell in list s + 1 of usedCells.
                    stage->usedCells.At(s + 1).Append({5, 5});
                }
                Game::ObjectInfo& row = BalanceRow(look.rows[s]);
                row.peopleCost = 1;
                // A work time far longer than any run, and an update every 2 seconds.
                row.timeCost = 1000.0f;
                row.updateTime = 2.0f;
            }
        std::vector<Game::DynamicObstacle*> made;
        for (int32_t i = 0; i < (drifts ? 2 : 1) * kDynamicEach; ++i)
        {
            const bool stone = i < kDynamicEach;
            // Stones cycle through the StoneFall variants; drifts alternate between variants 200
            // and 300.
            const int32_t variant = stone ? i % Game::StoneFall::kVariants : (i % 2 == 0 ? 200 : 300);
            Game::ObjectEditor* kind = Kind(stone ? 112 : 53, {{10, 30, 4, false}}, variant);
            kind->workerPoints.Append({10, 30, 4, false});
            // Stones take their cell in footprint list 0, and drifts in list 1.
            kind->usedCells.At(stone ? 0 : 1).Append({5, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            placement->x = 200 + 35 * i;
            placement->y = y;
            Handle<Game::GameObject> object = level->CreateObject(kind, placement);
            level->AddObject(object);
            level->RegisterObject(object);
            // The cast gives null for an object that is not a DynamicObstacle. SpawnLevel filters
            // the results again through a StoneFall cast.
            made.push_back(dynamic_cast<Game::DynamicObstacle*>(object.Get()));
        }
        // Activate(0.0f) on each one makes them all arrive at once. In the obstacle level this
        // happens only in the worked run.
        if (arrive)
            for (Game::DynamicObstacle* obstacle : made)
                obstacle->Activate(0.0f);
        return made;
    }
};

// Candidates per Spawn call. Spawn is asked for one more obstacle than this, so it never stops
// early.
constexpr int32_t kCandidates = 20;
constexpr int32_t kSpawnWorkers = 20;
constexpr int32_t kSpawnDruids = 3;
// Spawn calls made per run; the figures are their averages.
constexpr int32_t kSpawnCalls = 5;

// Averages per Spawn call: milliseconds of Spawn, milliseconds of the matching bare refreshes, and
// the obstacles placed by each call.
struct SpawnFigures
{
    double spawnMs = 0.0;
    double refreshMs = 0.0;
    int32_t placed = 0;
};

// The level with 20 waiting stones, workers out on the grid and druids by their huts; each call
// tries to place one more obstacle than there are candidates, so every candidate is tested.
struct SpawnLevel : DynamicBench
{
    // Builds the level, then times Spawn and an equal number of bare map refreshes, alternating
    // them over kSpawnCalls rounds. The stones are put back to waiting between rounds.
    SpawnFigures Run()
    {
        Open();
        PrepareBuildings();
        LoadLevel(5);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        std::vector<Game::DynamicObstacle*> stones;
        // Two rows of 10 waiting stones, at y = 400 and y = 600, with no drifts and nothing
        // activated, so the candidates are these 20 stones.
        for (Game::DynamicObstacle* obstacle : PutDynamicObstacles(400, false, false))
            if (dynamic_cast<Game::StoneFall*>(obstacle) != nullptr)
                stones.push_back(obstacle);
        for (Game::DynamicObstacle* obstacle : PutDynamicObstacles(600, false, false))
            if (dynamic_cast<Game::StoneFall*>(obstacle) != nullptr)
                stones.push_back(obstacle);
        for (int32_t i = 0; i < kSpawnWorkers; ++i)
        {
            Handle<Game::Worker> worker = CreateWorker();
            // Workers spread along x from 100 to 860 in steps of 40, over three heights (250, 270
            // and 290).
            AddUnit(worker, {float(100 + 40 * i), float(250 + 20 * (i % 3))});
            main.workers.Append(worker);
        }
        std::vector<Handle<Game::DruidHut>> huts;
        for (int32_t i = 0; i < kSpawnDruids; ++i)
        {
            Game::ObjectEditor* hutKind = objects.Kind(8);
            hutKind->workerPoints.Append({10, 30, 4, false});
            hutKind->enterPoints.Append({10, 30, 4, false});
            Handle<Game::DruidHut> hut = CreateDruidHut();
            // Three huts at x = 300, 500 and 700, each with its druid placed 20 to the right and
            // below, at y = 700.
            objects.Place(*level.Get(), hut, hutKind, {float(300 + 200 * i), 500.0f, 20.0f, 20.0f});
            level->druidHuts.Append(hut);
            // Hut and druid point at each other. The druid handles are dropped and the hut list is
            // cleared before Close.
            Handle<Game::Druid> druid = CreateDruid(hut);
            hut->druid = druid;
            AddUnit(druid, {float(320 + 200 * i), 700.0f});
            huts.push_back(hut);
        }
        Game::LevelMap* map = Game::CurrentLevelMap();
        // The walk map is rebuilt once, after every unit and obstacle is in place, before the
        // first timed call.
        map->Refresh(true, false);
        Game::DynamicObstaclesManager* manager = nullptr;
        // Scans every level object for the manager; if there are several, the last one found is
        // used.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* found = dynamic_cast<Game::DynamicObstaclesManager*>(level->ObjectAt(i)))
                manager = found;

        SpawnFigures out;
        double spawnUs = 0.0;
        double refreshUs = 0.0;
        for (int32_t call = 0; call < kSpawnCalls; ++call)
        {
            auto t = Clock::now();
            // Only the Spawn call is inside this timing.
            manager->Spawn(kCandidates + 1);
            spawnUs += std::chrono::duration<double, std::micro>(Clock::now() - t).count();
            // Counts the stones that ended active, then puts every stone back to waiting with no
            // delay, so each call starts from the same 20 candidates.
            for (Game::DynamicObstacle* stone : stones)
            {
                out.placed += stone->active ? 1 : 0;
                stone->active = stone->landed = false;
                stone->footprintState = stone->absentFootprint;
                stone->arrivalDelay = 0.0f;
            }
            // Rebuilds the map after the reset and outside the timing. The timed loop below then
            // makes kCandidates refreshes in the second mode.
            map->Refresh(true, false);
            t = Clock::now();
            for (int32_t i = 0; i < kCandidates; ++i)
                map->Refresh(true, true);
            refreshUs += std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        }
        // Microsecond totals become milliseconds per call. For example, 25,000 us over 5 calls
        // gives 5 ms.
        out.spawnMs = spawnUs / kSpawnCalls / 1000.0;
        out.refreshMs = refreshUs / kSpawnCalls / 1000.0;
        // Integer division, so 47 stones placed over 5 calls reports 9.
        out.placed /= kSpawnCalls;
        for (Handle<Game::DruidHut>& hut : huts)
            hut->druid = Handle<>();
        level->druidHuts.Clear();
        Close();
        return out;
    }
};

// One iteration builds and runs a fresh level, so the counters come from a single run.
void BM_DynamicObstaclesSpawn(benchmark::State& state)
{
    for (auto _ : state)
    {
        SpawnLevel a;
        const SpawnFigures f = a.Run();
        state.counters["spawn_ms_per_call"] = f.spawnMs;
        state.counters["bare_refreshes_ms_per_call"] = f.refreshMs;
        // The ratio is reported as 0 when the refreshes measured no time.
        state.counters["ratio_spawn_to_refreshes"] = f.refreshMs > 0.0 ? f.spawnMs / f.refreshMs : 0.0;
        state.counters["placed_per_call"] = double(f.placed);
    }
}
BENCHMARK(BM_DynamicObstaclesSpawn)->Iterations(1)->Unit(benchmark::kMillisecond);

struct ObstacleLevel : DynamicBench
{
    // Builds the full level: road obstacles, staged structures, dynamic obstacles, the rock,
    // workers, creatures and crossings. In the worked run it starts work on part of them, then
    // steps kWarmUp + kSteps times and keeps the timings of the last kSteps.
    Figures Run(bool work)
    {
        Open();
        PrepareBuildings();
        PutRoadPictures();
        LoadLevel(5);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        // A work long enough to last through the measured steps.
        PriceRoadRows(1000.0f);
        std::vector<Game::RoadObstacle*> obstacles;
        for (int32_t i = 0; i < kObstacles; ++i)
        {
            // Obstacles sit 15 to a row, with x from 200 to 900 in steps of 50 and ten rows from y
            // = 60 to y = 645.
            const KindOf& k = kKinds[i % kKindCount];
            Game::ObjectEditor* kind = Kind(k.type, {{10, 30, 4, false}}, k.variant);
            kind->workerPoints.Append({10, 30, 4, false});
            // An empty footprint list is appended before cell (5, 5) is added to list 0.
            kind->usedCells.Append(PoolArray<Game::CellOffset>());
            kind->usedCells.At(0).Append({5, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            placement->x = 200 + 50 * (i % 15);
            placement->y = 60 + 65 * (i / 15);
            Handle<Game::GameObject> made = level->CreateObject(kind, placement);
            level->AddObject(made);
            level->RegisterObject(made);
            // Kept as RoadObstacle pointers for StartAction and for the WorkTimer count after the
            // run.
            obstacles.push_back(dynamic_cast<Game::RoadObstacle*>(made.Get()));
        }
        const std::vector<Game::PartialStructure*> staged = PutStagedStructures();
        // The dynamic row lies at y = 690, between the crossings and the staged row. Its obstacles
        // arrive only in the worked run.
        PutDynamicObstacles(690, work);
        // Standing over the village's left side: set off, it would cancel every order it meets.
        MetadataNative::Skala23Setting& fall = MetadataNative::gMetadata.Level.Skala23Setting;
        // Set in the global level metadata before CreateRock, along a vertical line at x = 100
        // from y = 0 to y = 760, with a time of 1000.
        fall.start = {100.0f, 0.0f};
        fall.end = {100.0f, 760.0f};
        fall.del = {2.0f, 2.0f};
        fall.time = 1000.0f;
        Handle<Game::Rock> rock = CreateRock();
        level->AddObject(rock);
        // The map is refreshed with the rock in place before any worker is added.
        Game::CurrentLevelMap()->Refresh(true, false);
        for (int32_t i = 0; i < kWorkers; ++i)
        {
            Handle<Game::Worker> worker = CreateWorker();
            // Ten workers per row, 3 apart (x from 90 to 117), over four rows from y = 150 to y =
            // 153.
            AddUnit(worker, {float(90 + 3 * (i % 10)), float(150 + 3 * (i / 10))});
            main.workers.Append(worker);
        }
        // Every resource counter is raised by 100,000, so the one wood each work costs never runs
        // out. The people target is kWorkers + 10, which is 50.
        for (int32_t c : {Game::Level::FoodCounter, Game::Level::WoodCounter, Game::Level::StoneCounter,
                          Game::Level::SilverCounter, Game::Level::WaterCounter})
            level->ChangeCounter(c, 100000.0f);
        level->Counter(Game::Level::PeopleCounter).total.target = float(kWorkers + 10);
        // The road's creatures and the cocoon in a column between the main building and the
        // obstacles: rocking bears, breathing spiders, the cave rubble and cocoons; when worked, the
        // first and third six of them but the spiders (a druid's job) are being worked by workers.
        {
            PutEffect("build_dust_small.pyro");
            for (const Game::BearObstacle::Look& look : Game::BearObstacle::kLooks)
            {
                PutFramedAnimation(look.seat, {8, 30.0f, 20.0f, 0.0f, 0.0f});
                PutFramedAnimation(look.growl, {20, 30.0f, 20.0f, 0.0f, 0.0f});
            }
            for (const Game::SpiderObstacle::SpiderLook& look : Game::SpiderObstacle::kLooks)
            {
                PutFramedAnimation(look.idle, {8, 30.0f, 20.0f, 0.0f, 0.0f});
                PutFramedAnimation(look.action, {6, 30.0f, 20.0f, 0.0f, 0.0f});
            }
            for (const char* name : {Game::YetiCaveObstacle::kLook.image, Game::Cocoon::kClosed,
                                     Game::Cocoon::kDruid, Game::Cocoon::kOpened})
                PutFramedAnimation(name, {1, 30.0f, 20.0f, 0.0f, 0.0f});
            for (const char* key : {"bear", "spider obstacle", "cave obstacle", "cocoon_open_price"})
            {
                Game::ObjectInfo& row = BalanceRow(key);
                row.ResetData();
                row.peopleCost = 1;
                row.timeCost = 1000.0f;
                row.woodCost = 1;
            }
            // Six kinds cycled over 24 creatures, so each kind appears four times. They stand in
            // one column at x = 165, from y = 180 to y = 686.
            constexpr KindOf creatures[] = {{52, 0}, {52, 1}, {104, 0}, {104, 1}, {187, 0}, {192, 0}};
            for (int32_t i = 0; i < 24; ++i)
            {
                const KindOf& k = creatures[size_t(i) % std::size(creatures)];
                Game::ObjectEditor* kind = Kind(k.type, {{10, 30, 4, false}}, k.variant);
                kind->workerPoints.Append({10, 30, 4, false});
                kind->usedCells.Append(PoolArray<Game::CellOffset>());
                kind->usedCells.At(0).Append({5, 5});
                Game::GameObjectEditor* placement = objects.Placement(kind);
                placement->x = 165;
                placement->y = 180 + 22 * i;
                Handle<Game::GameObject> made = level->CreateObject(kind, placement);
                level->AddObject(made);
                level->RegisterObject(made);
                // i / 6 numbers the groups of six from 0 to 3; groups 0 and 2 (i 0 to 5 and 12 to
                // 17) are started, except type 104. For example, i = 13 is started and i = 8 is
                // not.
                if (work && k.type != 104 && (i / int32_t(std::size(creatures))) % 2 == 0)
                    if (auto* creature = dynamic_cast<Game::MapObject*>(made.Get()))
                        creature->StartAction();
            }
        }
        if (work)
            for (int32_t i = 0; i < kWorked; ++i)
            {
                // Obstacle index i * 150 / 20 picks 0, 7, 15, 22 and so on, up to 142. Each even i
                // also starts staged[i], which is 10 structures from indices 0 to 18.
                obstacles[size_t(i * kObstacles / kWorked)]->StartAction();
                if (i % 2 == 0)
                    staged[size_t(i)]->StartAction();
            }
        // Crossings built in stages in a row above the staged structures: pontoons, rope bridges,
        // stone pillars, and the dam's two halves with their river hiding a tagged bridge; the worked
        // case orders every other one.
        {
            for (const char* name : {"data\\images\\objects\\bridges\\pontoon\\pontoon_30\\cell",
                                     "data\\images\\objects\\bridges\\pontoon\\pontoon_30\\cell_broken",
                                     "data\\images\\objects\\bridges\\ropebridge\\30\\broken",
                                     "data\\images\\objects\\bridges\\ropebridge\\30\\first",
                                     "data\\images\\objects\\bridges\\ropebridge\\30\\second",
                                     "data\\images\\objects\\bridges\\ropebridge\\30\\repaired",
                                     "data\\images\\objects\\questitems\\StonePillar\\pillar_first",
                                     "data\\images\\objects\\questitems\\StonePillar\\pillar_second",
                                     "data\\images\\objects\\questitems\\StonePillar\\pillar_first_broken_0",
                                     "data\\images\\objects\\questitems\\StonePillar\\pillar_second_broken_0",
                                     "data\\images\\objects\\questitems\\damb\\dam_left_0",
                                     "data\\images\\objects\\questitems\\damb\\dam_left_1",
                                     "data\\images\\objects\\questitems\\damb\\dam_right_0",
                                     "data\\images\\objects\\questitems\\damb\\dam_right_1",
                                     "data\\images\\levels\\level_05\\patches_05l_04",
                                     "data\\images\\levels\\level_05\\patches_05l_04(tmp)",
                                     "data\\images\\objects\\bridges\\bridge\\bridge_0",
                                     "data\\images\\objects\\bridges\\bridge\\bridge_0_broken"})
                PutFramedAnimation(name, {1, 30.0f, 20.0f, 0.0f, 0.0f});
            PutEffect("build_dust.pyro");
            for (const char* key : {"pontoon", "rope bridge", "Damb", "stone pillar"})
            {
                Game::ObjectInfo& row = BalanceRow(key);
                row.ResetData();
                row.peopleCost = 1;
                row.timeCost = 1000.0f;
                row.woodCost = 1;
            }
            // Type id, variant, tag: three of each crossing, the dam pair, its river and its bridge.
            const std::vector<std::tuple<int32_t, int32_t, const char*>> crossings = {
                {88, 1, ""},  {91, 1, ""},  {95, 0, ""},     {88, 1, ""},  {91, 1, ""}, {95, 0, ""}, {88, -1, ""},
                {91, 3, ""},  {95, 1, ""},  {164, 0, ""},    {164, 1, ""}, {165, 0, "ford"}, {7, 1, "ford"}};
            for (size_t i = 0; i < crossings.size(); ++i)
            {
                const auto& [type, variant, tag] = crossings[i];
                Game::ObjectEditor* kind = Kind(type, {{10, 30, 4, false}}, variant);
                kind->workerPoints.Append({10, 30, 4, false});
                Game::GameObjectEditor* placement = objects.Placement(kind);
                placement->x = 200 + 55 * int32_t(i);
                placement->y = 670;
                // The last two crossings share the "ford" tag; the others have an empty tag.
                placement->tag = PoolString(tag);
                Handle<Game::GameObject> made = level->CreateObject(kind, placement);
                level->AddObject(made);
                level->RegisterObject(made);
                // In the worked run, the even indices 0, 2, 4, 6, 8 and 10 are started, which is
                // six crossings. Index 12 is type 7 and is left alone.
                if (work && i % 2 == 0 && type != 165 && type != 7)
                    dynamic_cast<Game::MapObject*>(made.Get())->StartAction();
            }
            // The last refresh before the loop, so the first warm-up step sees every object
            // placed.
            Game::CurrentLevelMap()->Refresh(true, false);
        }

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            const auto t = Clock::now();
            Step();
            // Timing wraps every step, but only steps from kWarmUp on are kept.
            if (s >= kWarmUp)
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        // Counted after the run: road obstacles and staged structures whose work timer is still
        // running.
        for (Game::RoadObstacle* obstacle : obstacles)
            if (obstacle->WorkTimer > 0.0f)
                ++out.working;
        for (Game::PartialStructure* structure : staged)
            if (structure->WorkTimer > 0.0f)
                ++out.working;
        std::sort(us.begin(), us.end());
        // Index 300 of the 600 sorted timings, which is the upper of the two middle values.
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
    }

    // The staged kinds in turn in a row below the stones, their rows as long as the stones'.
    std::vector<Game::PartialStructure*> PutStagedStructures()
    {
        // Type id, variant and the balance row priced for that kind.
        struct StagedKind
        {
            int32_t typeId;
            int32_t variant;
            const char* row;
        };
        // Eleven kinds cycled over kStaged = 20 structures, so the first nine appear twice and the
        // last two once.
        const StagedKind kinds[] = {{181, 0, "mine"},
                                    {176, 0, "chine_haus_1"},
                                    {170, 0, "building elder 1"},
                                    {169, 0, "wagon 1"},
                                    {172, 1, "parsing ship_1_1"},
                                    {8, 41, "obstacle_1"},
                                    {177, 0, "canine_fire_top"},
                                    // The big bridge, the iceberg, the whole statue and an ice floe.
                                    {175, 3, "big_bridge_1"},
                                    {183, 0, "iceberg"},
                                    {159, 0, "Statue_1"},
                                    {180, 7, "ice_floe_1"}};
        // Each kind's row is priced once, before any structure is placed.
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
            // One row at y = 720, with x from 200 to 865 in steps of 35.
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

// Hidden stone heaps placed in the heaps run only.
constexpr int32_t kHeaps = 10;
constexpr int32_t kWalks = 20;
// Quake frames to measure. The step loop also stops after 600 steps if the quake does not last
// that long.
constexpr int32_t kQuakeFrames = 60;

// Median microseconds of a quake frame, the number of quake frames measured, and the number of
// heaps whose footprint state is 1 afterwards.
struct QuakeFigures
{
    double frameUs = 0.0;
    int32_t frames = 0;
    int32_t revealed = 0;
};

// Level 23 with its quake one second in, 20 stones with a worker each planned to walk to them, and
// the hidden stone heaps when asked.
struct QuakeLevel : RoadBench
{
    // Loads level 23 with its earthquake set by the metadata file, adds the heaps when asked, then
    // the stones, each with a worker walk, and times the steps during which the quake is under
    // way.
    QuakeFigures Run(bool heaps)
    {
        Open();
        PrepareBuildings();
        PutRoadPictures();
        // Placed before LoadLevel(23), so the level loads this Earthquake time (1.0) and d_time
        // (0).
        folder.Put(
            testkit::LevelMetadataPath(23),
            testkit::LevelMetadataFile("<Field Name=\"Earthquake\"><SimpleField Name=\"time\" Value=\"1.0\"/>"
                                       "<SimpleField Name=\"d_time\" Value=\"0\"/></Field>"));
        LoadLevel(23);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        PriceRoadRows(1000.0f);
        // Grows usedCells until list number footprint exists, then adds two cells to that list.
        // Heaps use list 1 and stones use list 0.
        const auto put = [&](int32_t type, int32_t variant, int32_t x, int32_t y, int32_t footprint)
        {
            Game::ObjectEditor* kind = Kind(type, {{10, 30, 4, false}}, variant);
            kind->workerPoints.Append({10, 30, 4, false});
            while (kind->usedCells.Count() <= footprint)
                kind->usedCells.Append(PoolArray<Game::CellOffset>());
            kind->usedCells.At(footprint).Append({5, 5});
            kind->usedCells.At(footprint).Append({15, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            placement->x = x;
            placement->y = y;
            Handle<Game::GameObject> made = level->CreateObject(kind, placement);
            level->AddObject(made);
            level->RegisterObject(made);
            return made;
        };
        std::vector<Game::RoadWoods*> hidden;
        if (heaps)
            for (int32_t i = 0; i < kHeaps; ++i)
                hidden.push_back(dynamic_cast<Game::RoadWoods*>(put(8, 42, 250 + 70 * i, 500, 1).Get()));
        Game::LevelMap* map = Game::CurrentLevelMap();
        for (int32_t i = 0; i < kWalks; ++i)
        {
            // Stones at y = 650 with x from 200 to 960. Each gets its own worker, whose walk is
            // planned and queued on the map's task list before the refresh below.
            Handle<Game::GameObject> stone = put(86, 1, 200 + 40 * (i % 20), 650, 0);
            Handle<Game::Worker> worker = CreateWorker();
            AddUnit(worker, {float(90 + 3 * (i % 10)), float(150 + 3 * (i / 10))});
            main.workers.Append(worker);
            Handle<Game::Task> walk = MakeTask2(worker, stone);
            walk->PlanRoute();
            map->tasks.Append(walk);
        }
        map->Refresh(true, false);

        QuakeFigures out;
        std::vector<double> us;
        for (int32_t s = 0; s < 600 && out.frames < kQuakeFrames; ++s)
        {
            // Read before the step, so a frame is counted when all three quake flags held at its
            // start.
            const bool quaking = level->quakeActive && !level->quakeFlag && level->inputRestricted;
            const auto t = Clock::now();
            Step();
            if (quaking)
            {
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
                ++out.frames;
            }
        }
        // Only the heaps run has entries here. Its count is the heaps whose footprint state is 1
        // after the last step.
        for (Game::RoadWoods* heap : hidden)
            if (heap->footprintState == 1)
                ++out.revealed;
        std::sort(us.begin(), us.end());
        // Reports 0 when no quake frame was reached within the 600 steps.
        out.frameUs = us.empty() ? 0.0 : us[us.size() / 2];
        Close();
        return out;
    }
};

// Runs the heaps level first and the plain level second, each fresh. The ratio is 0 when the plain
// median is 0.
void BM_QuakeFrameWithHiddenHeaps(benchmark::State& state)
{
    for (auto _ : state)
    {
        QuakeLevel a;
        const QuakeFigures with = a.Run(true);
        QuakeLevel b;
        const QuakeFigures without = b.Run(false);
        state.counters["heaps_quake_frame_us_median"] = with.frameUs;
        state.counters["plain_quake_frame_us_median"] = without.frameUs;
        state.counters["ratio_heaps_to_plain"] = without.frameUs > 0.0 ? with.frameUs / without.frameUs : 0.0;
        state.counters["quake_frames_measured"] = double(with.frames);
        state.counters["heaps_revealed"] = double(with.revealed);
    }
}
BENCHMARK(BM_QuakeFrameWithHiddenHeaps)->Iterations(1)->Unit(benchmark::kMillisecond);

// Builds a fresh worked level, then a fresh idle level, and reports the median and worst step of
// each.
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

// Bridges placed 10 to a row, with x from 200 to 740 and y from 80 to 440.
constexpr int32_t kBridges = 40;
// Light sources appended to the global Bridge_0 record for each run. The list is cleared at the
// end, so the second run does not add three more to the first run's three.
constexpr int32_t kLightsPerBridge = 3;
constexpr const char* kLightImage = "data\\images\\objects\\bridges\\light";

struct BridgeNightLevel : testkit::LevelBench
{
    // Median and worst microseconds of a step followed by the light map's pass.
    Figures Run(bool bridges)
    {
        Open();
        PrepareBuildings();
        // Placed before LoadLevel(5), so the level loads with Night set to true.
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
            // The three lights are offset by (0, 0), (4, 2) and (8, 4), with green values 180, 181
            // and 182.
            light->Light.Offset = {4 * i, 2 * i};
            light->Color.R = 200;
            light->Color.G = 180 + i;
            light->Color.B = 90;
            light->parent = &lights;
            lights.Append(light);
        }
        // revision is raised after each change to the list: once here after the appends, and once
        // after the Clear at the end.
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
                // Every bridge is placed unbroken.
                placement->broken = false;
                Handle<Game::GameObject> made = level->CreateObject(kind, placement);
                level->AddObject(made);
                level->RegisterObject(made);
            }
        Game::CurrentLevelMap()->Refresh(true, false);
        // Null when the weather overlay is not a ShadowMap. The steps then run without the light
        // pass, and working reports 0.
        auto* night = dynamic_cast<Game::ShadowMap*>(level->weatherOverlay.Get());

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            const auto t = Clock::now();
            Step();
            if (night != nullptr)
            {
                // Drawn and flushed inside the timed window, so the pass over the light map counts
                // in every measured step.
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

// The liana's regrowth check with 20 busy workers and 3 druids without a hut out on the level
// (every route home granted), against as many bare route searches plus the one walk-map refresh
// the check makes, in the same level: microseconds per check and their ratio.
// And a level step with 10 felled trees among 300 objects (each felled tree runs the build-place
// and quest-flower passes on every step) against the same step with the trees standing.
constexpr int32_t kBusyWorkers = 20;
// Druids without a hut, added after the busy workers.
constexpr int32_t kBusyDruids = 3;
// Regrowth checks per run. Each check is followed by its bare counterpart, and the medians over
// all checks are reported.
constexpr int32_t kChecks = 200;
constexpr int32_t kTrees = 10;
// Objects in the tree level; every kTreeLevelObjects / kTrees-th one, that is every 30th, is a
// tree.
constexpr int32_t kTreeLevelObjects = 300;

// Median microseconds of one regrowth check and of one bare round, and how many of the checks
// granted regrowth.
struct LianCheckFigures
{
    double checkUs = 0.0;
    double bareUs = 0.0;
    int32_t granted = 0;
};

struct LianLevel : RoadBench
{
    // Builds the walled level with the liana in the gap and the units out on the village's side,
    // then times kChecks regrowth checks against the same number of bare rounds of one refresh
    // plus one route search per unit.
    LianCheckFigures Run()
    {
        Open();
        PrepareBuildings();
        // A wall down column 50 with a gap in rows 30 to 33 that the liana closes.
        SetTerrain(50, 0, 50, 29, 0);
        // The second piece of the wall runs from row 34 to the last row, leaving rows 30 to 33
        // open.
        SetTerrain(50, 34, 50, kRows - 1, 0);
        PutFramedAnimation(Game::Lian::kLooks[0].torn, {1, 30.0f, 40.0f, 0.0f, 0.0f});
        PutFramedAnimation(Game::Lian::kLooks[0].whole, {1, 30.0f, 40.0f, 0.0f, 0.0f});
        LoadLevel(5);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        BalanceRow(Game::Lian::kLooks[0].row).updateTime = 5.0f;
        // The work point sits at x -10 relative to the liana. Its four footprint cells lie at x
        // 10, from dy 5 to dy 35 in list 0.
        Game::ObjectEditor* kind = Kind(144, {{-10, 20, 4, false}}, 0);
        kind->workerPoints.Append({-10, 20, 4, false});
        kind->usedCells.Append(PoolArray<Game::CellOffset>());
        kind->usedCells.Append(PoolArray<Game::CellOffset>());
        for (int32_t dy : {5, 15, 25, 35})
            kind->usedCells.At(0).Append({10, dy});
        Game::GameObjectEditor* placement = objects.Placement(kind);
        placement->x = 495;
        placement->y = 300;
        Handle<Game::GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        auto* lian = dynamic_cast<Game::Lian*>(made.Get());
        // Set before the refresh below, so the first map already has the liana's footprint state
        // at 1.
        lian->footprintState = 1;
        Game::LevelMap* map = Game::CurrentLevelMap();
        map->Refresh(true, false);
        std::vector<Handle<>> units;
        for (int32_t i = 0; i < kBusyWorkers + kBusyDruids; ++i)
        {
            // The first kBusyWorkers units are workers, and the rest are druids created with an
            // empty hut handle.
            Handle<Game::Human> unit = i < kBusyWorkers ? Handle<Game::Human>(CreateWorker())
                                                        : Handle<Game::Human>(CreateDruid(Handle<>()));
            // Out on the village's side of the wall, spread over its width.
            AddUnit(unit, {float(150 + 10 * i), float(250 + 9 * (i % 20))});
            unit->busy = true;
            unit->outside = true;
            if (i < kBusyWorkers)
                main.workers.Append(unit);
            // Kept as untyped handles made from each unit's slot, which is the form FindPath takes
            // below.
            units.push_back(Handle<>::FromIndex(unit.Slot()));
        }
        // The common goal of every bare route search, at a fixed offset from the main building.
        const Game::IntPoint home{int32_t(main.x) + 10, int32_t(main.y) + 40};

        LianCheckFigures out;
        std::vector<double> check;
        std::vector<double> bare;
        for (int32_t c = 0; c < kChecks; ++c)
        {
            auto t = Clock::now();
            lian->CheckRegrowth();
            check.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
            // A granted permit counts toward checks_granted.
            out.granted += lian->regrowthPermit ? 1 : 0;
            t = Clock::now();
            // The bare round makes one refresh in the second mode and then one route search per
            // unit, to home.
            map->Refresh(true, true);
            for (const Handle<>& unit : units)
            {
                Route route;
                benchmark::DoNotOptimize(map->FindPath(unit, home, route, false));
            }
            bare.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        std::sort(check.begin(), check.end());
        std::sort(bare.begin(), bare.end());
        // Index 100 of the 200 sorted timings, for both the checks and the bare rounds.
        out.checkUs = check[check.size() / 2];
        out.bareUs = bare[bare.size() / 2];
        // Every handle goes before the level and its block manager do.
        units.clear();
        // The liana's handle is also dropped before Close.
        made = Handle<Game::GameObject>();
        Close();
        return out;
    }
};

// One fresh level per iteration. The ratio is 0 when the bare median is 0.
void BM_LianRegrowthCheck(benchmark::State& state)
{
    for (auto _ : state)
    {
        LianLevel level;
        const LianCheckFigures f = level.Run();
        state.counters["check_us_median"] = f.checkUs;
        state.counters["bare_searches_us_median"] = f.bareUs;
        state.counters["ratio_check_to_bare"] = f.bareUs > 0.0 ? f.checkUs / f.bareUs : 0.0;
        state.counters["checks_granted"] = double(f.granted);
    }
}
BENCHMARK(BM_LianRegrowthCheck)->Iterations(1)->Unit(benchmark::kMillisecond);

struct TreeObstacleLevel : RoadBench
{
    // Places 300 objects with a tree at every 30th place. In the felled run it puts each tree in
    // its fallen state before the refresh, then steps kWarmUp + kSteps times and keeps the timings
    // of the last kSteps.
    Figures Run(bool felled)
    {
        Open();
        PrepareBuildings();
        PutRoadPictures();
        PutFramedAnimation(Game::TreeObstacle::kImage, {1, 30.0f, 60.0f, 0.0f, 0.0f});
        LoadLevel(5);
        PutCounters();
        PutMainBuilding();
        // Work on the road rows is priced at 1.0 here, not 1000, since nothing in this level is
        // set to work.
        PriceRoadRows(1.0f);
        std::vector<Game::TreeObstacle*> trees;
        for (int32_t i = 0; i < kTreeLevelObjects; ++i)
        {
            // True for i = 0, 30, 60 and so on up to 270, which is ten trees.
            const bool tree = i % (kTreeLevelObjects / kTrees) == 0;
            const KindOf k = tree ? KindOf{166, 0} : kKinds[i % kKindCount];
            Game::ObjectEditor* kind = Kind(k.type, {{10, 30, 4, false}}, k.variant);
            kind->workerPoints.Append({10, 30, 4, false});
            // Every kind gets at least two footprint lists. Cell (5, 5) goes into list 0 only
            // while that list is empty, so a kind that already has one keeps a single cell.
            while (kind->usedCells.Count() < 2)
                kind->usedCells.Append(PoolArray<Game::CellOffset>());
            if (kind->usedCells.At(0).Count() == 0)
                kind->usedCells.At(0).Append({5, 5});
            Game::GameObjectEditor* placement = objects.Placement(kind);
            // Twenty objects to a row, with x from 150 to 910 and fifteen rows from y = 60 to y =
            // 690.
            placement->x = 150 + 40 * (i % 20);
            placement->y = 60 + 45 * (i / 20);
            Handle<Game::GameObject> made = level->CreateObject(kind, placement);
            level->AddObject(made);
            level->RegisterObject(made);
            if (tree)
                trees.push_back(dynamic_cast<Game::TreeObstacle*>(made.Get()));
        }
        if (felled)
            for (Game::TreeObstacle* tree : trees)
            {
                // As the end of the chopping and two seconds of fall leave it.
                tree->chop = 1.0f;
                // All three values are set before the map refresh, so the first step already sees
                // the fallen footprints.
                tree->fall = 1.0f;
                tree->footprintState = 1;
            }
        Game::CurrentLevelMap()->Refresh(true, false);

        Figures out;
        std::vector<double> us;
        for (int32_t s = 0; s < kWarmUp + kSteps; ++s)
        {
            const auto t = Clock::now();
            Step();
            if (s >= kWarmUp)
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        // Trees with fall at 1 or more after the run; these make up trees_felled.
        for (Game::TreeObstacle* tree : trees)
            if (tree->fall >= 1.0f)
                ++out.working;
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
    }
};

void BM_FelledTreesStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        TreeObstacleLevel a;
        const Figures felled = a.Run(true);
        TreeObstacleLevel b;
        const Figures standing = b.Run(false);
        state.counters["felled_step_us_median"] = felled.stepUs;
        state.counters["felled_step_us_max"] = felled.maxStepUs;
        state.counters["standing_step_us_median"] = standing.stepUs;
        state.counters["standing_step_us_max"] = standing.maxStepUs;
        state.counters["ratio_felled_to_standing"] = felled.stepUs / standing.stepUs;
        state.counters["trees_felled"] = double(felled.working);
    }
}
BENCHMARK(BM_FelledTreesStep)->Iterations(1)->Unit(benchmark::kMillisecond);

// A step of a night level with fire places of every kind (plain, burning, timed, decorative, big
// and the linked troll fire), half of the plain and big ones lit, their lights drawn into the light
// map every step, against the same level without fires.
constexpr int32_t kFires = 48;
// Six fire variants cycled over kFires = 48 fires, so each variant appears eight times.
constexpr int32_t kFireKinds[] = {0, 1, 10, 11, 101, 102};

struct FireNightLevel : testkit::LevelBench
{
    // Runs a night level with or without the 48 fires, lighting some of them before the first
    // step, and draws the light map inside every timed step. Returns the timings and the number of
    // fires lit at the end.
    Figures Run(bool fires)
    {
        Open();
        PrepareBuildings();
        folder.Put(testkit::LevelMetadataPath(5),
                   testkit::LevelMetadataFile(
                       "<Field Name=\"Weather\"><SimpleField Name=\"Night\" Value=\"true\"/></Field>"));
        for (const char* name : {"empty", "fire", "empty_big", "fire_big", "empty_fire_trol", "fire_trol", "snow",
                                 "snow_place", "snow_big", "snow_place_big", "light"})
            PutFramedAnimation(std::string("data\\images\\objects\\fire\\") + name, {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\gui\\tutorial\\arrow");
        for (const char* effect : {"fire.pyro", "coal.pyro", "fire_big.pyro", "meteo2.pyro", "after_meteo.pyro"})
            PutEffect(effect);
        LoadLevel(5);
        PutCounters();
        PutMainBuilding();
        // The fire row updates only every 1000 seconds.
        BalanceRow("fire").updateTime = 1000.0f;
        int32_t lit = 0;
        if (fires)
            for (int32_t i = 0; i < kFires; ++i)
            {
                const int32_t variant = kFireKinds[i % std::size(kFireKinds)];
                Game::ObjectEditor* kind = Kind(19, {{10, 30, 4, false}}, variant);
                // At least three footprint lists, with the cell in list 1.
                while (kind->usedCells.Count() < 3)
                    kind->usedCells.Append(PoolArray<Game::CellOffset>());
                kind->usedCells.At(1).Append({5, 5});
                Game::GameObjectEditor* placement = objects.Placement(kind);
                // Twelve fires to a row, with x from 200 to 970 and four rows from y = 100 to y =
                // 550.
                placement->x = 200 + 70 * (i % 12);
                placement->y = 100 + 150 * (i / 12);
                placement->range = 60.0f;
                // Every even-numbered fire is set on snow.
                placement->snow = i % 2 == 0;
                // Every eighth plain fire lights itself after a second.
                placement->timerBurning = variant == 0 && i % 8 == 6 ? 1 : 0;
                Handle<Game::GameObject> made = level->CreateObject(kind, placement);
                level->AddObject(made);
                level->RegisterObject(made);
                auto* fire = dynamic_cast<Game::Fire*>(made.Get());
                // Anything that is not a Fire is placed but gets no further set-up.
                if (fire == nullptr)
                    continue;
                if (fire->trollFire)
                    fire->trollLink = true;
                // Variant 0 at i = 0, 12, 24 and 36, and variant 101 at i = 4, 16, 28 and 40,
                // which is eight fires. Each is started and finished as work with an empty handle.
                if ((variant == 0 || variant == 101) && i % 4 == 0)
                {
                    fire->OnWorkStart(Handle<>());
                    fire->OnWorkDone(Handle<>());
                }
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
        // Counted over every level object after the run, so fires lit during the steps count as
        // well as those lit before.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* fire = dynamic_cast<Game::Fire*>(level->ObjectAt(i)); fire != nullptr && fire->lit)
                ++lit;
        out.working = lit;
        std::sort(us.begin(), us.end());
        out.stepUs = us[us.size() / 2];
        out.maxStepUs = us.back();
        Close();
        return out;
    }
};

void BM_FireLightsStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        FireNightLevel a;
        const Figures lit = a.Run(true);
        FireNightLevel b;
        const Figures bare = b.Run(false);
        state.counters["fires_step_us_median"] = lit.stepUs;
        state.counters["fires_step_us_max"] = lit.maxStepUs;
        state.counters["no_fires_step_us_median"] = bare.stepUs;
        state.counters["no_fires_step_us_max"] = bare.maxStepUs;
        state.counters["ratio_fires_to_none"] = lit.stepUs / bare.stepUs;
        state.counters["fires_burning"] = double(lit.working);
    }
}
BENCHMARK(BM_FireLightsStep)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

// A frame of the slipway ship's first loading stage, which refreshes the walk map (re-planning every
// planned walk) on every frame, with 20 queued walks on the 102 x 76 grid, against the same frame at
// the second loading stage, which refreshes nothing: microseconds per frame and their ratio.
#include "game/obstacles/Ship.h"
#include "testkit/ShipAnimations.h"

namespace
{
// Workers, each with a walk to the ship queued on the map.
constexpr int32_t kShipWalks = 20;
// Frames timed after the untimed steps, all of them kept.
constexpr int32_t kShipFrames = 120;

// Median microseconds of a measured frame and the number of frames measured.
struct ShipFigures
{
    double frameUs = 0.0;
    int32_t frames = 0;
    // The ship's stage after the measure: nothing may have moved it on.
    int32_t stage = 0;
};

struct ShipLoadingLevel : testkit::LevelBench
{
    // Sets the ship's stage to the value given, queues kShipWalks planned walks to it, makes ten
    // untimed steps and then times kShipFrames steps.
    ShipFigures Run(int32_t stage)
    {
        Open();
        PrepareBuildings();
        for (const char* name : testkit::kShipAnimations)
            PutFramedAnimation(name, {1, 200.0f, 100.0f, 0.0f, 0.0f});
        for (const char* effect : {"build_dust.pyro", "slip_1.pyro", "slip_2.pyro"})
            PutEffect(effect);
        LoadLevel(20);
        PutCounters();
        Game::MainBuilding& main = PutMainBuilding();
        // The afloat ship blocks a row of cells by its loading footprint.
        Game::ObjectEditor* kind = Kind(134, {{100, 120, 4, false}});
        // At least three footprint lists. List 1 gets 20 cells at y 50, with x from 0 to 190 in
        // steps of 10.
        while (kind->usedCells.Count() < 3)
            kind->usedCells.Append(PoolArray<Game::CellOffset>());
        for (int32_t cell = 0; cell < 200; cell += 10)
            kind->usedCells.At(1).Append({cell, 50});
        Game::GameObjectEditor* placement = objects.Placement(kind);
        placement->x = 600;
        placement->y = 350;
        placement->order = 1;
        Handle<Game::GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        auto* ship = dynamic_cast<Game::Ship*>(made.Get());
        // The stage, footprint state and balance row are set directly. Stage 4 takes "ship stage
        // resource 0" and any other stage takes "ship stage resource 1", before
        // InstallWorkPoints(1).
        ship->stage = stage;
        ship->footprintState = 1;
        ship->Info = &BalanceRow(stage == 4 ? "ship stage resource 0" : "ship stage resource 1");
        ship->InstallWorkPoints(1);
        Game::LevelMap* map = Game::CurrentLevelMap();
        for (int32_t i = 0; i < kShipWalks; ++i)
        {
            Handle<Game::Worker> worker = CreateWorker();
            AddUnit(worker, {float(90 + 3 * (i % 10)), float(150 + 3 * (i / 10))});
            main.workers.Append(worker);
            // Each walk targets the ship itself and is planned before it is queued.
            Handle<Game::Task> walk = MakeTask2(worker, made);
            walk->PlanRoute();
            map->tasks.Append(walk);
        }
        map->Refresh(true, false);
        // Ten untimed steps before measuring.
        Step(10);

        ShipFigures out;
        std::vector<double> us;
        // frames counts the timed steps and ends at kShipFrames.
        for (; out.frames < kShipFrames; ++out.frames)
        {
            const auto t = Clock::now();
            Step();
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        out.stage = ship->stage;
        std::sort(us.begin(), us.end());
        // Index 60 of the 120 sorted frame timings.
        out.frameUs = us[us.size() / 2];
        // The level goes with its objects.
        made = Handle<Game::GameObject>();
        Close();
        return out;
    }
};

// Runs stage 4 first and stage 5 second, each on a fresh level. The ratio is 0 when the stage 5
// median is 0. The stage after each run is reported, so a stage that moved on shows in the
// counters.
void BM_ShipLoadingRefreshFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        ShipLoadingLevel a;
        const ShipFigures refreshing = a.Run(4);
        ShipLoadingLevel b;
        const ShipFigures still = b.Run(5);
        state.counters["stage4_frame_us_median"] = refreshing.frameUs;
        state.counters["stage5_frame_us_median"] = still.frameUs;
        state.counters["ratio_stage4_to_stage5"] = still.frameUs > 0.0 ? refreshing.frameUs / still.frameUs : 0.0;
        state.counters["frames_measured"] = double(refreshing.frames);
        state.counters["stage_after_stage4_run"] = double(refreshing.stage);
        state.counters["stage_after_stage5_run"] = double(still.stage);
    }
}
BENCHMARK(BM_ShipLoadingRefreshFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
