// 10,000 game frames on the recording device with an empty current screen and a clock that moves
// 170 ms per frame, so every frame runs its ten steps and one drawing. Baseline: the device's begin,
// end and present alone in the same run. Reports microseconds and allocations per frame.
#include "game/app/GameFrame.h"

#include "core/MemoryManager.h"
#include "engine/app/Timer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "host/RecordingDevice.h"
#include "testkit/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int kFrames = 10000;

// The clock the game reads during this benchmark: Stage installs FakeClock as GameClockMs, so game
// time moves only when the loops add to gFakeNow, never with wall time.
int64_t gFakeNow = 0;
int64_t FakeClock()
{
    return gFakeNow;
}

// Runs f once and returns its wall time in seconds, read from the steady clock.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Owns the device, queue and game that the globals gRenderQueue, gGame and GameClockMs point at
// while the benchmark runs, so it must outlive every frame; the destructor undoes the setup in
// reverse order.
struct Stage
{
    host::RecordingDevice device;
    std::unique_ptr<RenderQueue> queue;
    Handle<Game::Game> game;

    Stage()
    {
        MemoryManager::ResetForTests();
        grResetServices();
        grSetDevice(&device);
        grInit(1024, 768, 32, false, 0, &device);
        queue = std::make_unique<RenderQueue>();
        gRenderQueue = queue.get();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        game->currentScreen = CreateObject<Game::GameScreen>();
        game->fade = -1.0f;
        game->requestedScreen = Game::NoScreenRequest;
        GameClockMs = FakeClock;
        gFakeNow = 1000;
        // Starting the last step at the current fake time makes the first frame see exactly the
        // 170 ms added before it: 1000 becomes 1170, a gap of 170.
        LastStepTime = gFakeNow;
        RedrawFlag = 0;
        QuitFlag = 0;
        // Reserving the logs here keeps their growth out of the timed frames.
        device.calls.reserve(4096);
        device.draws.reserve(4096);
    }
    ~Stage()
    {
        // The real clock goes back first, and the game handle is dropped before the queue and the
        // device it draws through.
        GameClockMs = appGetTimeMs;
        gGame = nullptr;
        game = Handle<Game::Game>();
        queue.reset();
        gRenderQueue = nullptr;
        grDone(false);
        grSetDevice(nullptr);
        MemoryManager::ResetForTests();
    }
};

void BM_TenThousandFrames(benchmark::State& state)
{
    Stage stage;
    // Warm up: the first frames size the queue's and the device's buffers.
    for (int i = 0; i < 10; ++i)
    {
        gFakeNow += 170;
        RunGameFrame();
        // Clearing the log after every frame keeps the recording device from holding thousands of
        // frames of calls.
        stage.device.ClearLog();
    }
    double frameTime = 0, baseTime = 0;
    long frameAllocations = 0, baseAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // Allocations are read before and after each loop, so each difference holds only that
        // loop's frames.
        long before = AllocationCount();
        frameTime += Seconds([&] {
            for (int i = 0; i < kFrames; ++i)
            {
                gFakeNow += 170;
                benchmark::DoNotOptimize(RunGameFrame());
                stage.device.ClearLog();
            }
        });
        frameAllocations += AllocationCount() - before;
        before = AllocationCount();
        baseTime += Seconds([&] {
            for (int i = 0; i < kFrames; ++i)
            {
                benchmark::DoNotOptimize(grBeginScene());
                grEndScene(nullptr, nullptr);
                stage.device.ClearLog();
            }
        });
        baseAllocations += AllocationCount() - before;
        // Both loops run kFrames per iteration, so one count n divides both; with three iterations
        // n is 30,000.
        frames += kFrames;
    }
    const double n = double(frames);
    // Total seconds times a million over the frame count gives microseconds per frame: 3 s over
    // 30,000 frames is 100.
    state.counters["us_per_frame"] = frameTime * 1e6 / n;
    state.counters["baseline_us_per_frame"] = baseTime * 1e6 / n;
    state.counters["ratio_frame_to_baseline"] = frameTime / baseTime;
    state.counters["allocations_per_frame"] = double(frameAllocations) / n;
    state.counters["baseline_allocations_per_frame"] = double(baseAllocations) / n;
}

BENCHMARK(BM_TenThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
