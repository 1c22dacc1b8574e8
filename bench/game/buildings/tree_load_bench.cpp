// Loading a level of 300 trees with a main building and 4 forest restorers listed before them:
// milliseconds of the load, against the same level without trees in the same run. Each tree
// refreshes the walk map fully when it is made and each tree's arrival makes every restorer on the
// level collect its trees again; the map and the restorers keep no counters, so the counts are the
// ones that order gives (checked against the objects the load made), and one refresh and one
// collection on the loaded level are timed to show their share of the load (an upper bound: during
// the load the level holds fewer objects than at its end).
#include "game/buildings/Tree.h"
#include "game/level/LevelMap.h"
#include "game/quests/ForestRestorator.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kTrees = 300;
constexpr int32_t kRestorers = 4;
constexpr int32_t kLevel = 5;
constexpr int32_t kRepeats = 20;

struct Figures
{
    double loadMs = 0.0;
    int32_t trees = 0;
    int32_t restorers = 0;
    int32_t collected = 0;
    double refreshUs = 0.0;
    double collectUs = 0.0;
};

struct TreeLevel : testkit::LevelBench
{
    Figures Load(int32_t trees)
    {
        Open();
        for (const char* effect : {"burn_tree.pyro", "smoke_tree.pyro", "burn_tree_plus.pyro"})
            PutEffect(effect);
        testkit::LevelFileRecords file;
        file.Kind("Objects\\Buildings\\MainBuilding", 11)
            .Child(testkit::KindPoint("workerpoint", 10, 40))
            .Child(testkit::KindPoint("enterpoint", 10, 40));
        file.Kind("Objects\\Trees\\Tree", 9).Attr("hotspotx", "0.5").Attr("hotspoty", "1");
        file.Kind("Objects\\ForestRestorator", 76);
        file.Place("Objects\\Buildings\\MainBuilding", 480, 360);
        for (int32_t i = 0; i < kRestorers; ++i)
            file.Place("Objects\\ForestRestorator", 256 + 512 * (i % 2), 192 + 384 * (i / 2), {{"range", "300"}});
        for (int32_t i = 0; i < trees; ++i)
            file.Place("Objects\\Trees\\Tree", 30 + 49 * (i % 20), 40 + 48 * (i / 20));
        folder.Put(testkit::LevelFileRecords::Path(kLevel), file.Text(kLevel));

        Figures out;
        auto t = Clock::now();
        LoadLevel(kLevel);
        out.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - t).count();

        std::vector<Game::ForestRestorator*> restorers;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            Game::GameObject* o = level->ObjectAt(i);
            out.trees += dynamic_cast<Game::Tree*>(o) != nullptr ? 1 : 0;
            if (auto* restorer = dynamic_cast<Game::ForestRestorator*>(o))
            {
                restorers.push_back(restorer);
                out.collected += restorer->trees.Count();
            }
        }
        out.restorers = int32_t(restorers.size());
        if (auto* map = dynamic_cast<Game::LevelMap*>(level->levelMap.Get()))
        {
            t = Clock::now();
            for (int32_t r = 0; r < kRepeats; ++r)
                map->Refresh(true, false);
            out.refreshUs = std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kRepeats;
        }
        if (!restorers.empty())
        {
            t = Clock::now();
            for (int32_t r = 0; r < kRepeats; ++r)
                restorers.front()->CollectTrees();
            out.collectUs = std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kRepeats;
        }
        Close();
        return out;
    }
};

void BM_LoadLevelOfTrees(benchmark::State& state)
{
    std::vector<Figures> withTrees, without;
    for (auto _ : state)
    {
        TreeLevel a;
        withTrees.push_back(a.Load(kTrees));
        TreeLevel b;
        without.push_back(b.Load(0));
    }
    const auto median = [](std::vector<Figures> v, double Figures::*field)
    {
        std::sort(v.begin(), v.end(), [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
        return v[v.size() / 2].*field;
    };
    const Figures& last = withTrees.back();
    const double load = median(withTrees, &Figures::loadMs);
    const double bare = median(without, &Figures::loadMs);
    // One full refresh per tree made; one collection per restorer at each tree's arrival.
    const double refreshes = double(last.trees);
    const double collections = double(last.trees) * double(last.restorers);
    const double refreshUs = median(withTrees, &Figures::refreshUs);
    const double collectUs = median(withTrees, &Figures::collectUs);
    state.counters["load_ms_median"] = load;
    state.counters["load_without_trees_ms_median"] = bare;
    state.counters["ratio_load_to_bare"] = load / bare;
    state.counters["trees_loaded"] = double(last.trees);
    state.counters["restorers"] = double(last.restorers);
    state.counters["trees_collected_by_restorers"] = double(last.collected);
    state.counters["walk_map_refreshes"] = refreshes;
    state.counters["restorer_collections"] = collections;
    state.counters["one_refresh_us"] = refreshUs;
    state.counters["one_collection_us"] = collectUs;
    state.counters["refresh_share_of_load"] = refreshes * refreshUs / 1000.0 / load;
    state.counters["collection_share_of_load"] = collections * collectUs / 1000.0 / load;
}
BENCHMARK(BM_LoadLevelOfTrees)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
