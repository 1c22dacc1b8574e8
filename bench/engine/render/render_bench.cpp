// The renderer's frame bracket and sprite blits, on the recording device and on OpenGL (software
// rasteriser without a display when SDL_VIDEODRIVER is unset). Baseline: the same device fed
// directly, without the renderer — the same clears and presents for the empty frame, the same
// vertices and draw calls for the blits — so the ratio is the renderer's own overhead.
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderSprite.h"
#include "host/RecordingDevice.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// Blits per frame; the per-blit counters divide by this.
constexpr int kBlits = 20000;
// Blit i uses page (i / kRun) % kPages, so blits 0–49 use page 0, 50–99 page 1, and 200–249 page 0
// again.
constexpr int kPages = 4;
constexpr int kRun = 50; // consecutive blits from one page, as a depth-sorted scene gives

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 32 × 32 sprite of one frame and one piece, always drawn from the texel square 64 to 96 of the
// page it was given; LoadForDrawing has nothing to do.
class PageSprite : public grDrawableSprite
{
public:
    explicit PageSprite(const grDeviceTexture* page) : page(page) {}
    void LoadForDrawing() override {}
    int Width() const override { return 32; }
    int Height() const override { return 32; }
    int FrameCount() const override { return 1; }
    int Period() const override { return 0; }
    int PieceCount(int) const override { return 1; }
    grSpritePiece Piece(int, int) const override
    {
        grSpritePiece p;
        p.tx0 = p.ty0 = 64;
        p.tx1 = p.ty1 = 96;
        p.texture = page;
        return p;
    }

private:
    const grDeviceTexture* page;
};

// One initialised renderer on the chosen device.
struct Stage
{
    // Set only on the recording path; Tidy and the draw-call count depend on it.
    std::unique_ptr<host::RecordingDevice> recording;
    SDL_Window* window = nullptr;
    // One 512 × 512 texture per page, created in the constructor and released in the destructor.
    grDeviceTexture pages[kPages];
    // Each sprite points into pages, a member of the same Stage, so the pointers stay valid for
    // the Stage's life.
    std::vector<PageSprite> sprites;

    explicit Stage(bool gl)
    {
        void* hwnd = nullptr;
        if (gl)
        {
            // The last argument 0 leaves an already set SDL_VIDEODRIVER in place; the offscreen
            // driver is chosen only when it is unset.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            hwnd = window;
            grSetDevice(nullptr);
        }
        else
        {
            recording = std::make_unique<host::RecordingDevice>();
            grSetDevice(recording.get());
            hwnd = recording.get();
        }
        // ok needs a non-null handle and grInit returning 0; on failure the pages get a device
        // object of 0.
        ok = hwnd && grInit(1024, 768, 32, false, 0, hwnd) == 0;
        for (auto& page : pages)
            page = {ok ? grGetDevice()->CreateTexture(512, 512, host::gpufmt::A8R8G8B8, false) : 0, 512, 512};
        for (auto& page : pages)
            sprites.emplace_back(&page);
    }

    ~Stage()
    {
        // Textures are released before grDone, while the device is still current; a page whose
        // object is 0 is skipped.
        for (auto& page : pages)
        {
            if (grGetDevice() && page.deviceObject)
                grGetDevice()->ReleaseTexture(page.deviceObject);
        }
        grDone(false);
        // The recording device, owned by the unique_ptr, is destroyed after this body, once the
        // renderer no longer points at it.
        grSetDevice(nullptr);
        if (window)
            SDL_DestroyWindow(window);
    }

    void Tidy()
    {
        if (recording)
            recording->ClearLog(); // the log would otherwise grow with every frame
    }

    bool ok = false;
};

