// The worker queue's step while a 3-worker job looks for units on a target with 4 enter points,
// with 15 and 60 free workers, on an open and a maze grid, the target reachable or walled in:
// microseconds per step (median, first and worst) and path searches per step, against as many bare
// grid searches between the same points in the same run. A reachable job is handed out and taken
// back every step, so every step asks for the same routes; a walled-in one keeps waiting and asks
// again. The first step meets every route for the first time; it is timed again, on a map that
// remembers nothing, as the search of the units alone, measuring only the candidates that can win
// (with the routes it asked for) against every candidate on every enter point.
#include "game/buildings/MainBuilding.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/PassGrid.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/Worker.h"

#include "testkit/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kColumns = 102;
constexpr int32_t kRows = 76;
constexpr int32_t kJobUnits = 3;
constexpr int32_t kEnterPoints = 4;
// One frame at 60 frames a second, in microseconds.
constexpr double kFrameUs = 1e6 / 60.0;

// Open ground, or a maze of passages on even cells opened by a seeded depth-first walk; either
// way a walled box around cell (80, 40) when the target is to be out of reach.
std::vector<uint8_t> Cells(bool maze, bool walledIn)
{
    std::vector<uint8_t> cells(size_t(kColumns * kRows), maze ? 0 : 1);
    if (maze)
    {
        const int32_t nx = kColumns / 2, ny = kRows / 2;
        std::vector<uint8_t> seen(size_t(nx * ny));
        std::vector<std::pair<int32_t, int32_t>> stack = {{0, 0}};
        std::mt19937 random(7);
        seen[0] = 1;
        cells[0] = 1;
        while (!stack.empty())
        {
            const auto [cx, cy] = stack.back();
            std::pair<int32_t, int32_t> options[4];
            int n = 0;
            for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            {
                const int32_t x = cx + d.first, y = cy + d.second;
                if (x >= 0 && y >= 0 && x < nx && y < ny && !seen[size_t(y * nx + x)])
                    options[n++] = {x, y};
            }
            if (n == 0)
            {
                stack.pop_back();
                continue;
            }
            const auto [x, y] = options[random() % uint32_t(n)];
            seen[size_t(y * nx + x)] = 1;
            cells[size_t(2 * y * kColumns + 2 * x)] = 1;
            cells[size_t((cy + y) * kColumns + cx + x)] = 1;
            stack.push_back({x, y});
        }
    }
    for (int32_t y = 36; y <= 44; ++y)
        for (int32_t x = 76; x <= 84; ++x)
        {
            const bool ring = x == 76 || x == 84 || y == 36 || y == 44;
            if (ring)
                cells[size_t(y * kColumns + x)] = walledIn ? 0 : 1;
            else
                cells[size_t(y * kColumns + x)] = 1;
        }
    return cells;
}

