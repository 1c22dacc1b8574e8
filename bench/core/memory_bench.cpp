// Block manager hot paths against the standard library doing the same work, measured in the same
// run: Alloc + release pairs against new/delete, handle copy + release pairs against shared_ptr
// copies. Each benchmark reports ns per pair for both and their ratio (ours / baseline).
#include "core/Handle.h"
#include "core/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kPairsPerRound = 4096;
constexpr int kRing = 1024; // blocks kept alive, so the cursor keeps moving through the table
constexpr int kBlockSize = 48;

struct Obj : __BaseClass__
{
    int32_t value = 0;
};

using Clock = std::chrono::steady_clock;

template <class F> double SecondsFor(F&& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void Report(benchmark::State& state, double ours, double baseline, int64_t pairs)
{
    state.counters["ns_per_pair"] = ours * 1e9 / static_cast<double>(pairs);
    state.counters["baseline_ns_per_pair"] = baseline * 1e9 / static_cast<double>(pairs);
    state.counters["ratio"] = ours / baseline;
}

// Long-lived blocks spread evenly over the table, so that the free-slot search has to step over
// them; the cost per pair may grow with the fill but never with the size of the table.
std::vector<Handle<Data>> FillTable(int percent)
{
    MemoryManager::ResetForTests();
    const int32_t slots = MemoryManager::kSlotCount - 1;
    std::vector<Handle<Data>> all;
    all.reserve(static_cast<size_t>(slots));
    for (int32_t i = 0; i < slots; ++i)
        all.push_back(CreateBlockHandle(kBlockSize));
    std::vector<Handle<Data>> kept;
    for (int32_t i = 0; i < slots; ++i)
        if ((i + 1) * percent / 100 > i * percent / 100)
            kept.push_back(all[static_cast<size_t>(i)]);
    return kept; // the others are released with `all`
}

void BM_AllocReleasePairs(benchmark::State& state)
{
    const std::vector<Handle<Data>> kept = FillTable(static_cast<int>(state.range(0)));
    std::vector<Handle<Data>> ring(kRing);
    std::vector<char*> heapRing(kRing, nullptr);
    double ours = 0;
    double baseline = 0;
    int64_t pairs = 0;
    size_t pos = 0;
    for (auto _ : state)
    {
        const double a = SecondsFor(
            [&]
            {
                for (int i = 0; i < kPairsPerRound; ++i)
                {
                    Handle<Data>& h = ring[pos++ % kRing];
                    h = Handle<Data>::Attach(MemoryManager::Alloc(kBlockSize)); // releases the oldest
                    benchmark::DoNotOptimize(h);
                }
            });
        const double b = SecondsFor(
            [&]
            {
                for (int i = 0; i < kPairsPerRound; ++i)
                {
                    char*& p = heapRing[pos++ % kRing];
                    delete[] p;
                    p = new char[kBlockSize]();
                    benchmark::DoNotOptimize(p);
                }
            });
        state.SetIterationTime(a);
        ours += a;
        baseline += b;
        pairs += kPairsPerRound;
    }
    for (char* p : heapRing)
        delete[] p;
    ring.clear();
    Report(state, ours, baseline, pairs);
}
BENCHMARK(BM_AllocReleasePairs)->Arg(0)->Arg(50)->Arg(90)->UseManualTime();

void BM_HandleCopyReleasePairs(benchmark::State& state)
{
    MemoryManager::ResetForTests();
    Handle<Obj> h = CreateObject<Obj>();
    auto sp = std::make_shared<Obj>();
    double ours = 0;
    double baseline = 0;
    int64_t pairs = 0;
    for (auto _ : state)
    {
        const double a = SecondsFor(
            [&]
            {
                for (int i = 0; i < kPairsPerRound; ++i)
                {
                    Handle<Obj> copy = h;
                    benchmark::DoNotOptimize(copy);
                }
            });
        const double b = SecondsFor(
            [&]
            {
                for (int i = 0; i < kPairsPerRound; ++i)
                {
                    std::shared_ptr<Obj> copy = sp;
                    benchmark::DoNotOptimize(copy);
                }
            });
        state.SetIterationTime(a);
        ours += a;
        baseline += b;
        pairs += kPairsPerRound;
    }
    Report(state, ours, baseline, pairs);
}
BENCHMARK(BM_HandleCopyReleasePairs)->UseManualTime();
} // namespace

BENCHMARK_MAIN();
