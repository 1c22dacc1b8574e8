// Atlas packing: 5,000 random rectangles of 8 to 200 pixels packed into 512-pixel pages with a
// one-pixel border, against the plain cell-by-cell first-fit scan of the same cells (which must
// use as many pages) and a plain shelf packer on the same rectangles (ms and pages used by each). Upload: a 510 x 510 piece with its border written into a page on the OpenGL device,
// against copying the same bytes in memory (MB/s of each).
#include "engine/texture/AtlasPack.h"
#include "engine/render/Graphics.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"
#include "host/GpuDevice.h"
#include "host/RecordingDevice.h"
#include "testkit/AtlasReference.h"

#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <cstdint>
#include <vector>

namespace
{

constexpr int kRects = 5000;
constexpr int kPage = 512;

const grPixelFormat kFormat{21, {8, 8, 8, 8}, {16, 8, 0, 24}, 4};

std::vector<grRect> Rects()
{
    std::vector<grRect> out;
    uint32_t seed = 4711;
    auto next = [&]
    {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 193) + 8;
    };
    for (int i = 0; i < kRects; ++i)
    {
        int w = next(), h = next();
        out.push_back({0, 0, w, h});
    }
    return out;
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Shelves left to right, a new shelf under the tallest of the row, a new page when full.
int ShelfPack(const std::vector<grRect>& rects)
{
    int pages = 1, x = 0, y = 0, shelf = 0;
    for (const grRect& r : rects)
    {
        int w = r.x1 - r.x0 + 2, h = r.y1 - r.y0 + 2;
        if (x + w > kPage)
        {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > kPage)
        {
            ++pages;
            x = y = shelf = 0;
        }
        x += w;
        shelf = std::max(shelf, h);
    }
    return pages;
}

// The same first fit over the same 8 x 8 cells with the plain cell-by-cell scan: pages in order,
// a new page when none has room (pages used).
int PlainPack(const std::vector<grRect>& rects)
{
    std::vector<std::unique_ptr<gTextureSlotMap>> pages;
    for (const grRect& r : rects)
    {
        grRect need{0, 0, r.x1 - r.x0 + 2, r.y1 - r.y0 + 2};
        bool placed = false;
        for (auto& page : pages)
        {
            grRect at = need;
            if (atlasref::PlainFind(*page, at))
            {
                page->Occupy(at);
                placed = true;
                break;
            }
        }
        if (!placed)
        {
            pages.push_back(std::make_unique<gTextureSlotMap>());
            pages.back()->Create(kPage, kPage);
            grRect at = need;
            atlasref::PlainFind(*pages.back(), at);
            pages.back()->Occupy(at);
        }
    }
    return int(pages.size());
}

void BM_AtlasPack(benchmark::State& state)
{
    // Pages live on the recording device: the packing, not the driver, is measured.
    host::RecordingDevice device;
    grSetDevice(&device);
    int window = 0;
    if (grInit(1024, 768, 32, false, 0, &window) != 0 || grGetTexturePageSize() != kPage)
    {
        state.SkipWithError("no recording device");
        return;
    }
    const std::vector<grRect> rects = Rects();
    double engine = 0, baseline = 0, plain = 0;
    int pages = 0, shelfPages = 0, plainPages = 0;
    for (auto _ : state)
    {
        CSpriteFrames frames;
        engine += Seconds(
            [&]
            {
                for (const grRect& r : rects)
                    grAddAtlasPieces(frames, 0, -1, &kFormat, r, 1, 1, true);
            });
        pages = grTextureCount();
        baseline += Seconds([&] { shelfPages = ShelfPack(rects); });
        plain += Seconds([&] { plainPages = PlainPack(rects); });
        state.PauseTiming();
        for (CSpriteFrame& f : frames)
            for (CSpritePiece& p : f.pieces)
                grReleasePiece(p);
        grReleaseAllTextures();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["atlas_ms"] = engine * 1e3 / n;
    state.counters["shelf_ms"] = baseline * 1e3 / n;
    state.counters["ratio_atlas_to_shelf"] = engine / baseline;
    state.counters["plain_ms"] = plain * 1e3 / n;
    state.counters["ratio_plain_to_atlas"] = plain / engine;
    state.counters["plain_pages"] = plainPages;
    state.counters["atlas_pages"] = pages;
    state.counters["shelf_pages"] = shelfPages;
    grDone(false);
    grSetDevice(nullptr);
}

void BM_UploadGl(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<host::GpuDevice> device = host::CreateGlDevice();
    host::PresentParams params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = host::gpufmt::X8R8G8B8;
    if (!device->OpenAdapter() || !device->Create(params, host::gpuvp::Hardware))
    {
        state.SkipWithError("no OpenGL device");
        return;
    }
    grSetDevice(device.get());
    auto* page = new CSoftwareAtlasTexture(kPage, kPage, &kFormat);
    page->deviceObject = device->CreateTexture(kPage, kPage, kFormat.format, false);
    CSpritePiece piece;
    piece.padX = piece.padY = 1;
    piece.tx0 = piece.ty0 = 1;
    piece.tx1 = piece.ty1 = kPage - 1;
    std::vector<uint8_t> rgba(size_t(kPage - 2) * (kPage - 2) * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 7);
    std::vector<uint8_t> copy(size_t(kPage) * kPage * 4);
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        engine += Seconds([&] { grUploadPixels(page, piece, rgba.data()); });
        baseline += Seconds(
            [&]
            {
                std::memcpy(copy.data(), rgba.data(), rgba.size());
                benchmark::DoNotOptimize(copy.data());
            });
    }
    const double mb = double(rgba.size()) * double(state.iterations()) / (1 << 20);
    state.counters["upload_MB_per_s"] = mb / engine;
    state.counters["memcpy_MB_per_s"] = mb / baseline;
    state.counters["ratio_upload_to_memcpy"] = engine / baseline;
    delete page;
    grSetDevice(nullptr);
    device->Release();
    device->CloseAdapter();
}

} // namespace

BENCHMARK(BM_AtlasPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadGl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
