// Text: 10,000 strings of 40 characters measured and drawn with the built-in font on the recording
// device (µs per string), against the same work without the font layer: widths summed from a
// plain table, and the same glyph rectangles handed straight to the sprite drawer.
#include "engine/font/BuiltInFont.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/sprite/Sprite.h"
#include "engine/app/Singleton.h"
#include "host/RecordingDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace
{

// Counters divide by iterations times this count, so each figure is per string.
constexpr int kStrings = 10000;
constexpr int kLength = 40;

// Wall time of one call of f in seconds on the steady clock; each path adds its own calls into a
// separate total.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every call yields the same strings, because the generator always starts from seed 99, so the
// engine and baseline loops, and both benchmarks, work on identical text.
std::vector<std::u16string> Strings()
{
    std::vector<std::u16string> out;
    uint32_t seed = 99;
    for (int i = 0; i < kStrings; ++i)
    {
        std::u16string s;
        for (int k = 0; k < kLength; ++k)
        {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 and up of the state, modulo 95, plus 32 give a code from 32 to 126: a
            // remainder of 0 is a space, 94 is '~'.
            s.push_back(char16_t(32 + (seed >> 16) % 95));
        }
        out.push_back(s);
    }
    return out;
}

struct Setup
{
    host::RecordingDevice device;
    bool ok = false;
    // The device is installed before grInit, and the destructor undoes the steps in reverse order.
    Setup()
    {
        grSetDevice(&device);
        // Its address is passed to grInit as the window handle; being static, it stays valid after
        // the constructor returns.
        static int window = 0;
        ok = grInit(1024, 768, 32, false, 0, &window) == 0;
    }
    ~Setup()
    {
        cSingletonBase::ReleaseAll();
        grDone(false);
        grSetDevice(nullptr);
    }
};

void BM_FontMeasure(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok)
    {
        state.SkipWithError("no recording device");
        return;
    }
    CBuiltInFont* font = CBuiltInFont::GetInstance();
    const std::vector<std::u16string> strings = Strings();
    // One less than each ASCII glyph's width, looked up once outside the timed loop.
    int widths[128] = {};
    for (int c = 0; c < 128; ++c)
        widths[c] = font->GetGlyphWidth(c) - 1;
    double engine = 0, baseline = 0;
    long long sink = 0;
    for (auto _ : state)
    {
        engine += Seconds(
            [&]
            {
                for (const std::u16string& s : strings)
                    sink += fontGetTextWidth(font, s.c_str(), INT_MAX);
            });
        baseline += Seconds(
            [&]
            {
                for (const std::u16string& s : strings)
                {
                    int w = 0;
                    for (char16_t c : s)
                        w += widths[c & 127];
                    sink += w;
                }
            });
    }
    // Both loops add into sink, so neither result is discarded before this point.
    benchmark::DoNotOptimize(sink);
    // With 5 iterations this is 50,000 strings; seconds times 1e6 over it gives microseconds per
    // string.
    const double n = double(state.iterations()) * kStrings;
    state.counters["measure_us_per_string"] = engine * 1e6 / n;
    state.counters["table_us_per_string"] = baseline * 1e6 / n;
    state.counters["ratio_measure_to_table"] = engine / baseline;
}

void BM_FontDraw(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok)
    {
        state.SkipWithError("no recording device");
        return;
    }
    CBuiltInFont* font = CBuiltInFont::GetInstance();
    CBaseSprite* picture = font->textures.at(0).normal;
    const std::vector<std::u16string> strings = Strings();
    const BlendPreset preset = grMakePreset(4, 4, 1, 0x65);
    double engine = 0, baseline = 0;
    for (auto _ : state)
    {
        // One scene per iteration holds both timed paths and is closed only after the baseline.
        grBeginScene();
        // Clearing the log between sections, outside the timed lambdas, keeps the recording
        // device's log from growing across draws.
        setup.device.ClearLog();
        engine += Seconds(
            [&]
            {
                // Rows fall at y = i % 700, within the 768-pixel back buffer.
                for (size_t i = 0; i < strings.size(); ++i)
                    fontDrawText(preset, font, 10, float(i % 700), 1, 1, strings[i].c_str(), 0xFFFFFFFFu, 1,
                                 -1, -1);
                // The flush is timed, so submitting the batched quads counts toward the measured
                // span.
                grFlush();
            });
        setup.device.ClearLog();
        baseline += Seconds(
            [&]
            {
                for (size_t i = 0; i < strings.size(); ++i)
                {
                    // Starts half a pixel left of and above the engine call's position of 10 and i
                    // % 700.
                    float x = 9.5f;
                    for (char16_t c : strings[i])
                    {
                        const cFontNG::Glyph& g = font->GlyphOf(c);
                        grDrawSprite(preset, x + g.left, float(i % 700) - 0.5f, float(g.width),
                                     float(g.height), picture, g.x, g.y, g.width, g.height, 0xFFFFFFFFu, 0);
                        // Pen advance is the glyph width plus both side bearings, less one; width
                        // 7, left 0 and right 1 advance 7.
                        x += float(g.width + g.left + g.right - 1);
                    }
                }
                grFlush();
            });
        setup.device.ClearLog();
        grCloseScene();
    }
    const double n = double(state.iterations()) * kStrings;
    state.counters["draw_us_per_string"] = engine * 1e6 / n;
    state.counters["direct_us_per_string"] = baseline * 1e6 / n;
    state.counters["ratio_draw_to_direct"] = engine / baseline;
}

} // namespace

BENCHMARK(BM_FontMeasure)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FontDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
