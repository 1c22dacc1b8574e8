// The celebration's entry on a 102 x 76 grid with 8 workers and 10 cheering zones (one route search
// per worker and zone, plus the map refresh and the job building): milliseconds per entry, against
// as many bare grid searches between the same points in the same run. The entry must stay well
// inside one 17 ms step.
#include "game/buildings/MainBuilding.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/units/ActiveObject.h"
#include "testkit/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
// Eight workers and ten zones give 8 × 10 = 80 bare searches per sample, the same pairs the entry
// is compared against.
constexpr int kWorkers = 8;
constexpr int kZones = 10;

void BM_CelebrationEntry(benchmark::State& state)
{
    // The fixed seed makes the grid, the worker spots and the zone spots the same on every run.
    std::mt19937 random(5);
    // About one cell in eight is blocked (0); the rest are open (1).
    std::vector<uint8_t> cells(102 * 76, 1);
    for (uint8_t& c : cells)
        c = random() % 8 == 0 ? 0 : 1;
    testkit::BenchLevel bench(102, 76, cells);
    {
        Game::Level* level = bench.level.Get();
        Game::LevelMap* map = bench.map.Get();
        level->workerQueue = CreateGlobalTaskManager(true);
        auto* queue = dynamic_cast<Game::GlobalTaskManager*>(level->workerQueue.Get());

        // std::list keeps every record at a stable address as more placements are appended, and
        // the objects store pointers to these records.
        std::list<Game::ObjectEditor> kinds(2);
        std::list<Game::GameObjectEditor> placements;
        Game::ObjectEditor& mainKind = kinds.front();
        Game::ObjectEditor& zoneKind = kinds.back();
        mainKind.workerPoints.Append({5, 5, 4, false});
        // The zone's worker point sits at (10, 10), which is why each search target below is the
        // zone position plus 10 on both axes.
        zoneKind.workerPoints.Append({10, 10, 0, false});
        placements.emplace_back();
        placements.back().x = 500;
        placements.back().y = 380;
        Handle<Game::MainBuilding> main = CreateMainBuilding(&mainKind, &placements.back());
        main->editorRecord = &mainKind;
        main->placementRecord = &placements.back();
        level->mainBuilding = main;
        level->AddObject(main);

        // Workers and zones on open cells, spread over the map.
        const auto openPoint = [&]() {
            // Draws points until one falls on an open cell, treating the map as 1024 × 768 pixels.
            // For example, (500, 380) maps to column 500*102/1024 = 49 and row 380*76/768 = 37,
            // which is index 37*102 + 49 = 3823.
            for (;;)
            {
                const int32_t x = int32_t(random() % 1000);
                const int32_t y = int32_t(random() % 740);
                if (cells[size_t((y * 76 / 768) * 102 + x * 102 / 1024)] != 0)
                    return Game::IntPoint{x, y};
            }
        };
        std::vector<Game::IntPoint> from, to;
        for (int i = 0; i < kWorkers; ++i)
        {
            Handle<Game::ActiveObject> worker = CreateObject<Game::ActiveObject>();
            const Game::IntPoint p = openPoint();
            worker->x = float(p.x);
            worker->y = float(p.y);
            main->workers.Append(worker);
            level->AddObject(worker);
            from.push_back(p);
        }
        for (int i = 0; i < kZones; ++i)
        {
            placements.emplace_back();
            const Game::IntPoint p = openPoint();
            placements.back().x = p.x;
            placements.back().y = p.y;
            Handle<Game::LevelCompletedWorkerZone> zone = CreateLevelCompletedWorkerZone();
            zone->editorRecord = &zoneKind;
            zone->placementRecord = &placements.back();
            zone->x = float(p.x);
            zone->y = float(p.y);
            level->AddObject(zone);
            to.push_back({p.x + 10, p.y + 10});
        }

        std::vector<double> ours, plain;
        for (auto _ : state)
        {
            // A new manager for every iteration means each Advance call is a first entry.
            Handle<Game::LevelCompletedManager> manager = CreateLevelCompletedManager();
            auto t = Clock::now();
            manager->Advance();
            ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            // Emptying the jobs that the entry queued lets the next iteration start from the same
            // queue.
            queue->jobs.Clear();

            t = Clock::now();
            for (const Game::IntPoint& a : from)
                for (const Game::IntPoint& b : to)
                {
                    Route route;
                    // DoNotOptimize keeps each search result from being discarded, so every search
                    // is actually run.
                    benchmark::DoNotOptimize(map->Grid()->FindPath(a, b, &map->cellFlags, route, 0));
                }
            plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        std::sort(ours.begin(), ours.end());
        std::sort(plain.begin(), plain.end());
        state.counters["entry_ms_median"] = ours[ours.size() / 2];
        state.counters["searches_ms_median"] = plain[plain.size() / 2];
        state.counters["ratio_entry_to_searches"] = ours[ours.size() / 2] / plain[plain.size() / 2];
        // A value of 1 would mean the entry fills a whole 17 ms step.
        state.counters["entry_share_of_step"] = ours[ours.size() / 2] / 17.0;
        // Drops the level's links and handles while the local records and objects are still alive,
        // before bench goes away.
        level->ReleaseObjectLinks();
        level->mainBuilding = Handle<>();
        level->workerQueue = Handle<>();
    }
}
// With 50 samples, the median is element 25 of the sorted timings.
BENCHMARK(BM_CelebrationEntry)->Iterations(50)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
