// A screen of 2,000 no-op objects: one update pass, one hover pass and the draw sort (the list
// already in order, and shuffled). Baseline: std::sort of the same (key, id) pairs in the same run.
#include "game/objects/GameScreen.h"

#include "core/MemoryManager.h"
#include "game/app/Game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

namespace
{
// Number of no-op objects placed on the screen; each baseline sort works on the same number of
// pairs.
constexpr int kObjects = 2000;

// Seconds of steady-clock time taken by one call of f.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Owns a game and a screen filled with kObjects objects for the lifetime of one benchmark. The
// game is published through gGame while the stage exists.
struct Stage
{
    Handle<Game::Game> game;
    Handle<Game::GameScreen> screen;
    // Fixed seed, so object positions and every shuffle repeat from run to run. The same engine
    // drives the placement, Shuffle and the baseline's shuffle.
    std::mt19937 random{7};

    Stage()
    {
        // Resets the memory manager before anything is created, so each stage starts from an empty
        // manager.
        MemoryManager::ResetForTests();
        game = CreateObject<Game::Game>();
        // The screen and its objects are created only after gGame points at the game.
        gGame = game.Get();
        screen = CreateObject<Game::GameScreen>();
        std::uniform_real_distribution<float> place(0.0f, 700.0f);
        for (int i = 0; i < kObjects; ++i)
        {
            Handle<Game::GameObject> object = CreateObject<Game::GameObject>();
            // Positions are drawn uniformly from [0, 700) on both axes. Each object is 40 by 40
            // and hittable, so hover points over that area land on objects.
            object->x = place(random);
            object->y = place(random);
            object->width = 40.0f;
            object->height = 40.0f;
            object->hittable = true;
            screen->AddObject(object);
        }
    }
    // Tears down in reverse order: the screen with its objects first, then gGame, then the game,
    // and the memory manager reset last.
    ~Stage()
    {
        screen = Handle<Game::GameScreen>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        MemoryManager::ResetForTests();
    }

    // Copies the handles out, shuffles them with the stage's engine and writes them back into the
    // same slots, so the list keeps its count and contents in a new order.
    void Shuffle()
    {
        HandleArray& list = screen->objects;
        std::vector<Handle<>> order;
        for (int32_t i = 0; i < list.Count(); ++i)
            order.push_back(list.ItemAt(i));
        std::shuffle(order.begin(), order.end(), random);
        for (int32_t i = 0; i < list.Count(); ++i)
            list.ItemAt(i) = order[size_t(i)];
    }

    // The range is inclusive, 0 to Count() - 1, and the order comes from Game::CompareDrawOrder.
    void Sort() { screen->objects.Sort(0, screen->objects.Count() - 1, Game::CompareDrawOrder); }

    // Reads the (draw-order key, object id) pair of each object in the screen's current order.
    // std::sort on these pairs orders by key, then by id.
    std::vector<std::pair<float, int32_t>> Pairs() const
    {
        std::vector<std::pair<float, int32_t>> pairs;
        for (int32_t i = 0; i < screen->objects.Count(); ++i)
        {
            const Game::GameObject* object = screen->ObjectAt(i);
            pairs.emplace_back(object->DrawOrderKey(), object->objectId);
        }
        return pairs;
    }
};

// Per-iteration averages in microseconds. The ratio of the totals equals the ratio of those
// averages.
void Report(benchmark::State& state, double time, double base)
{
    const double n = double(state.iterations());
    state.counters["us_per_pass"] = time * 1e6 / n;
    state.counters["baseline_us_per_sort"] = base * 1e6 / n;
    state.counters["ratio_to_std_sort"] = time / base;
}

// Takes the pairs by value and times only the sort. Building the pairs with Pairs() happens
// outside the timed call, and the sorted copy is discarded.
double BaselineSort(std::vector<std::pair<float, int32_t>> pairs)
{
    return Seconds([&] {
        std::sort(pairs.begin(), pairs.end());
        benchmark::DoNotOptimize(pairs.data());
    });
}

void BM_UpdatePass(benchmark::State& state)
{
    Stage stage;
    double time = 0, base = 0;
    for (auto _ : state)
    {
        // One update pass with a fixed step of 0.017 over all objects.
        time += Seconds([&] { stage.screen->Update(0.017f); });
        base += BaselineSort(stage.Pairs());
    }
    Report(state, time, base);
}

void BM_HoverPass(benchmark::State& state)
{
    Stage stage;
    double time = 0, base = 0;
    int step = 0;
    for (auto _ : state)
    {
        // The hover point moves every iteration: x is step % 700 and y is step * 7 % 700. For
        // example, step 3 gives (3, 21) and step 100 gives (100, 0).
        const FloatPoint point(float(step % 700), float(step * 7 % 700));
        ++step;
        time += Seconds([&] { stage.screen->OnMouseHover(point); });
        base += BaselineSort(stage.Pairs());
    }
    Report(state, time, base);
}

void BM_DrawSortInOrder(benchmark::State& state)
{
    Stage stage;
    // Sorted once before the loop, so every timed sort, and the baseline pairs read from the same
    // list, start from input that is already in order.
    stage.Sort();
    double time = 0, base = 0;
    for (auto _ : state)
    {
        time += Seconds([&] { stage.Sort(); });
        base += BaselineSort(stage.Pairs());
    }
    Report(state, time, base);
}

void BM_DrawSortShuffled(benchmark::State& state)
{
    Stage stage;
    double time = 0, base = 0;
    for (auto _ : state)
    {
        // Shuffled outside the timing, so every timed sort starts from a fresh random order.
        stage.Shuffle();
        // Read after the shuffle and before the sort, so the pairs are already in shuffled order.
        // They are shuffled once more with the same engine, which leaves the baseline with random
        // input as well.
        auto pairs = stage.Pairs();
        time += Seconds([&] { stage.Sort(); });
        std::shuffle(pairs.begin(), pairs.end(), stage.random);
        base += BaselineSort(std::move(pairs));
    }
    Report(state, time, base);
}

BENCHMARK(BM_UpdatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSortInOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSortShuffled)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
