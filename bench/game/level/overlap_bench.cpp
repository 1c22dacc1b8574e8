// The three overlap passes on a level of 1,000 objects, 40 of them tested (build places, road pits
// and quest flowers), 200 possible covers: microseconds per pass, against one plain walk over the
// same list that reads each object's type id, in the same run. A fallen-tree obstacle reruns two
// of the passes at each of its updates.
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/Tree.h"
#include "game/level/Level.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/QuestFlowers.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/LevelFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using namespace Game;

// Sorts the caller's vector in place and returns the element at index size/2, the upper middle
// when the count is even; with 50 iterations that is index 25. The vector must not be empty.
double Median(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_OverlapPasses(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    // The memory manager is reset before any object is created here, and again at the end after
    // every handle from this run has been dropped.
    MemoryManager::ResetForTests();
    Handle<Game::Game> game = CreateObject<Game::Game>();
    gGame = game.Get();
    EditorRegistry::Create();
    testkit::PutLevelAnimations();
    {
        // This inner scope makes sure the fixture, the level handle and the random layout are gone
        // before the animation table, the registry and the memory manager are torn down below.
        testkit::LevelObjects objects;
        Handle<Level> level = CreateLevel(5);
        game->levelScreen = level;
        // The fixed seed gives the same layout on every run, so the timings of different runs
        // compare the same level.
        std::mt19937 random(11);
        // Each call draws two numbers, x in 0..999 and y in 0..739, and returns a square of the
        // given side. The order of placement therefore fixes every rectangle.
        const auto rect = [&](float size) {
            return FloatRect{float(random() % 1000), float(random() % 740), size, size};
        };
        ObjectEditor* place = objects.Kind(14);
        ObjectEditor* pit = objects.Kind(20);
        ObjectEditor* flowers = objects.Kind(34);
        ObjectEditor* tree = objects.Kind(9);
        ObjectEditor* heap = objects.Kind(8);
        ObjectEditor* snow = objects.Kind(53);
        ObjectEditor* plain = objects.Kind(2);
        // The slot k = i % 25 picks each kind. That gives 40 build places (k 0) and 20 road pits
        // (k 1 with i % 50 == 1, so i = 1, 51, ...). It also gives 20 quest flowers (k 1
        // otherwise, so i = 26, 76, ...), 80 trees (k 2-3), 80 wood heaps (k 4-5), 40 snow drifts
        // (k 6) and 720 plain objects, 1000 in all.
        for (int i = 0; i < 1000; ++i)
        {
            const int k = i % 25;
            if (k == 0)
                objects.Place(*level.Get(), CreateBuildPlace(place, nullptr), place, rect(60));
            else if (k == 1 && i % 50 == 1)
                objects.Place(*level.Get(), CreateRoadPit(pit), pit, rect(40));
            else if (k == 1)
                objects.Place(*level.Get(), CreateQuestFlowers(flowers), flowers, rect(30));
            else if (k < 4)
                objects.Place(*level.Get(), CreateTree(tree, nullptr), tree, rect(80));
            else if (k < 6)
                objects.Place(*level.Get(), CreateRoadWoods(level, heap), heap, rect(50));
            else if (k == 6)
                objects.Place(*level.Get(), CreateRoadSnow(snow), snow, rect(50));
            else
                objects.Place(*level.Get(), CreateObject<GameObject>(), plain, rect(20));
        }

        std::vector<double> places, pits, flowerPasses, walks;
        int64_t sum = 0;
        // Returns the wall time of one call of f in microseconds.
        const auto time = [](auto&& f) {
            const auto t = Clock::now();
            f();
            return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        };
        for (auto _ : state)
        {
            // All three passes run on the same unchanged level in each iteration, so every sample
            // measures the same work.
            places.push_back(time([&] { level->CheckBuildPlaceOverlaps(); }));
            pits.push_back(time([&] { level->CheckRoadPitOverlaps(); }));
            flowerPasses.push_back(time([&] { level->CheckQuestFlowerOverlaps(); }));
            // This baseline touches each object once and reads one virtual value. Adding it into
            // sum keeps the loop from being removed.
            walks.push_back(time([&] {
                for (int32_t i = 0; i < level->objects.Count(); ++i)
                    if (GameObject* o = level->ObjectAt(i); o->editorRecord != nullptr)
                        sum += o->editorRecord->GetTypeId();
            }));
        }
        benchmark::DoNotOptimize(sum);
        const double walk = Median(walks);
        state.counters["build_place_pass_us"] = Median(places);
        state.counters["road_pit_pass_us"] = Median(pits);
        state.counters["flower_pass_us"] = Median(flowerPasses);
        state.counters["plain_walk_us"] = walk;
        // The ratios divide medians. The repeated Median calls only sort an already sorted vector
        // again.
        state.counters["ratio_build_place_to_walk"] = Median(places) / walk;
        state.counters["ratio_flower_to_walk"] = Median(flowerPasses) / walk;
        // The level's object links are released and the screen's handle is cleared while the game
        // still exists, before the teardown outside the scope.
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
    }
    // This teardown runs in reverse order of the setup at the top: the tables, the registry, the
    // global game pointer and then the game itself.
    ClearAnimationTable();
    EditorRegistry::Destroy();
    gGame = nullptr;
    game = Handle<Game::Game>();
    MemoryManager::ResetForTests();
    folder.Destroy();
}
BENCHMARK(BM_OverlapPasses)->Iterations(50)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
