// The render queue on the recording device: 10,000 32 x 32 batched quads from one texture per
// frame, then 1,000 alternating between two textures. Baseline: copying the same vertices into a
// preallocated array in the same run. Counts the engine calls (device draws) and the allocations
// the queue makes per frame.
#include "game/presentation/RenderQueue.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"
#include "host/RecordingDevice.h"
#include "testkit/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>


namespace
{

// Runs f once and returns the elapsed steady-clock time in seconds.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Owns setup and teardown for one benchmark run. Because device is declared first, it is destroyed
// after queue, a and b.
struct Stage
{
    host::RecordingDevice device;
    std::unique_ptr<RenderQueue> queue;
    ImageRef a, b;

    // grSetDevice comes before grInit so the engine draws into the recording device; the global
    // queue pointer is set as soon as the queue exists.
    Stage()
    {
        MemoryManager::ResetForTests();
        grResetServices();
        grSetDevice(&device);
        grInit(1024, 768, 32, false, 0, &device);
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        // Two separate 256 x 256 render targets serve as the two textures.
        a = CreateRenderTargetImage(256, 256);
        b = CreateRenderTargetImage(256, 256);
    }
    // Images and queue are released before grDone, and the global pointer is cleared before the
    // device is unset.
    ~Stage()
    {
        a.Reset();
        b.Reset();
        queue.reset();
        gRenderQueue = nullptr;
        grDone(false);
        grSetDevice(nullptr);
    }
};

void Draw(Stage& s, int quads, bool alternate)
{
    const Color white{{255, 255, 255, 255}};
    for (int i = 0; i < quads; ++i)
    {
        // When alternating, odd quads use b and even quads use a, so every quad changes texture;
        // otherwise every quad uses a.
        ImageResource* image = alternate && (i & 1) ? s.b.Get() : s.a.Get();
        // A 32 x 24 grid of 32-pixel cells fills 1024 x 768: i = 1000 gives column 8 and row 31 %
        // 24 = 7, which is (256, 224).
        const float x = float(i % 32) * 32.0f, y = float(i / 32 % 24) * 32.0f;
        s.queue->DrawImageBatched(image, {x, y, 32, 32}, {0, 0, 0.125f, 0.125f}, white);
    }
}

void RunFrame(Stage& s, int quads, bool alternate)
{
    s.queue->BeginFrame();
    Draw(s, quads, alternate);
    s.queue->EndFrame();
    grEndScene(nullptr, nullptr);
}

// Writes two triangles of six vertices per quad into out, which must hold quads * 6 entries;
// DoNotOptimize keeps the writes from being removed.
void Baseline(std::vector<RenderVertex>& out, int quads)
{
    const Color white{{255, 255, 255, 255}};
    size_t k = 0;
    for (int i = 0; i < quads; ++i)
    {
        const float x = float(i % 32) * 32.0f, y = float(i / 32 % 24) * 32.0f;
        const RenderVertex q[6] = {{x, y, white, 0, 0},           {x + 32, y + 32, white, 0.125f, 0.125f},
                                   {x, y + 32, white, 0, 0.125f},  {x, y, white, 0, 0},
                                   {x + 32, y, white, 0.125f, 0}, {x + 32, y + 32, white, 0.125f, 0.125f}};
        for (const RenderVertex& v : q)
            out[k++] = v;
    }
    benchmark::DoNotOptimize(out.data());
}

void Frames(benchmark::State& state, int quads, bool alternate)
{
    Stage stage;
    std::vector<RenderVertex> copy(size_t(quads) * 6);
    double queueTime = 0, baseTime = 0;
    long allocations = 0, queueAllocations = 0;
    size_t draws = 0;
    for (auto _ : state)
    {
        stage.device.ClearLog();
        // The allocation count covers the whole timed frame, including grEndScene.
        const long before = AllocationCount();
        queueTime += Seconds([&] { RunFrame(stage, quads, alternate); });
        allocations += AllocationCount() - before;
        draws += stage.device.draws.size();
        const long closed = AllocationCount();
        // Untimed pass: the same draws followed by a Flush, with no BeginFrame or scene, so only
        // the queue's own allocations are counted.
        Draw(stage, quads, alternate); // no scene: only the queue works
        stage.queue->Flush();
        queueAllocations += AllocationCount() - closed;
        baseTime += Seconds([&] { Baseline(copy, quads); });
    }
    const double n = double(state.iterations());
    // Per-quad time is the total seconds * 1e9 / iterations / quads: 0.02 s over 10 iterations of
    // 10,000 quads gives 200 ns.
    state.counters["queue_ns_per_quad"] = queueTime * 1e9 / n / quads;
    state.counters["baseline_ns_per_quad"] = baseTime * 1e9 / n / quads;
    state.counters["ratio_queue_to_baseline"] = queueTime / baseTime;
    state.counters["engine_draws_per_frame"] = double(draws) / n;
    state.counters["allocations_per_frame"] = double(allocations) / n;
    state.counters["queue_allocations_per_frame"] = double(queueAllocations) / n;
}

// Many quads from one texture.
void BM_OneTexture(benchmark::State& state)
{
    Frames(state, 10000, false);
}
// Fewer quads, with a texture switch on every one.
void BM_TwoTexturesAlternating(benchmark::State& state)
{
    Frames(state, 1000, true);
}

BENCHMARK(BM_OneTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoTexturesAlternating)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