void BM_JobQueueStep(benchmark::State& state)
{
    const int32_t workerCount = int32_t(state.range(0));
    const bool maze = state.range(1) != 0;
    const bool walledIn = state.range(2) != 0;

    const std::vector<uint8_t> cells = Cells(maze, walledIn);
    testkit::BenchLevel bench(kColumns, kRows, cells);
    {
        Game::Level* level = bench.level.Get();
        Game::LevelMap* map = bench.map.Get();
        PassGrid& grid = *map->Grid();
        const float cellW = grid.cellWidth, cellH = grid.cellHeight;
        const auto pixel = [&](int32_t x, int32_t y) {
            return Game::IntPoint{int32_t((float(x) + 0.5f) * cellW), int32_t((float(y) + 0.5f) * cellH)};
        };

        std::list<Game::ObjectEditor> kinds(2);
        Game::ObjectEditor& homeKind = kinds.front();
        Game::ObjectEditor& targetKind = kinds.back();
        homeKind.workerPoints.Append({0, 0, 4, false});
        homeKind.enterPoints.Append({0, 0, -1, false});
        Handle<Game::MainBuilding> home = CreateMainBuilding(&homeKind, nullptr);
        home->editorRecord = &homeKind;
        const Game::IntPoint homeAt = pixel(0, 0);
        home->x = float(homeAt.x);
        home->y = float(homeAt.y);
        level->mainBuilding = home;
        // Every free worker on the screen is a candidate once the level is won.
        Handle<Game::LevelCompletedManager> completion = CreateLevelCompletedManager();
        completion->started = true;
        level->completedManager = completion;
        level->workerQueue = CreateGlobalTaskManager(true);
        auto& queue = *dynamic_cast<Game::GlobalTaskManager*>(level->workerQueue.Get());

        // Enter points on the four even cells around (80, 40), inside the box.
        const Game::IntPoint targetAt = pixel(80, 40);
        for (const auto& offset : {std::pair{-2, -2}, std::pair{2, -2}, std::pair{-2, 2}, std::pair{2, 2}})
            targetKind.enterPoints.Append(
                {int32_t(float(offset.first) * cellW), int32_t(float(offset.second) * cellH), 4, false});
        Handle<Game::GameObject> target = CreateObject<Game::GameObject>();
        target->editorRecord = &targetKind;
        target->x = float(targetAt.x);
        target->y = float(targetAt.y);
        level->AddObject(target);

        // Workers on open cells of the left half, their hot spots on cell centres.
        std::mt19937 random(11);
        std::vector<Handle<Game::Worker>> workers;
        std::vector<Game::IntPoint> starts;
        while (int32_t(workers.size()) < workerCount)
        {
            const int32_t x = int32_t(random() % 50) & ~1, y = int32_t(random() % kRows) & ~1;
            if (cells[size_t(y * kColumns + x)] == 0)
                continue;
            Handle<Game::Worker> worker = CreateObject<Game::Worker>();
            const FloatPoint hotSpot = worker->GetHotSpot();
            const Game::IntPoint at = pixel(x, y);
            worker->x = float(at.x) - hotSpot.x;
            worker->y = float(at.y) - hotSpot.y;
            level->AddObject(worker);
            workers.push_back(worker);
            starts.push_back(at);
        }
        std::vector<Game::IntPoint> goals;
        for (int32_t p = 0; p < targetKind.enterPoints.Count(); ++p)
            goals.push_back({targetAt.x + targetKind.enterPoints.At(p).x, targetAt.y + targetKind.enterPoints.At(p).y});

        const auto makeJob = [&] {
            Handle<Game::GlobalTask> job = CreateGlobalTask();
            job->target = target;
            job->unitsNeeded = kJobUnits;
            for (int32_t i = 0; i < kJobUnits; ++i)
            {
                job->approachTasks.Append(MakeTask2(Handle<>(), target));
                job->workTasks.Append(MakeTask1(Handle<>()));
            }
            return job;
        };
        if (walledIn)
            QueueGlobalTask(makeJob());

        // Searches of one step: every candidate to every enter point, one round per unit wanted,
        // the winner of a round leaving the candidates.
        int64_t searches = 0;
        for (int32_t round = 0; round < kJobUnits; ++round)
            searches += int64_t(walledIn ? workerCount : workerCount - round) * kEnterPoints;

        std::vector<double> ours, plain;
        // The first step meets every search for the first time.
        double first = 0.0;
        for (auto _ : state)
        {
            if (!walledIn)
                QueueGlobalTask(makeJob());
            auto t = Clock::now();
            queue.Update(0.017f);
            ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
            if (ours.size() == 1)
                first = ours.back();
            if (!walledIn)
            {
                // Taken back: the next step finds the same free workers.
                for (Handle<Game::Worker>& worker : workers)
                {
                    worker->busy = false;
                    worker->ClearTasks();
                }
                queue.jobs.Clear();
                queue.inProgress.Clear();
                queue.currentJob = Handle<>();
            }

            t = Clock::now();
            int64_t done = 0;
            for (int32_t round = 0; round < kJobUnits && done < searches; ++round)
                for (size_t w = 0; w < starts.size() && done < searches; ++w)
                    for (const Game::IntPoint& goal : goals)
                    {
                        Route route;
                        benchmark::DoNotOptimize(grid.FindPath(starts[w], goal, &map->cellFlags, route, 0));
                        ++done;
                    }
            plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
        }
        // The first step's search of units, on a map that remembers nothing, in both forms.
        const auto firstSearch = [&](bool everyCandidate, int32_t& asked)
        {
            map->ForgetRoutes();
            PoolArray<Handle<>> candidates, found;
            for (Handle<Game::Worker>& worker : workers)
                candidates.Append(worker);
            const auto t0 = Clock::now();
            asked = Game::FindNearestUnits(candidates, kJobUnits, found, target, everyCandidate);
            return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        };
        int32_t everyAsked = 0, boundedAsked = 0;
        const double everyFirst = firstSearch(true, everyAsked);
        const double boundedFirst = firstSearch(false, boundedAsked);

        std::sort(ours.begin(), ours.end());
        std::sort(plain.begin(), plain.end());
        state.counters["step_us_median"] = ours[ours.size() / 2];
        state.counters["searches_per_step"] = double(searches);
        state.counters["bare_searches_us_median"] = plain[plain.size() / 2];
        state.counters["ratio_step_to_bare"] = ours[ours.size() / 2] / plain[plain.size() / 2];
        state.counters["share_of_16_7ms_step"] = ours[ours.size() / 2] / kFrameUs;
        state.counters["first_step_us"] = first;
        state.counters["first_step_share_of_16_7ms_step"] = first / kFrameUs;
        state.counters["worst_step_us"] = ours.back();
        state.counters["first_search_us"] = boundedFirst;
        state.counters["first_search_routes"] = double(boundedAsked);
        state.counters["first_search_every_candidate_us"] = everyFirst;
        state.counters["first_search_every_candidate_routes"] = double(everyAsked);
        state.counters["ratio_first_search_to_every_candidate"] = boundedFirst / everyFirst;

        queue.jobs.Clear();
        queue.inProgress.Clear();
        queue.currentJob = Handle<>();
        for (Handle<Game::Worker>& worker : workers)
            worker->ClearTasks();
        workers.clear();
        level->completedManager = Handle<>();
        level->mainBuilding = Handle<>();
        level->workerQueue = Handle<>();
    }
}
BENCHMARK(BM_JobQueueStep)
    ->ArgNames({"workers", "maze", "walled_in"})
    ->ArgsProduct({{15, 60}, {0, 1}, {0, 1}})
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
