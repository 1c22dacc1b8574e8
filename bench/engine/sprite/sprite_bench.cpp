// Sprite loading: 500 generated PNG sprites of mixed sizes (power-of-two ones get their own
// texture, the rest are packed into pages) loaded through the sprite registry, then all reloaded
// after a simulated device reset; against decoding the same files alone (ms of each, pages used).
#include "testkit/ImageWriters.h"
#include "engine/render/Graphics.h"
#include "engine/image/ImageLoad.h"
#include "engine/render/RenderTarget.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/files/DiskPath.h"
#include "engine/files/Folders.h"
#include "host/RecordingDevice.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kSprites = 500;

// Wall-clock seconds taken by one call of f.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pixels follow the coordinates and the seed, and alpha always has its top bit set (128 to
// 255). The function gives false when encoding yields no bytes or the write fails.
bool WritePng(const std::string& path, int w, int h, uint32_t seed)
{
    imgtest::PngPicture pic;
    pic.width = w;
    pic.height = h;
    pic.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    pic.rows.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &pic.rows[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 3 + seed);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t(seed >> 3);
            p[3] = uint8_t((x ^ y) | 0x80);
        }
    const std::vector<uint8_t> bytes = imgtest::writePng(pic);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out) && !bytes.empty();
}

// Mixed sizes: one in four a power of two, the rest anything from 8 to 300 pixels.
std::vector<std::string> MakeSprites(const std::string& folder)
{
    std::vector<std::string> names;
    uint32_t seed = 4711;
    // A linear congruential step. Bits 16 and up give a value from lo to hi inclusive. The state
    // after each sprite's draws is also passed on as that sprite's pixel seed.
    auto next = [&](int lo, int hi)
    {
        seed = seed * 1103515245u + 12345u;
        return lo + int((seed >> 16) % uint32_t(hi - lo + 1));
    };
    for (int i = 0; i < kSprites; ++i)
    {
        int w, h;
        if (i % 4 == 0)
        {
            // 1 << 4 to 1 << 8, so these sides are 16 to 256 pixels.
            w = 1 << next(4, 8);
            h = 1 << next(4, 8);
        }
        else
        {
            w = next(8, 300);
            h = next(8, 300);
        }
        char name[32];
        std::snprintf(name, sizeof name, "s%d.png", i);
        // One failed write returns an empty list, which the benchmark treats as a reason to skip.
        if (!WritePng(folder + std::string(name), w, h, seed))
            return {};
        names.push_back(name);
    }
    return names;
}

// Counts the loaded textures that report being atlas pages.
int AtlasPages()
{
    int pages = 0;
    grForEachTexture([&](CBaseTexture* t) { pages += t->IsAtlasPage() ? 1 : 0; });
    return pages;
}

void BM_SpriteLoadAndReload(benchmark::State& state)
{
    char tmpl[] = "/tmp/vgsprbenchXXXXXX";
    std::string root = mkdtemp(tmpl);
    std::string program = root + "/";
    appSetProgramFolder(program.c_str());
    fileForgetListings();
    const std::vector<std::string> names = MakeSprites(program);
    host::RecordingDevice device;
    device.keepUploadCopies = false; // the loading is measured, not the recording
    grSetDevice(&device);
    int window = 0;
    // The int only stands in as the window argument, since the recording device draws to no
    // window.
    if (names.empty() || grInit(1024, 768, 32, false, 0, &window) != 0)
    {
        state.SkipWithError("no sprites or no recording device");
        std::filesystem::remove_all(root);
        return;
    }

    double load = 0, reload = 0, decode = 0;
    int pages = 0, regular = 0;
    for (auto _ : state)
    {
        std::vector<CBaseSprite*> sprites;
        load += Seconds(
            [&]
            {
                for (const std::string& n : names)
                    sprites.push_back(sprLoad(n.c_str(), nullptr, 0));
            });
        // Counted right after loading, before the reset, so own_textures is every remaining
        // texture.
        pages = AtlasPages();
        regular = grTextureCount() - pages;
        reload += Seconds(
            [&]
            {
                // Release and restore are timed together as one simulated device reset.
                grReleaseResources();
                grRestoreResources();
            });
        decode += Seconds(
            [&]
            {
                for (const std::string& n : names)
                {
                    std::unique_ptr<cFileImage> image, alpha;
                    // image and alpha are freed at the end of each step, so freeing is part of the
                    // decode time.
                    imgLoadWithAlpha(n.c_str(), nullptr, image, alpha);
                    benchmark::DoNotOptimize(image.get());
                }
            });
        // Sprites and textures are freed outside the framework's time, so each iteration loads
        // into an empty registry.
        state.PauseTiming();
        for (CBaseSprite* s : sprites)
            sprRelease(s);
        grReleaseAllTextures();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = load * 1e3 / n;
    state.counters["reload_ms"] = reload * 1e3 / n;
    state.counters["decode_only_ms"] = decode * 1e3 / n;
    // Above 1 means loading or reloading costs more than decoding the same files.
    state.counters["ratio_load_to_decode"] = load / decode;
    state.counters["ratio_reload_to_decode"] = reload / decode;
    state.counters["atlas_pages"] = pages;
    state.counters["own_textures"] = regular;
    grDone(false);
    grSetDevice(nullptr);
    std::filesystem::remove_all(root);
}

} // namespace

BENCHMARK(BM_SpriteLoadAndReload)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
