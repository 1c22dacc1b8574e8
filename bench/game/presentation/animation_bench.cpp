// 2,000 animated objects with 4-part frames on one sheet, advanced and drawn each frame through
// the render queue on the recording device, against as many bare batched quads (8,000) drawn in
// the same run: microseconds and engine draws per frame.
#include "game/presentation/Animation.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "host/RecordingDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{

// Runs f once and returns the elapsed steady-clock time in seconds; each benchmark adds these
// spans over all iterations and divides by the iteration count at the end.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AnimatedObjects(benchmark::State& state)
{
    constexpr int kObjects = 2000;
    // Setup order: memory and render services are reset, the recording device is set before grInit
    // so the engine draws into it, and the global queue pointer is set last; teardown at the end
    // undoes these in reverse.
    MemoryManager::ResetForTests();
    grResetServices();
    host::RecordingDevice device;
    grSetDevice(&device);
    grInit(1024, 768, 32, false, 0, &device);
    auto queue = std::make_unique<RenderQueue>();
    gRenderQueue = queue.get();
    {
        // Four frames of four parts, all on one sheet (a render target stands in for its image).
        auto* resource = new AnimationResource(PoolString("bench"));
        for (int f = 0; f < 4; ++f)
        {
            // Append returns a pointer to the new, empty frame, which the inner loop then fills
            // with four parts.
            AnimationFrame* frame = resource->frames.Append(AnimationFrame());
            for (int p = 0; p < 4; ++p)
            {
                AnimationPart part;
                part.x = float(p * 8);
                part.width = part.height = 8.0f;
                // Each part takes one eighth of the sheet in both directions: part p of frame f
                // starts at u = p * 0.125, v = f * 0.125, so frame 2, part 3 reads (0.375, 0.25).
                part.texture = {float(p) * 0.125f, float(f) * 0.125f, 0.125f, 0.125f};
                frame->Append(part);
            }
        }
        ImageRef sheet = CreateRenderTargetImage(256, 256);
        resource->sheets.At(0) = ImageTableRef(sheet.Get());
        resource->converted.At(0) = 1;
        // Registered under the same pooled name that CreateNamedAnimation looks up below.
        AnimationTable.Insert(PoolString("bench"), resource);

        std::vector<Handle<Game::Animation>> objects;
        for (int i = 0; i < kObjects; ++i)
        {
            objects.push_back(CreateNamedAnimation(PoolString("bench")));
            // Staggers the start times over seven values from 0 to 0.18 seconds, so the objects
            // are not all on the same frame.
            objects.back()->elapsed = float(i % 7) * 0.03f;
        }
        const Color white{{255, 255, 255, 255}};
        double animTime = 0, quadTime = 0;
        size_t draws = 0;
        for (auto _ : state)
        {
            // The log is cleared here and read right after the animated pass, so the draw count
            // covers only that pass and never the quad pass.
            device.ClearLog();
            animTime += Seconds(
                [&]
                {
                    queue->BeginFrame();
                    for (int i = 0; i < kObjects; ++i)
                    {
                        objects[size_t(i)]->Advance(0.017f);
                        // A 30 x 24 grid of 32-pixel cells holds 720 places, so the 2,000 objects
                        // wrap around: i = 750 gives column 0, row 25 % 24 = 1.
                        objects[size_t(i)]->Draw(*queue, {float(i % 30) * 32.0f, float(i / 30 % 24) * 32.0f}, white);
                    }
                    queue->EndFrame();
                    grEndScene(nullptr, nullptr);
                });
            draws += device.draws.size();
            quadTime += Seconds(
                [&]
                {
                    queue->BeginFrame();
                    // Four quads per object, each 8 x 8 with the same sheet rectangle as part 0 of
                    // frame 0, on a 120 x 96 grid of 8-pixel cells that fills 960 x 768.
                    for (int i = 0; i < kObjects * 4; ++i)
                        queue->DrawImageBatched(sheet.Get(), {float(i % 120) * 8.0f, float(i / 120 % 96) * 8.0f, 8, 8},
                                                {0, 0, 0.125f, 0.125f}, white);
                    queue->EndFrame();
                    grEndScene(nullptr, nullptr);
                });
        }
        // Every counter is averaged over the iterations, except the ratio, where the count cancels
        // out.
        const double n = double(state.iterations());
        state.counters["animated_us_per_frame"] = animTime * 1e6 / n;
        state.counters["quads_us_per_frame"] = quadTime * 1e6 / n;
        state.counters["ratio_animated_to_quads"] = animTime / quadTime;
        state.counters["engine_draws_per_frame"] = double(draws) / n;
        // Handles are dropped before the tables are emptied, and all of this happens inside the
        // block, so the sheet reference is gone before the queue and the engine are shut down.
        objects.clear();
        ClearAnimationTable();
        ClearImageTable();
    }
    queue.reset();
    gRenderQueue = nullptr;
    grDone(false);
    grSetDevice(nullptr);
}

BENCHMARK(BM_AnimatedObjects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
