// Particles: an effect holding about 5,000 live particles, advanced one 1/60 s frame and drawn
// through the particle adaptors into the render batch on the recording device (ms per frame),
// against appending the same number of ready-made quads to the batch directly.
#include "engine/render/Graphics.h"
#include "engine/particles/Pyro.h"
#include "engine/render/RenderBatch.h"
#include "host/RecordingDevice.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroFormat.h"

#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include "testkit/ParticleFileWriter.h"

namespace
{

// A curve holding one key, whose v[1] is the value; v[0] is left as constructed.
host::PyroCurve Flat(float value)
{
    host::PyroCurve c;
    c.keys.resize(1);
    c.keys[0].v[1] = value;
    return c;
}

// A curve of two keys: v0 at the first, v1 at the second, whose v[0] is set to 1.
host::PyroCurve Line(float v0, float v1)
{
    host::PyroCurve c;
    c.keys.resize(2);
    c.keys[0].v[1] = v0;
    c.keys[1].v[0] = 1;
    c.keys[1].v[1] = v1;
    return c;
}

// 5,000 particles a second living one second: about 5,000 alive once running.
std::string WriteEffect()
{
    // A 16 × 16 image with every byte 0xFF, encoded to PNG through a callback that appends each
    // chunk to png; 64 is the row stride, 16 pixels × 4 bytes.
    std::vector<uint8_t> rgba(16 * 16 * 4, 0xFF), png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size)
        {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, 16, 16, 4, rgba.data(), 64);
    host::PyroFileData f;
    host::PyroShape shape;
    shape.id = 1;
    shape.frames.resize(1);
    shape.frames[0].data = png;
    // The shape's id 1 is what type.shapeId refers to below.
    f.shapes.push_back(shape);
    host::PyroParticleTypeData type;
    type.hasShape = true;
    type.shapeId = 1;
    type.curves[0] = Flat(5000);
    type.curves[1] = Flat(1);
    type.curves[2] = Flat(120);
    type.curves[3] = Line(4, 12);
    type.curves[7] = Line(1, 0);
    type.curves[8] = Flat(2);
    type.curves[9] = Flat(60);
    type.curves[11] = Flat(1.2f);
    type.curves[12] = Flat(0.2f);
    host::PyroEmitterData e;
    // CreateEmitter later asks for the emitter by this name.
    e.name = "burst";
    e.types.push_back(type);
    f.emitters.push_back(e);
    auto bytes = host::PyroWriteFile(f);
    // The process id keeps concurrent runs from writing the same file; the benchmark removes it
    // when done.
    std::string path =
        (std::filesystem::temp_directory_path() / ("particles_bench_" + std::to_string(::getpid()) + ".pyro"))
            .string();
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
    return path;
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ParticleFrame(benchmark::State& state)
{
    host::RecordingDevice device;
    grSetDevice(&device);
    int window = 0;
    if (grInit(1024, 768, 32, false, 0, &window) != 0)
    {
        state.SkipWithError("no recording device");
        return;
    }
    pyroInit();
    std::string path = WriteEffect();
    // Loaded only after pyroInit; its textures are created before an emitter is taken from it.
    host::PyroFile* file = gPyroLibrary->LoadPyroFile(path);
    file->CreateTextures();
    host::PyroEmitter* e = file->CreateEmitter("burst");
    float clock = 0;
    const float frame = 1.0f / 60.0f;
    // One step: Prepare and Move at the current clock over one 1/60 s frame, at position 512, 600,
    // then the clock moves on.
    auto advance = [&]
    {
        e->Prepare(clock, frame);
        e->Move(clock, frame, 512, 600, 0, true);
        clock += frame;
    };
    // 90 warm-up frames (1.5 s at 1/60 s) let the count of live particles settle before the
    // baseline is sized from it.
    while (clock < 1.5f)
        advance();

    // The baseline's quads: as many as the effect has, already in the batch's vertex form.
    const int quads = e->GetNumParticles();
    std::vector<sVertexXYZDST1> ready(size_t(quads) * 4);
    // Each vertex gets x = i % 1000 and y = i % 700; the low two bits of i give the texture
    // corner, so each group of four runs (0,0), (1,0), (0,1), (1,1).
    for (size_t i = 0; i < ready.size(); ++i)
        ready[i] = {float(i % 1000), float(i % 700), 0, 0x80FFFFFF, 0, float(i & 1), float((i >> 1) & 1)};
    // The baseline quads are appended with no texture page.
    const grDeviceTexture* page = nullptr;
    const BlendPreset preset = grMakePreset(4, 4, 1, 0x65);

    double engine = 0, baseline = 0;
    int live = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            [&]
            {
                advance();
                grBeginScene();
                e->Render();
                grEndScene(nullptr, nullptr);
            });
        live = e->GetNumParticles();
        baseline += Seconds(
            [&]
            {
                grBeginScene();
                // Appended in chunks of at most 512 quads: 5,000 quads give nine full chunks and
                // one of 392.
                for (int q = 0; q < quads; q += 512)
                {
                    int n = std::min(512, quads - q);
                    grBatch().Append28(ready.data() + size_t(q) * 4, n * 4, grPrimQuadList, n, preset, page,
                                       nullptr);
                }
                grEndScene(nullptr, nullptr);
            });
        // Clearing the log is kept out of the timed totals and out of the benchmark's own timer.
        state.PauseTiming();
        device.ClearLog();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = engine * 1e3 / n;
    state.counters["batch_only_ms"] = baseline * 1e3 / n;
    state.counters["ratio_particles_to_batch"] = engine / baseline;
    state.counters["live_particles"] = live;

    // The emitter goes before pyroDone, the particle system before the renderer, and the effect
    // file last.
    delete e;
    pyroDone();
    grDone(false);
    grSetDevice(nullptr);
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
