// Named resource tables: GetImage hits on a 2,000-entry image table (lower-casing and bisection)
// against a std::unordered_map lookup of the same lower-cased keys in the same run; and one sweep
// of the sound manager over 500 listed channels that their callers still hold. The lower-cased key
// is one pooled buffer per request, as the tables are meant to work; the count shown is what goes
// through operator new besides it.
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"

#include "core/MemoryManager.h"
#include "testkit/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Name(int i)
{
    return "Data\\Images\\Level" + std::to_string(i % 40) + "\\Object_" + std::to_string(i) + ".PNG";
}

void BM_GetImageHits(benchmark::State& state)
{
    MemoryManager::ResetForTests();
    constexpr int kEntries = 2000;
    std::vector<PoolString> names;
    std::unordered_map<std::string, ImageResource*> map;
    for (int i = 0; i < kEntries; ++i)
    {
        names.emplace_back(Name(i).c_str());
        auto* record = new ImageResource(); // a bare record: only the lookup is measured
        ImageTable.Insert(names.back().ToLower(), record);
        map.emplace(names.back().ToLower().CStr(), record);
    }
    double tableTime = 0, mapTime = 0;
    long allocations = 0, lookups = 0;
    for (auto _ : state)
    {
        const long before = AllocationCount();
        tableTime += Seconds(
            [&]
            {
                for (const PoolString& n : names)
                    benchmark::DoNotOptimize(GetImage(n).Get());
            });
        allocations += AllocationCount() - before;
        mapTime += Seconds(
            [&]
            {
                for (const PoolString& n : names)
                {
                    std::string key = n.ToLower().CStr();
                    benchmark::DoNotOptimize(map.find(key)->second);
                }
            });
        lookups += kEntries;
    }
    state.counters["table_ns_per_lookup"] = tableTime * 1e9 / double(lookups);
    state.counters["map_ns_per_lookup"] = mapTime * 1e9 / double(lookups);
    state.counters["ratio_table_to_map"] = tableTime / mapTime;
    state.counters["operator_new_per_lookup"] = double(allocations) / double(lookups);
    ClearImageTable();
}

void BM_SweepHeldChannels(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MemoryManager::ResetForTests();
    gSoundManager = new SoundManager();
    std::vector<ChannelRef> held;
    for (int i = 0; i < 500; ++i)
    {
        auto* channel = new SoundChannel(nullptr);
        gSoundManager->AddChannel(gSoundManager->channels.Count(), channel);
        held.emplace_back(channel);
    }
    double sweepTime = 0;
    for (auto _ : state)
        sweepTime += Seconds([] { gSoundManager->SweepFinishedChannels(); });
    state.counters["us_per_sweep"] = sweepTime * 1e6 / double(state.iterations());
    held.clear();
    gSoundManager->Release();
}

BENCHMARK(BM_GetImageHits);
BENCHMARK(BM_SweepHeldChannels);

} // namespace

BENCHMARK_MAIN();
