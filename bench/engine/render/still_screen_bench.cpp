// What a still screen costs on OpenGL with paced presents (software rasteriser without a display when
// SDL_VIDEODRIVER is unset), at the widest display's 1366 x 768: the chapter map, where a band's light
// pulses, a small sparkle moves and the open levels' points pulse over a full-screen picture, with
// one level open and with every level open, against the baseline of the same screen with nothing
// moving, as on the main menu. Reports per presented frame the
// processor time of the whole process (the rasteriser's threads included), the frames drawn, the
// back buffer pixels drawn and the frames shown by copying only their redrawn part to the window
// (on an X display, as under `SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1366x768x24"`).
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "host/PresentPacer.h"
#include "host/PresentStats.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace
{
constexpr int kFrames = 120;
constexpr int kWidth = 1366, kHeight = 768;

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

constexpr int kPoints = 39;

// Frame n of the screen: the picture and its panels, then, when it moves, the pulsing band and the
// sparkle, each a draw of its own as the render queue gives them, and the level points in one draw,
// the first `pulsing` of them pulsing, spread over the map in winding rows.
void DrawScreen(int n, bool moving, int pulsing)
{
    grBeginScene();
    grFillRect(0, 0, kWidth, kHeight, 0xFF507850u);
    grFillRect(400, 180, 960, 760, 0xFF906040u);
    grFlush();
    const int pulse = moving ? int((std::sin(0.05f * float(n)) * 0.1f + 0.5f) * 255.0f) : 128;
    grFillRect(231, 110, 1131, 150, uint32_t(pulse) << 24 | 0xFFFFFFu);
    grFlush();
    const int drift = moving ? n % 20 : 0;
    grFillRect(660 + drift, 40, 700 + drift, 80, 0xFFFFE080u);
    grFlush();
    for (int i = 0; i < kPoints; ++i)
    {
        const int row = i / 8, column = row % 2 ? 7 - i % 8 : i % 8;
        const int x = 150 + column * 140 + row * 20, y = 190 + row * 110;
        const uint32_t glow = moving && i < pulsing ? uint32_t(pulse) : 0x80u;
        grFillRect(x, y, x + 36, y + 36, 0xFF000000u | glow << 16 | 0xC020u);
    }
    grEndScene(nullptr, nullptr);
}

void StillScreen(benchmark::State& state, bool moving, int pulsing)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    grSetDevice(nullptr);
    host::SetPresentInterval(1);
    if (!window || grInit(kWidth, kHeight, 32, false, 1, window) != 0)
    {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (int n = 0; n < 3; ++n)
        DrawScreen(n, moving, pulsing);
    double cpu = 0;
    int64_t frames = 0;
    host::PresentStats before, after;
    host::GetPresentStats(*grGetDevice(), before);
    for (auto _ : state)
    {
        const double start = ProcessCpuMs();
        for (int n = 0; n < kFrames; ++n)
            DrawScreen(n, moving, pulsing);
        cpu += ProcessCpuMs() - start;
        frames += kFrames;
    }
    host::GetPresentStats(*grGetDevice(), after);
    grDone(false);
    grSetDevice(nullptr);
    SDL_DestroyWindow(window);
    const double n = double(frames);
    state.counters["cpu_ms_per_frame"] = cpu / n;
    state.counters["frames_drawn_per_present"] = double(after.drawn - before.drawn) / n;
    state.counters["pixels_drawn_per_frame"] = double(after.pixelsDrawn - before.pixelsDrawn) / n;
    state.counters["frames_shown_in_part_per_present"] = double(after.shownInPart - before.shownInPart) / n;
}

double gStillCpu = 0, gOneLevelCpu = 0;

void BM_NothingMoves(benchmark::State& state)
{
    StillScreen(state, false, 0);
    gStillCpu = state.counters["cpu_ms_per_frame"];
}

void BM_ChapterMapOneLevelOpen(benchmark::State& state)
{
    StillScreen(state, true, 1);
    gOneLevelCpu = state.counters["cpu_ms_per_frame"];
    if (gStillCpu > 0)
        state.counters["ratio_cpu_to_nothing_moves"] = gOneLevelCpu / gStillCpu;
}

void BM_ChapterMapEveryLevelOpen(benchmark::State& state)
{
    StillScreen(state, true, kPoints);
    const double cpu = state.counters["cpu_ms_per_frame"];
    if (gStillCpu > 0)
        state.counters["ratio_cpu_to_nothing_moves"] = cpu / gStillCpu;
    if (gOneLevelCpu > 0)
        state.counters["ratio_cpu_to_one_level_open"] = cpu / gOneLevelCpu;
}

BENCHMARK(BM_NothingMoves)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChapterMapOneLevelOpen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChapterMapEveryLevelOpen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
