// The start screen preloading 40 pictures of 1024 x 768 over its five seconds on the recording
// device, its steps paced at 17 ms as the game's frames come: the worst step (wall clock and the
// main thread's own time), against loading one such picture alone, interleaved in the same run.
// Reports whether a step passes 17 ms.
#include "game/screens/StartScreen.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/texture/TextureRegistry.h"
#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "host/RecordingDevice.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/ImageWriters.h"
#include "testkit/ScreenFixture.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace
{
constexpr int kPictures = 40;

std::string Picture()
{
    std::vector<uint8_t> rows(size_t(1024) * 768 * 4);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t((i * 7) ^ (i >> 11));
    const std::vector<uint8_t> png = imgtest::writePng({1024, 768, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
    return std::string(png.begin(), png.end());
}

// The calling thread's own processor time: what the step costs the frame, without the time the
// busy machine gives to others.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Seconds(const std::chrono::steady_clock::time_point& from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_StartScreenPreload(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    const std::string picture = Picture();
    for (int n = 0; n < kPictures; ++n)
    {
        char name[64];
        std::snprintf(name, sizeof name, "data/images/objects_%02d.png", n);
        folder.Put(name, picture);
    }
    folder.Put("data/images/alone.png", picture);
    fileForgetListings();
    MemoryManager::ResetForTests();
    host::RecordingDevice device;
    // The loading is measured, not the recording: the device keeps no copy of each upload.
    device.keepUploadCopies = false;
    grResetServices();
    grSetDevice(&device);
    grInit(1024, 768, 32, false, 0, &device);
    auto queue = std::make_unique<RenderQueue>();
    gRenderQueue = queue.get();
    testkit::PutTitleScreenAnimations();

    double worstStep = 0, worstStepCpu = 0, decode = 0, create = 0;
    std::vector<double> loadStepsCpu;
    int64_t runs = 0;
    for (auto _ : state)
    {
        Handle<Game::Game> game = CreateObject<Game::Game>();
        gGame = game.Get();
        {
            auto from = std::chrono::steady_clock::now();
            Handle<Game::StartScreen> screen = CreateStartScreen();
            create = std::max(create, Seconds(from));
            // Five seconds of steps and one more to finish, each in its own 17 ms.
            auto next = std::chrono::steady_clock::now();
            for (int i = 0; i < 296; ++i)
            {
                next += std::chrono::microseconds(17000);
                from = std::chrono::steady_clock::now();
                const double cpu = ThreadSeconds();
                const int32_t before = gGame->preloadedImages.Count();
                screen->Update(0.017f);
                worstStep = std::max(worstStep, Seconds(from));
                worstStepCpu = std::max(worstStepCpu, ThreadSeconds() - cpu);
                if (gGame->preloadedImages.Count() != before)
                    loadStepsCpu.push_back(ThreadSeconds() - cpu);
                device.ClearLog();
                std::this_thread::sleep_until(next);
            }
            if (gGame->preloadedImages.Count() != kPictures)
                state.SkipWithError("not every picture was preloaded");
            // In the order of the files.
            for (int n = 0; n < gGame->preloadedImages.Count(); ++n)
            {
                char name[64];
                std::snprintf(name, sizeof name, "data\\images\\objects_%02d.png", n);
                if (gGame->preloadedImages.At(n).Get() != GetImage(PoolString(name)).Get())
                    state.SkipWithError("the pictures were preloaded out of order");
            }
        }
        gGame = nullptr;
        game = Handle<Game::Game>();
        ClearImageTable();
        grReleaseAllTextures();
        const auto from = std::chrono::steady_clock::now();
        // The same road as a preloaded picture: the named image, loaded and decoded.
        if (!GetImage(PoolString("data\\images\\alone.png")).Get())
            state.SkipWithError("the picture does not decode");
        decode += Seconds(from);
        ClearImageTable();
        grReleaseAllTextures();
        ++runs;
    }
    state.counters["worst_step_ms"] = worstStep * 1e3;
    state.counters["worst_step_main_thread_cpu_ms"] = worstStepCpu * 1e3;
    if (!loadStepsCpu.empty())
    {
        std::sort(loadStepsCpu.begin(), loadStepsCpu.end());
        state.counters["loading_step_main_thread_cpu_ms_median"] = loadStepsCpu[loadStepsCpu.size() / 2] * 1e3;
    }
    state.counters["create_screen_ms"] = create * 1e3;
    state.counters["decode_one_ms"] = decode * 1e3 / double(runs);
    state.counters["ratio_worst_step_to_decode"] = worstStep / (decode / double(runs));
    state.counters["step_over_17ms"] = worstStep > 0.017 ? 1 : 0;

    ClearAnimationTable();
    queue.reset();
    gRenderQueue = nullptr;
    grDone(false);
    grSetDevice(nullptr);
    MemoryManager::ResetForTests();
    folder.Destroy();
}

BENCHMARK(BM_StartScreenPreload)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

BENCHMARK_MAIN();
