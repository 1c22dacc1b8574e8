// Particle objects: 200 emitters, each updated with dt 0.12 (three kit steps) and drawn, per frame
// (us per frame and device draws per frame), against the kit stepping and drawing the same number of
// emitters of the same file directly, in the same run on the recording device.
#include "engine/particles/Pyro.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/EditorRegistry.h"
#include "host/RecordingDevice.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroFormat.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
// Both passes use this count, so they draw the same number of emitters.
constexpr int kEmitters = 200;
// With the 0.05 cap on each kit step below, one frame splits into three steps: 0.05, 0.05 and
// 0.02.
constexpr float kFrame = 0.12f;

// Runs f once and returns the elapsed steady-clock time in seconds.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 40 particles a second of half a second's life: about 20 alive per emitter.
std::string Effect()
{
    // One effect named puff, with tracks 0, 1 and 2 held flat at 40, 0.5 and 30.
    const std::vector<uint8_t> bytes = pyrotest::Write(
        {"puff", "", "", 8, 0xFFFFFFFFu, {{0, pyrotest::Flat(40)}, {1, pyrotest::Flat(0.5f)}, {2, pyrotest::Flat(30)}}});
    return std::string(bytes.begin(), bytes.end());
}

void BM_ParticleObjects(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    // Written with forward slashes into the folder; the objects and the cache name it with
    // backslashes.
    folder.Put("data/particles/puff.pyro", Effect());
    host::RecordingDevice device;
    grSetDevice(&device);
    int window = 0;
    // If init fails, the benchmark is skipped before the cache, the registry or any objects are
    // created.
    if (grInit(1024, 768, 32, false, 0, &window) != 0)
    {
        state.SkipWithError("no recording device");
        return;
    }
    MemoryManager::ResetForTests();
    Game::EditorRegistry::Create();
    pyroInit();
    // Built on gPyroLibrary, so it must come after pyroInit.
    auto cache = std::make_unique<ParticleFileCache>(gPyroLibrary);
    gParticleFileCache = cache.get();
    auto queue = std::make_unique<RenderQueue>();

    std::vector<Handle<Game::ParticlesObject>> objects;
    for (int i = 0; i < kEmitters; ++i)
    {
        // Emitter i sits at x = i * 5, from 0 to 995 across the 1024-pixel width, and at y = 300;
        // the direct emitters use the same places.
        objects.push_back(CreateObject<Game::ParticlesObject>("data\\particles\\puff.pyro", nullptr, uint8_t{0}));
        objects.back()->offsetX = float(i * 5);
        objects.back()->offsetY = 300;
        objects.back()->Start(0.0f);
    }
    // The direct emitters are made from the same cached file the objects use; it is released again
    // during teardown.
    host::PyroFile* file = cache->Acquire(PoolString("data\\particles\\puff.pyro"));
    std::vector<std::unique_ptr<host::PyroEmitter>> direct;
    // One running clock per direct emitter; each grows by 0.12 a frame, so after ten iterations it
    // reads about 1.2.
    std::vector<float> clocks(kEmitters, 0.0f);
    for (int i = 0; i < kEmitters; ++i)
        direct.emplace_back(file->CreateEmitter("puff"));

    double game = 0, kit = 0;
    size_t gameDraws = 0, kitDraws = 0;
    for (auto _ : state)
    {
        device.ClearLog();
        game += Seconds(
            [&]
            {
                grBeginScene();
                for (auto& o : objects)
                    o->Update(kFrame);
                for (auto& o : objects)
                    o->DrawParticles(*queue);
                grEndScene(nullptr, nullptr);
            });
        // Assigned, not added up, so the counters report the draw count of the last iteration
        // only.
        gameDraws = device.draws.size();
        // Cleared between passes, so the kit count holds only the kit's own draws.
        device.ClearLog();
        kit += Seconds(
            [&]
            {
                grBeginScene();
                for (int i = 0; i < kEmitters; ++i)
                {
                    host::PyroEmitter& e = *direct[size_t(i)];
                    float remaining = kFrame;
                    // Splits the frame into steps of at most 0.05 seconds; each step prepares and
                    // moves the emitter at its current clock, then advances that clock.
                    while (remaining > 0.0f)
                    {
                        const float step = std::min(remaining, 0.05f);
                        e.Prepare(clocks[size_t(i)], step);
                        // Placed at (i * 5, 300), the same offsets the objects get.
                        e.Move(clocks[size_t(i)], step, float(i * 5), 300, 0, true);
                        clocks[size_t(i)] += step;
                        remaining -= step;
                    }
                }
                // Emitters with no live particles are skipped.
                for (auto& e : direct)
                    if (e->HasParticles())
                        e->Render();
                grEndScene(nullptr, nullptr);
            });
        kitDraws = device.draws.size();
    }
    const double n = double(state.iterations());
    state.counters["objects_us_per_frame"] = game * 1e6 / n;
    state.counters["kit_us_per_frame"] = kit * 1e6 / n;
    state.counters["ratio_objects_to_kit"] = game / kit;
    state.counters["object_draws_per_frame"] = double(gameDraws);
    state.counters["kit_draws_per_frame"] = double(kitDraws);

    // Direct emitters go before the file they were created from is released, objects before the
    // queue, and ReleaseUnused runs only once nothing holds the file; the global cache pointer is
    // cleared before the cache is destroyed.
    direct.clear();
    cache->Release(PoolString("data\\particles\\puff.pyro"));
    objects.clear();
    queue.reset();
    cache->ReleaseUnused();
    gParticleFileCache = nullptr;
    cache.reset();
    pyroDone();
    Game::EditorRegistry::Destroy();
    grDone(false);
    grSetDevice(nullptr);
    folder.Destroy();
    MemoryManager::ResetForTests();
}
BENCHMARK(BM_ParticleObjects)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
