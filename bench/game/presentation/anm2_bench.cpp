// An .anm2 tree of 300 picture nodes evaluated and drawn per frame through the engine on the
// recording device (us per frame), against the same tree drawn again at an unchanged time, where
// every node keeps its last results (the baseline, in the same run).
#include "game/presentation/Anm2Player.h"

#include "core/MemoryManager.h"
#include "engine/files/DiskPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureRegistry.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/RenderQueue.h"
#include "host/RecordingDevice.h"
#include "testkit/Anm2Writer.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/ImageWriters.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
// Runs f once and returns the elapsed steady-clock time in seconds; moving and still accumulate
// these spans.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Only time and value are set; every other field of the key keeps its default.
Anm2KeySpec Key(float time, float value)
{
    Anm2KeySpec k;
    k.time = time;
    k.value = value;
    return k;
}

// A picture node moving and turning over four seconds, with a cubic alpha.
Anm2Writer Node(int i)
{
    // A key at time 0 whose first three colour channels are set to 255.
    Anm2KeySpec white = Key(0, 0);
    white.colour[0] = white.colour[1] = white.colour[2] = 255;
    // The last key of the alpha track, at four seconds; this is the track the overview calls the
    // cubic alpha.
    Anm2KeySpec fade = Key(4, 0.5f);
    fade.mode = 2;
    Anm2Writer w;
    // Keys per track are derived from i: for i = 45, the first track goes from 50 to 90, the
    // second from 20 up to 35 at two seconds and back to 20, and the seventh from 0 to 3.14.
    w.Text(12, "p.png")
        .End({{Key(0, float(i % 20) * 10), Key(4, float(i % 20) * 10 + 40)},
              {Key(0, float(i / 20) * 10), Key(2, float(i / 20) * 10 + 15), Key(4, float(i / 20) * 10)},
              {Key(0, 16)},
              {Key(0, 16)},
              {Key(0, 1), Key(4, 1.5f)},
              {},
              {Key(0, 0), Key(4, 3.14f)},
              {Key(0, 1), fade},
              {white}});
    return w;
}

void BM_Anm2Tree(benchmark::State& state)
{
    // The folder is created before anything else and destroyed last, because both files written
    // below live in it for the whole run.
    EngineFolder folder;
    folder.Create();
    MemoryManager::ResetForTests();
    grResetServices();
    host::RecordingDevice device;
    grSetDevice(&device);
    grInit(1024, 768, 32, false, 0, &device);
    auto queue = std::make_unique<RenderQueue>();
    {
        // A 16 x 16 RGBA picture in which every byte is 200.
        const std::vector<uint8_t> png =
            imgtest::writePng({16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, std::vector<uint8_t>(16 * 16 * 4, 200), {}});
        folder.Put("p.png", std::string(png.begin(), png.end()));
        std::vector<Anm2Writer> children;
        // 299 children under one root make the 300 nodes being measured.
        for (int i = 0; i < 299; ++i)
            children.push_back(Node(i));
        Anm2Writer root;
        // The root only places its children: drawn (alpha and scale keys) without a picture.
        root.End({{}, {}, {}, {}, {Key(0, 1)}, {}, {}, {Key(0, 1)}}, children);
        folder.Put("tree.anm2", root.bytes);
        fileForgetListings();
        Anm2PlayerRef player(new Anm2Player("tree.anm2", 1));
        // Checks both the child count and that the first child got a sprite from p.png, so a tree
        // that loads without its picture is also reported.
        if (player->root->children.Count() != 299 || !player->root->children[0]->sprite)
            state.SkipWithError("the tree or its picture did not load");

        float t = 0.0f;
        double moving = 0, still = 0;
        size_t draws = 0;
        for (auto _ : state)
        {
            device.ClearLog();
            // t steps by 0.017 and wraps to 0 once it reaches 4, the last key time: after about
            // 236 steps it passes 4.0, and the next iteration starts again at 0.
            t = t >= 4.0f ? 0.0f : t + 0.017f;
            moving += Seconds(
                [&]
                {
                    queue->BeginFrame();
                    player->Draw(*queue, 512, 384, -1, t);
                    queue->EndFrame();
                    grEndScene(nullptr, nullptr);
                });
            // Read before the second pass, so the count covers only the evaluated draw.
            draws += device.draws.size();
            still += Seconds(
                [&]
                {
                    queue->BeginFrame();
                    // Same arguments and the same t as the first pass of this iteration.
                    player->Draw(*queue, 512, 384, -1, t);
                    queue->EndFrame();
                    grEndScene(nullptr, nullptr);
                });
        }
        // Draws are averaged per iteration, like the timings below.
        state.counters["engine_draws_per_frame"] = double(draws) / double(state.iterations());
        const double n = double(state.iterations());
        state.counters["evaluated_us_per_frame"] = moving * 1e6 / n;
        state.counters["unchanged_us_per_frame"] = still * 1e6 / n;
        state.counters["ratio_evaluated_to_unchanged"] = moving / still;
    }
    // Teardown runs in reverse of setup: sprites, queue and textures go before grDone, the device
    // is unset after it, and the folder holding the files is removed last.
    sprDeleteAll();
    queue.reset();
    grReleaseAllTextures();
    grDone(false);
    grSetDevice(nullptr);
    folder.Destroy();
}

BENCHMARK(BM_Anm2Tree)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
