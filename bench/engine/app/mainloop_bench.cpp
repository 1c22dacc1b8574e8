// The main loop's own cost: an empty frame per turn against the bare minimum a
// turn needs (draining the event queue and calling the frame), and the
// processor time an inactive window uses while it waits.
#include "engine/app/AppState.h"
#include "engine/app/MainLoop.h"
#include "engine/app/WndProc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int kTurns = 2000;
int g_left = 0;
double g_bareUs = 0; // per turn, measured first

int countedFrame()
{
    return --g_left <= 0 ? 1 : 0;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void openWindow()
{
    appResetState();
    appOpenWindow("bench", 0, 0, 64, 64, false);
}

// Baseline: drain the window's queue and call the frame, nothing else.
void BM_BareTurns(benchmark::State& state)
{
    openWindow();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        g_left = kTurns;
        for (;;)
        {
            host::Message m;
            while (appState().events->peek(m))
            {
            }
            if (countedFrame())
                break;
        }
    }
    g_bareUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
               (static_cast<double>(state.iterations()) * kTurns);
    appResetState();
    state.counters["us_per_turn"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTurns,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BareTurns)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameTurns(benchmark::State& state)
{
    double loopUs = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        openWindow();
        g_left = kTurns;
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        appRunMainLoop(countedFrame);
        loopUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    if (g_bareUs > 0)
        state.counters["ratio_to_bare_turn"] =
            loopUs / (static_cast<double>(state.iterations()) * kTurns) / g_bareUs;
    state.counters["us_per_turn"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTurns,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_EmptyFrameTurns)->Unit(benchmark::kMillisecond);

int deactivatingFrame()
{
    appWndProc(host::msg::Activate, 0, 0);
    return 0;
}

// Two seconds inactive: the processor time used against the wall time.
void BM_InactiveTwoSeconds(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state)
    {
        openWindow();
        // A termination request reaches the window as a close, which ends the loop.
        std::thread waker(
            []
            {
                std::this_thread::sleep_for(std::chrono::seconds(2));
                kill(getpid(), SIGTERM);
            });
        double start = processCpuMs();
        appRunMainLoop(deactivatingFrame);
        cpu = processCpuMs() - start;
        waker.join();
    }
    state.counters["cpu_ms"] = cpu;
    state.counters["cpu_per_wall"] = cpu / 2000.0;
}
BENCHMARK(BM_InactiveTwoSeconds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