void EmptyFrame(benchmark::State& state, bool gl)
{
    Stage stage(gl);
    if (!stage.ok)
    {
        state.SkipWithError("no device");
        return;
    }
    host::GpuDevice* dev = grGetDevice();
    // The back buffer size is read once, outside the timed loop, and reused for every baseline
    // viewport.
    int bw = 0, bh = 0;
    grGetBackBufferSize(&bw, &bh);
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            []
            {
                grBeginScene();
                grEndScene(nullptr, nullptr);
            });
        baseline += Seconds(
            [&]
            {
                dev->BeginScene();
                dev->SetViewport({0, 0, bw, bh, 0.0f, 1.0f});
                // Clears colour to opaque black and depth to 1.
                dev->Clear(host::gpu::ClearTarget | host::gpu::ClearZ, 0xFF000000u, 1.0f);
                dev->EndScene();
                dev->Present();
            });
        // Tidy runs outside both timed lambdas.
        stage.Tidy();
    }
    const double n = double(state.iterations());
    state.counters["engine_us_per_frame"] = engine * 1e6 / n;
    state.counters["baseline_us_per_frame"] = baseline * 1e6 / n;
    state.counters["ratio_engine_to_baseline"] = engine / baseline;
}

// The same quads written straight into a vertex buffer of the device, one indexed draw per run.
struct DirectFeed
{
    host::GpuDevice* dev;
    host::GpuBuffer vb = 0, ib = 0;
    int drawCalls = 0;

    explicit DirectFeed(host::GpuDevice* d) : dev(d)
    {
        // Room for 2048 vertices of 36 bytes each.
        vb = dev->CreateVertexBuffer(2048 * 36);
        // 512 quads × 6 indices × 2 bytes = 6,144 bytes, filled once here.
        ib = dev->CreateIndexBuffer(512 * 12);
        auto* idx = static_cast<uint16_t*>(dev->LockBuffer(ib, 0, 512 * 12, host::gpu::LockDiscard));
        for (int k = 0; k < 512; ++k)
        {
            // Quad k becomes two triangles: for k = 1 the indices are 4, 5, 6 and 6, 5, 7. The
            // same indices serve every run because each draw passes next as its first vertex.
            const uint16_t q[6] = {uint16_t(4 * k),     uint16_t(4 * k + 1), uint16_t(4 * k + 2),
                                   uint16_t(4 * k + 2), uint16_t(4 * k + 1), uint16_t(4 * k + 3)};
            std::copy(q, q + 6, idx + 6 * k);
        }
        dev->UnlockBuffer(ib);
    }
    ~DirectFeed()
    {
        dev->ReleaseBuffer(vb);
        dev->ReleaseBuffer(ib);
    }

    // Stream, format and indices are set once per frame; each run then locks 4 × kRun = 200
    // vertices at next, writes them, binds its page and issues one indexed draw, so a frame makes
    // kBlits / kRun = 400 draws.
    void Frame(const grDeviceTexture* pages)
    {
        dev->BeginScene();
        dev->SetVertexFormat(host::gpu::FormatXyzDst2);
        dev->SetStreamSource(vb, 36);
        dev->SetIndices(ib);
        drawCalls = 0;
        int next = 0;
        for (int run = 0; run < kBlits / kRun; ++run)
        {
            // Wraps before a run would reach the end of the 2048-vertex buffer: runs start at 0,
            // 200, …, 1800, then 2000 + 200 ≥ 2048 sends the next run back to 0.
            if (next + 4 * kRun >= 2048)
                next = 0;
            // Offset and length are in bytes, 36 per vertex.
            auto* v = static_cast<sVertexXYZDST2*>(dev->LockBuffer(vb, next * 36, 4 * kRun * 36, 0));
            for (int i = 0; i < kRun; ++i)
            {
                // run * kRun + i is the blit index, so the positions match the renderer's i % 990
                // and i % 730.
                float x = float((run * kRun + i) % 990), y = float((run * kRun + i) % 730);
                for (int c = 0; c < 4; ++c)
                {
                    float cx = x + (c & 1 ? 32.0f : 0.0f), cy = y + (c & 2 ? 32.0f : 0.0f);
                    // The texture coordinates (64 or 96) / 512 = 0.125 or 0.1875 cover the same
                    // texel square as PageSprite::Piece.
                    v[4 * i + c] = {cx,
                                    cy,
                                    0,
                                    0xFFFFFFFFu,
                                    0,
                                    (64 + (c & 1 ? 32 : 0)) / 512.0f,
                                    (64 + (c & 2 ? 32 : 0)) / 512.0f,
                                    0,
                                    0};
                }
            }
            dev->UnlockBuffer(vb);
            // Page run % kPages, the same page the renderer's blits use for the same run.
            dev->SetTexture(0, pages[run % kPages].deviceObject);
            // 2 × kRun triangles over 4 × kRun vertices starting at next.
            dev->DrawIndexedPrimitive(host::gpu::PrimTriangleList, next, 0, 4 * kRun, 0, 2 * kRun);
            ++drawCalls;
            next += 4 * kRun;
        }
        dev->EndScene();
    }
};

