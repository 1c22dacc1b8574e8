// One attempt of a great spider's nest to bring its spider back, with 30 busy workers spread over the
// 102 x 76 grid: two full refreshes of the walk map and a path search home for every worker.
// Microseconds per attempt against one full refresh of the same level in the same run, and the ratio.
#include "game/gui/Dialog.h"
#include "game/hud/GUI.h"
#include "game/level/LevelMap.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/units/Worker.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kWorkers = 30;

struct SpiderReturn : testkit::LevelBench
{
    Game::SuperSpider* spider = nullptr;
    Game::SuperSpiderNest* nest = nullptr;

    void Build()
    {
        PrepareBuildings();
        PutVillagerAnimations();
        PutFramedAnimation("data\\images\\spiders\\superspider\\idle\\sw", {4, 48.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\action\\sw", {3, 48.0f, 40.0f});
        PutFramedAnimation("data\\images\\spiders\\superspider\\nest", {1, 60.0f, 40.0f});
        LoadLevel(5);
        PutCounters();
        Game::ObjectEditor* mainKind = Kind(11, {{10, 40, 4, false}});
        mainKind->workerPoints.Append({10, 40, 4, false});
        Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100.0f, 100.0f, 60.0f, 60.0f});

        // The spider sits on four cells in the middle of the map; it has been driven off.
        Game::ObjectEditor* spiderKind = Kind(139, {{-10, 30, 4, false}});
        while (spiderKind->usedCells.Count() < 2)
            spiderKind->usedCells.Append(PoolArray<Game::CellOffset>());
        for (const Game::CellOffset cell : {Game::CellOffset{10, 10}, Game::CellOffset{20, 10},
                                            Game::CellOffset{10, 20}, Game::CellOffset{20, 20}})
            spiderKind->usedCells.At(0).Append(cell);
        spider = &Place(CreateSuperSpider(spiderKind), spiderKind, {500.0f, 380.0f, 48.0f, 40.0f});
        Game::ObjectEditor* nestKind = Kind(140, {{-10, 30, 4, false}});
        nest = &Place(CreateSuperSpiderNest(), nestKind, {200.0f, 600.0f, 60.0f, 40.0f});

        // Thirty workers out at work all over the map, each with a way home to search.
        for (int32_t i = 0; i < kWorkers; ++i)
        {
            Game::Worker& worker =
                AddUnit(CreateWorker(), FloatPoint{float(60 + (i % 6) * 160), float(60 + (i / 6) * 140)});
            worker.busy = true;
            worker.outside = true;
        }
        // A closed shop: every attempt searches all the ways home, then frees the cells again.
        if (auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get()))
            if (auto* shop = dynamic_cast<Game::Dialog*>(gui->shopDialog.Get()))
                shop->isOpen = false;
        Removed();
        CurrentMap().Refresh(true, true);
        // Every worker has a way home, so an attempt searches all thirty.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (dynamic_cast<Game::Worker*>(level->ObjectAt(i)) != nullptr)
            {
                Route route;
                waysHome += CurrentMap().FindPath(level->objects.ItemAt(i), {110, 140}, route, false) ? 1 : 0;
            }
    }

    int32_t waysHome = 0;

    Game::LevelMap& CurrentMap() { return *Game::CurrentLevelMap(); }

    void Removed()
    {
        spider->present = false;
        spider->appearing = false;
        spider->returnTimer = -1.0f;
        spider->footprintState = 1;
    }

    double Attempt()
    {
        const auto t = Clock::now();
        nest->TrySpawn(*spider);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        // A failed attempt puts the next one 3 s away.
        failed += spider->returnTimer == 3.0f ? 1 : 0;
        Removed();
        return us;
    }

    int32_t failed = 0;

    double Refresh()
    {
        const auto t = Clock::now();
        CurrentMap().Refresh(true, true);
        return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
    }

    void Run(benchmark::State& state)
    {
        Open();
        Build();
        std::vector<double> refreshUs;
        for (int64_t i = 0; i < int64_t(state.max_iterations); ++i)
            refreshUs.push_back(Refresh());
        std::vector<double> attemptUs;
        for (auto _ : state)
            attemptUs.push_back(Attempt());
        std::sort(refreshUs.begin(), refreshUs.end());
        std::sort(attemptUs.begin(), attemptUs.end());
        const double refresh = refreshUs[refreshUs.size() / 2], attempt = attemptUs[attemptUs.size() / 2];
        state.counters["attempt_us_median"] = attempt;
        state.counters["refresh_us_median"] = refresh;
        state.counters["ratio_attempt_to_refresh"] = attempt / refresh;
        state.counters["failed_attempts"] = double(failed);
        state.counters["workers_with_a_way_home"] = double(waysHome);
        spider = nullptr;
        nest = nullptr;
        Close();
    }
};

void BM_SpiderReturnAttempt(benchmark::State& state)
{
    SpiderReturn bench;
    bench.Run(state);
}
BENCHMARK(BM_SpiderReturnAttempt)->Iterations(100)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
