// One frame of a level (its step and its drawing) on the recording device with 500 decorations
// loaded from the level's file: a third of them animated, a tenth with their shadow objects.
// Microseconds and draw batches per frame, against the same level without them in the same run.
#include "game/ambience/DecorationObject.h"
#include "game/level/MapObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int32_t kDecorations = 500;

struct DecorationsFrame : testkit::LevelBench
{
    // The kinds: bushes with their shadows (still or swaying), animated flowers and a still barrel.
    void PrepareKinds()
    {
        const struct
        {
            const char* name;
            int32_t variant;
        } kinds[] = {{"Objects\\Decorations\\bush", 0},
                     {"Objects\\Decorations\\swaying_bush", 1},
                     {"Objects\\Decorations\\flowers", 100},
                     {"Objects\\Decorations\\stuff", 400}};
        for (const auto& k : kinds)
            Game::GetOrCreateEditor<Game::DecorationEditor>(PoolString(k.name))->variant = k.variant;
        PutFramedAnimation("data\\images\\objects\\decorations\\bushes\\bush_0", {1, 40.0f, 40.0f});
        PutFramedAnimation("data\\images\\objects\\decorations\\bushes\\bush_0_shadow",
                           {1, 50.0f, 12.0f, 0.0f, 30.0f});
        PutFramedAnimation("data\\images\\objects\\decorations\\bushes\\bush_1", {3, 40.0f, 40.0f});
        PutFramedAnimation("data\\images\\objects\\decorations\\bushes\\bush_1_shadow",
                           {1, 50.0f, 12.0f, 0.0f, 30.0f});
        PutFramedAnimation("data\\images\\objects\\decorations\\flowers\\flowers_0", {4, 24.0f, 24.0f});
        PutFramedAnimation("data\\images\\objects\\decorations\\vilagestuff\\stuff_0", {1, 30.0f, 30.0f});
    }

    // Loads the level of the number, with or without its decorations, and lets it run in.
    void Build(int32_t number, bool decorated)
    {
        testkit::LevelFileRecords records;
        if (decorated)
            for (int32_t i = 0; i < kDecorations; ++i)
            {
                // Every third animated, every tenth with a shadow.
                const bool animated = i % 3 == 1, shadowed = i % 10 == 0;
                const char* kind = shadowed   ? (animated ? "Objects\\Decorations\\swaying_bush"
                                                          : "Objects\\Decorations\\bush")
                                   : animated ? "Objects\\Decorations\\flowers"
                                              : "Objects\\Decorations\\stuff";
                // A grid of 25 columns and 20 rows: x runs from -150 to 1122 and y from 10 to 713.
                records.Place(kind, -150 + 53 * (i % 25), 10 + 37 * (i / 25));
            }
        folder.Put(testkit::LevelFileRecords::Path(number), records.Text(number));
        fileForgetListings();
        LoadLevel(number);
        // The level is stepped 60 times before measuring, so the first timed frame does no
        // start-up work.
        level->timeStopped = true;
        PutCounters();
        for (int32_t i = 0; i < 60; ++i)
            level->Update(kStep);
        queue->BeginFrame();
    }

    double Frame()
    {
        // The scene is begun and the draw log cleared before the clock starts. That keeps the
        // scene start out of the time and leaves only this frame's draws in device.draws.
        grBeginScene();
        device.ClearLog();
        const auto t = Clock::now();
        level->Update(kStep);
        level->Draw(*queue);
        queue->Flush();
        grCloseScene();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        batches = device.draws.size();
        return us;
    }

    // Counts the level's objects whose dynamic type is T or derives from it.
    template <class T> int32_t Count()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<T*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    size_t batches = 0;

    void Run(benchmark::State& state)
    {
        Open();
        PrepareBuildings();
        PrepareKinds();

        // The plain level first, as many frames as the decorated level gets.
        Build(5, false);
        std::vector<double> plainUs;
        size_t plainBatches = 0;
        // The plain level runs max_iterations frames, 200 here from Iterations(200), outside the
        // state loop. So both medians come from as many frames, and only the decorated frames
        // count as iterations.
        for (int64_t i = 0; i < int64_t(state.max_iterations); ++i)
        {
            plainUs.push_back(Frame());
            plainBatches = batches;
        }
        // All handles to level 5 are dropped before level 6 loads, so the decorated level's frames
        // run without the plain one still held.
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level->ReleaseObjectLinks();
        level = Handle<Game::Level>();

        Build(6, true);
        std::vector<double> decoratedUs;
        size_t decoratedBatches = 0;
        for (auto _ : state)
        {
            decoratedUs.push_back(Frame());
            decoratedBatches = batches;
        }
        std::sort(plainUs.begin(), plainUs.end());
        std::sort(decoratedUs.begin(), decoratedUs.end());
        // With 200 frames each median is the sorted value at index 100. This keeps a frame the
        // machine delayed from moving the result.
        const double plain = plainUs[plainUs.size() / 2], decorated = decoratedUs[decoratedUs.size() / 2];
        int32_t shadows = 0, animated = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* d = dynamic_cast<Game::DecorationObject*>(level->ObjectAt(i)))
            {
                // Shadows and animated images are counted in the loaded level, so the counters
                // report what the file actually produced.
                shadows += d->shadow.Get() != nullptr;
                animated += d->image.Get() != nullptr && d->image->resource->FrameCount() > 1;
            }
        state.counters["decorated_frame_us_median"] = decorated;
        state.counters["plain_frame_us_median"] = plain;
        state.counters["ratio_decorated_to_plain"] = decorated / plain;
        state.counters["decorated_draw_batches"] = double(decoratedBatches);
        state.counters["plain_draw_batches"] = double(plainBatches);
        state.counters["decorations"] = double(Count<Game::DecorationObject>());
        state.counters["animated"] = double(animated);
        state.counters["shadows"] = double(shadows);
        Close();
    }
};

void BM_DecorationsFrame(benchmark::State& state)
{
    DecorationsFrame frame;
    frame.Run(state);
}
// 200 iterations fix both frame counts, since the plain level reads max_iterations.
BENCHMARK(BM_DecorationsFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