void SpriteBlits(benchmark::State& state, bool gl)
{
    Stage stage(gl);
    if (!stage.ok)
    {
        state.SkipWithError("no device");
        return;
    }
    // One preset shared by every blit.
    const BlendPreset preset(4, 4, 1, 0x65);
    auto blits = [&]
    {
        for (int i = 0; i < kBlits; ++i)
        {
            PageSprite& s = stage.sprites[size_t((i / kRun) % kPages)];
            grDrawSprite(preset, float(i % 990), float(i % 730), 32, 32, &s, 0, 0, 32, 32, 0xFFFFFFFFu, 0);
        }
    };
    // Draw calls per frame, counted once on a recording device (the renderer makes the same
    // calls whatever device is below it).
    double callsPerFrame = 0;
    // Counted on the recording device only: the log is cleared after grBeginScene, so draws holds
    // just this frame's blits.
    if (stage.recording)
    {
        grBeginScene();
        stage.recording->ClearLog();
        blits();
        grCloseScene();
        callsPerFrame = double(stage.recording->draws.size());
    }

    // Constructed after stage, so it is destroyed first and its buffers are released while the
    // device is still set.
    DirectFeed feed(grGetDevice());
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            [&]
            {
                grBeginScene();
                blits();
                grCloseScene();
            });
        stage.Tidy();
        baseline += Seconds([&] { feed.Frame(stage.pages); });
        stage.Tidy();
        // On OpenGL each iteration presents after both paths, outside the timed lambdas.
        if (gl)
        {
            // both paths end with the pixels on the window, so neither leaves queued work behind
            grGetDevice()->Present();
        }
    }
    const double n = double(state.iterations());
    // With 100 iterations the engine total is divided over 2,000,000 blits.
    state.counters["engine_us_per_blit"] = engine * 1e6 / (n * kBlits);
    state.counters["baseline_us_per_blit"] = baseline * 1e6 / (n * kBlits);
    state.counters["ratio_engine_to_baseline"] = engine / baseline;
    if (callsPerFrame > 0)
        state.counters["draw_calls_per_frame"] = callsPerFrame;
    // Taken from the last frame: 400 with these constants.
    state.counters["baseline_draw_calls_per_frame"] = feed.drawCalls;
}

void BM_EmptyFrameRecording(benchmark::State& state)
{
    EmptyFrame(state, false);
}
void BM_EmptyFrameOpenGl(benchmark::State& state)
{
    EmptyFrame(state, true);
}
void BM_SpriteBlitsRecording(benchmark::State& state)
{
    SpriteBlits(state, false);
}
void BM_SpriteBlitsOpenGl(benchmark::State& state)
{
    SpriteBlits(state, true);
}

} // namespace

// The two empty-frame tests report in the library's default time unit, the blit tests in
// milliseconds.
BENCHMARK(BM_EmptyFrameRecording);
BENCHMARK(BM_EmptyFrameOpenGl);
BENCHMARK(BM_SpriteBlitsRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteBlitsOpenGl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
