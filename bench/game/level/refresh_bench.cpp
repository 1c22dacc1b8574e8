// A full walk-map refresh with 5 druid huts, 200 obstacle objects and 100 tracked objects:
// microseconds per refresh, against a plain breadth-first flood of the same 102 x 76 grid (eight
// directions, one queue) in the same run. The same refresh once more with 20 queued walking Tasks,
// as after a cleared obstacle: their routes are planned again.
#include "game/app/Game.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/units/ActiveObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <list>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

void BM_Refresh(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    MemoryManager::ResetForTests();
    // The terrain types are registered before the map file is written or read.
    RegisterTerrainTypes();
    // The buildings load their pictures and the hut its kind from the registry when they are made.
    Game::EditorRegistry::Create();
    testkit::PutLevelAnimations();
    std::mt19937 random(3);
    // Starting from all open, about one cell in ten becomes blocked (0). Seed 3 makes the same
    // pattern on every run, and the flood below reads this same vector.
    std::vector<uint8_t> cells(102 * 76, 1);
    for (uint8_t& c : cells)
        c = random() % 10 == 0 ? 0 : 1;
    // The map file goes into the engine folder as data/level.map. Cached listings are then dropped
    // so the new file is found.
    folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
    fileForgetListings();

    Handle<Game::Game> game = CreateObject<Game::Game>();
    gGame = game.Get();
    {
        MetadataNative::LevelMap record;
        Handle<Game::Level> level = CreateLevel(1);
        game->levelScreen = level;
        // This is the same file as above, named with backslashes.
        Handle<Game::LevelMap> map = CreateObject<Game::LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;

        // std::list keeps every element at a fixed address as more are added. The objects keep raw
        // pointers to these kinds and placements.
        std::list<Game::ObjectEditor> kinds(3);
        std::list<Game::GameObjectEditor> placements;
        auto kind = kinds.begin();
        Game::ObjectEditor& buildingKind = *kind++;
        Game::ObjectEditor& obstacleKind = *kind++;
        Game::ObjectEditor& trackedKind = *kind;
        // The building kind gets one worker point.
        buildingKind.workerPoints.Append({5, 5, 4, false});
        // The obstacle kind gets one used-cell set of four offsets: (0,0), (10,0), (20,0) and
        // (30,0).
        obstacleKind.usedCells.Append(PoolArray<Game::CellOffset>());
        for (int i = 0; i < 4; ++i)
            obstacleKind.usedCells.At(0).Append({10 * i, 0});
        // The tracked kind gets four worker points and four enter points, at x -20, -10, 0 and 10,
        // all at y 15.
        for (int i = 0; i < 4; ++i)
        {
            trackedKind.workerPoints.Append({-20 + 10 * i, 15, 4, false});
            trackedKind.enterPoints.Append({-20 + 10 * i, 15, 4, false});
        }
        // Adds a placement at (x,y) and returns its stable address.
        const auto place = [&](int32_t x, int32_t y) {
            placements.emplace_back();
            placements.back().x = x;
            placements.back().y = y;
            return &placements.back();
        };
        // The main building sits at (100,100). Its placementRecord is the same placement passed to
        // CreateMainBuilding.
        Handle<Game::MainBuilding> main = CreateMainBuilding(&buildingKind, place(100, 100));
        main->editorRecord = &buildingKind;
        main->placementRecord = &placements.back();
        level->mainBuilding = main;
        for (int i = 0; i < 5; ++i)
        {
            Handle<Game::DruidHut> hut = CreateDruidHut();
            hut->editorRecord = &buildingKind;
            hut->placementRecord = place(int32_t(random() % 1000), int32_t(random() % 760));
            level->druidHuts.Append(hut);
        }
        // Objects 0-199 are obstacles and 200-299 are tracked, 100 of them. Every even-numbered
        // object has druidJob set.
        for (int i = 0; i < 300; ++i)
        {
            Handle<Game::GameObject> o = CreateObject<Game::GameObject>();
            o->x = float(random() % 1000);
            o->y = float(random() % 760);
            o->editorRecord = i < 200 ? &obstacleKind : &trackedKind;
            o->druidJob = i % 2 == 0;
            (i < 200 ? map->obstacleObjects : map->trackedObjects).Append(o);
        }

        // Units walking to tracked objects, each with its queued Task.
        PoolArray<Handle<>> queued;
        // Each unit targets tracked object i % 100, so the 20 tasks point at the first 20 tracked
        // objects.
        for (int i = 0; i < 20; ++i)
        {
            Handle<Game::ActiveObject> unit = CreateObject<Game::ActiveObject>();
            unit->x = float(random() % 1000);
            unit->y = float(random() % 760);
            const Handle<> target = map->trackedObjects.ItemAt(i % map->trackedObjects.Count());
            Handle<Game::Task> task = CreateObject<Game::Task>(Handle<>(unit), target);
            task->target = target;
            queued.Append(task);
        }

        std::vector<double> ours, replanned, plain;
        std::vector<uint8_t> seen(cells.size());
        for (auto _ : state)
        {
            auto t = Clock::now();
            map->Refresh(true, false);
            ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());

            // The second refresh sees the 20 queued tasks. Clearing them afterwards makes the next
            // iteration's first refresh run with none again.
            map->tasks = queued;
            t = Clock::now();
            map->Refresh(true, false);
            replanned.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
            map->tasks.Clear();

            // The timed baseline includes clearing the seen flags, which the flood needs before
            // each run.
            t = Clock::now();
            std::fill(seen.begin(), seen.end(), uint8_t(0));
            // The flood starts at cell (10,10), index 10 * 102 + 10 = 1030. It spreads through
            // every open cell reachable in eight directions.
            std::deque<int32_t> queue = {10 * 102 + 10};
            seen[size_t(queue.front())] = 1;
            while (!queue.empty())
            {
                const int32_t c = queue.front();
                queue.pop_front();
                // The offset (0,0) is also visited. It is skipped because the cell itself is
                // already marked seen.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int32_t x = c % 102 + dx;
                        const int32_t y = c / 102 + dy;
                        if (x < 0 || y < 0 || x >= 102 || y >= 76)
                            continue;
                        const int32_t n = y * 102 + x;
                        // A cell is marked when it is queued, so each open cell enters the queue
                        // at most once.
                        if (!seen[size_t(n)] && cells[size_t(n)] != 0)
                        {
                            seen[size_t(n)] = 1;
                            queue.push_back(n);
                        }
                    }
            }
            plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        // After sorting, index size/2 is the median. With 200 iterations that is index 100.
        std::sort(ours.begin(), ours.end());
        std::sort(plain.begin(), plain.end());
        std::sort(replanned.begin(), replanned.end());
        state.counters["refresh_20_tasks_us_median"] = replanned[replanned.size() / 2];
        state.counters["ratio_refresh_20_tasks_to_bfs"] = replanned[replanned.size() / 2] / plain[plain.size() / 2];
        state.counters["refresh_us_median"] = ours[ours.size() / 2];
        state.counters["bfs_us_median"] = plain[plain.size() / 2];
        state.counters["ratio_refresh_to_bfs"] = ours[ours.size() / 2] / plain[plain.size() / 2];
        // The grid is released and the handles are cleared before the pass-map and animation
        // tables and the memory manager are reset below.
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        game->levelScreen = Handle<>();
    }
    ClearPassMapTable();
    ClearAnimationTable();
    Game::EditorRegistry::Destroy();
    gGame = nullptr;
    game = Handle<Game::Game>();
    MemoryManager::ResetForTests();
    folder.Destroy();
}
BENCHMARK(BM_Refresh)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
