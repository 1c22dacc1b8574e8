// Image decoding and blitting: a 1024 x 1024 PNG and JPEG decoded and blitted into a 32-bit
// texture layout, against stb_image decoding the same bytes; a scaled blit of 2048 x 2048 down
// to 1024 x 1024, against a plain 2 x 2 box average. Each reports ms and the ratio.
#include "engine/image/Blit.h"
#include "engine/image/JpegImage.h"
#include "engine/image/PngImage.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace
{

// Decoded images and the texture are 1024 × 1024; the scaled test's source is twice that on each
// side.
constexpr int kSide = 1024;

// Returns side × side pixels of the given channel count, interleaved row by row, the same bytes on
// every call because the seed restarts at 99.
std::vector<uint8_t> Picture(int side, int channels)
{
    std::vector<uint8_t> px(size_t(side) * side * channels);
    uint32_t seed = 99;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < channels; ++c)
            {
                // The top three bits of the state add noise of 0 to 7 to a gradient; for x = 100,
                // y = 50, c = 0 the gradient is (100 + 150) / 8 = 31, and the uint8_t cast wraps
                // larger sums modulo 256.
                seed = seed * 1103515245u + 12345u;
                // Smooth shapes with a little noise, like painted art.
                px[(size_t(y) * side + x) * channels + c] =
                    uint8_t((x * (c + 1) + y * (3 - c)) / 8 + (seed >> 29));
            }
    return px;
}

// Encodes the RGBA picture to PNG in memory once; the static keeps the same bytes for every run.
const std::vector<uint8_t>& PngFile()
{
    static const std::vector<uint8_t> file = []
    {
        std::vector<uint8_t> px = Picture(kSide, 4);
        png_image image;
        // The simplified libpng API needs the png_image zeroed, with only version and the fields
        // below set.
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // A null buffer asks only for the size needed, written to size; the second call then
        // encodes into a buffer of that size.
        png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
        std::vector<uint8_t> out(size);
        png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr);
        // Keeps just the byte count the writing call reports.
        out.resize(size);
        return out;
    }();
    return file;
}

// Encodes the RGB picture to a quality-90 JPEG in memory once, one scanline per call.
const std::vector<uint8_t>& JpegFile()
{
    static const std::vector<uint8_t> file = []
    {
        std::vector<uint8_t> px = Picture(kSide, 3);
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        // The error manager is attached before jpeg_create_compress, which libjpeg requires.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        unsigned char* mem = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&cinfo, &mem, &size);
        cinfo.image_width = kSide;
        cinfo.image_height = kSide;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // jpeg_set_defaults reads in_color_space, so the input fields are set first.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height)
        {
            // Row pointer: next_scanline rows of kSide × 3 bytes into the picture.
            JSAMPROW row = px.data() + size_t(cinfo.next_scanline) * kSide * 3;
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        // The encoded bytes are copied out before the compressor is destroyed and the
        // library-allocated buffer is freed.
        std::vector<uint8_t> out(mem, mem + size);
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        return out;
    }();
    return file;
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Totals are in seconds; 2.4 s of engine time over 100 iterations reports 24 ms.
void Report(benchmark::State& state, double engine, double baseline)
{
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engine * 1e3 / n;
    state.counters["baseline_ms"] = baseline * 1e3 / n;
    state.counters["ratio_engine_to_baseline"] = engine / baseline;
}

// The engine side times the whole path: a fresh file buffer, the copy into it, the decode and the
// blit into texture; stb_image only decodes, so the ratio also carries the buffer copy and the
// blit.
template <class Image> void DecodeAndBlit(benchmark::State& state, const std::vector<uint8_t>& file)
{
    std::vector<uint8_t> texture(size_t(kSide) * kSide * 4);
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            [&]
            {
                Image img;
                imgFileBuffer data = imgAllocFileBuffer(file.size());
                std::memcpy(data.get(), file.data(), file.size());
                img.LoadFromMemory(std::move(data), file.size());
                // The trailing arguments repeat, in order, the numbers of BM_ScaledBlit's dst
                // layout: 4, kSide × 4, four 8s, then 16, 8, 0, 24.
                img.BlitColor(0, 0, kSide, kSide, texture.data(), 0, 0, 0, 4, kSide * 4, 8, 8, 8, 8, 16, 8, 0,
                              24);
                benchmark::DoNotOptimize(texture.data());
            });
        baseline += Seconds(
            [&]
            {
                int w = 0, h = 0, comp = 0;
                // A desired-channel count of 0 keeps the file's own channel count, 4 for the PNG
                // and 3 for the JPEG.
                stbi_uc* px = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &comp, 0);
                benchmark::DoNotOptimize(px);
                stbi_image_free(px);
            });
    }
    Report(state, engine, baseline);
}

void BM_PngDecodeAndBlit(benchmark::State& state)
{
    DecodeAndBlit<cPNGImage>(state, PngFile());
}

void BM_JpegDecodeAndBlit(benchmark::State& state)
{
    DecodeAndBlit<cJPGImage>(state, JpegFile());
}

void BM_ScaledBlit(benchmark::State& state)
{
    // Source side 2048, halved on each axis into the 1024 × 1024 output.
    const int big = 2 * kSide;
    std::vector<uint8_t> px = Picture(big, 4);
    imgSource src;
    src.pixels = px.data();
    src.width = big;
    src.height = big;
    // Source and destination layouts differ only in row size and in the order of the last four
    // numbers (0, 8, 16, 24 against 16, 8, 0, 24).
    src.layout = imgPixelLayout{4, big * 4, {8, 8, 8, 8}, {0, 8, 16, 24}};
    imgPixelLayout dst{4, kSide * 4, {8, 8, 8, 8}, {16, 8, 0, 24}};
    std::vector<uint8_t> out(size_t(kSide) * kSide * 4);
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            [&]
            {
                // Both paths write into the same out buffer, each overwriting the other's result.
                imgBlitColorScaled(src, 0, 0, big, big, out.data(), 0, 0, kSide, kSide, dst);
                benchmark::DoNotOptimize(out.data());
            });
        baseline += Seconds(
            [&]
            {
                for (int y = 0; y < kSide; ++y)
                    for (int x = 0; x < kSide; ++x)
                    {
                        // a is the top-left pixel of the 2 × 2 block in row 2y and b the pixel
                        // below it; a[c + 4] and b[c + 4] are their right neighbours.
                        const uint8_t* a = px.data() + (size_t(2 * y) * big + 2 * x) * 4;
                        const uint8_t* b = a + size_t(big) * 4;
                        uint8_t* o = out.data() + (size_t(y) * kSide + x) * 4;
                        for (int c = 0; c < 3; ++c)
                            o[2 - c] = uint8_t((a[c] + a[c + 4] + b[c] + b[c + 4]) >> 2);
                    }
                benchmark::DoNotOptimize(out.data());
            });
    }
    Report(state, engine, baseline);
}

} // namespace

BENCHMARK(BM_PngDecodeAndBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeAndBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledBlit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
