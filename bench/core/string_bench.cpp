// Pool strings against std::string on the same work: build, compare and lower-case a million short
// names. Each benchmark times both in the same run and reports ns per operation and their ratio.
#include "core/PoolString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The workload is one million names of 12 characters each.
constexpr int kNames = 1000000;
constexpr int kNameLength = 12;

const std::vector<std::string>& Names()
{
    // This function-local static is built on first call and shared by all three benchmarks, so
    // name generation falls outside every timed section.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> v;
        v.reserve(kNames);
        uint32_t seed = 12345;
        for (int i = 0; i < kNames; ++i)
        {
            std::string s(kNameLength, ' ');
            for (char& c : s)
            {
                // A linear congruential step with a fixed seed gives the same names on every run.
                // r lies in 0 to 51: values 0 to 25 give lower-case letters and 26 to 51 give
                // upper-case ones, so r = 30 gives 'E'.
                seed = seed * 1103515245u + 12345u;
                const uint32_t r = (seed >> 16) % 52;
                c = char(r < 26 ? 'a' + r : 'A' + (r - 26));
            }
            v.push_back(std::move(s));
        }
        return v;
    }();
    return names;
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double pool, double baseline)
{
    // One operation is counted per name per iteration; for example, 4 iterations give 4,000,000
    // operations.
    const double ops = double(state.iterations()) * kNames;
    state.counters["pool_ns_per_op"] = pool * 1e9 / ops;
    state.counters["std_ns_per_op"] = baseline * 1e9 / ops;
    state.counters["ratio_pool_to_std"] = pool / baseline;
}

void BM_Build(benchmark::State& state)
{
    const auto& names = Names();
    double pool = 0, baseline = 0;
    for (auto _ : state)
    {
        pool += Seconds(
            [&]
            {
                for (const std::string& n : names)
                {
                    // Each string is built and destroyed inside the loop, so its release is timed
                    // along with its construction.
                    PoolString s(n.c_str());
                    benchmark::DoNotOptimize(s.DataAt(0));
                }
            });
        baseline += Seconds(
            [&]
            {
                for (const std::string& n : names)
                {
                    std::string s(n.c_str());
                    benchmark::DoNotOptimize(s.data());
                }
            });
    }
    Report(state, pool, baseline);
}

void BM_Compare(benchmark::State& state)
{
    const auto& names = Names();
    // The PoolStrings are built before timing, so only the comparisons are measured.
    std::vector<PoolString> pooled;
    for (const std::string& n : names)
        pooled.emplace_back(n.c_str());
    double pool = 0, baseline = 0;
    for (auto _ : state)
    {
        // sum accumulates over both timed loops and goes to DoNotOptimize once per iteration, so
        // neither loop's results can be discarded.
        int sum = 0;
        pool += Seconds(
            [&]
            {
                for (int i = 1; i < kNames; ++i)
                    sum += PoolString::Compare(pooled[i - 1], pooled[i]);
            });
        baseline += Seconds(
            [&]
            {
                for (int i = 1; i < kNames; ++i)
                    sum += names[i - 1].compare(names[i]) < 0 ? -1 : 1;
            });
        benchmark::DoNotOptimize(sum);
    }
    Report(state, pool, baseline);
}

void BM_ToLower(benchmark::State& state)
{
    const auto& names = Names();
    std::vector<PoolString> pooled;
    for (const std::string& n : names)
        pooled.emplace_back(n.c_str());
    double pool = 0, baseline = 0;
    for (auto _ : state)
    {
        pool += Seconds(
            [&]
            {
                for (const PoolString& s : pooled)
                {
                    // ToLower yields a new PoolString; the baseline first copies and then lowers
                    // only ASCII A to Z by adding 32, so 'A' (65) becomes 'a' (97).
                    PoolString lower = s.ToLower();
                    benchmark::DoNotOptimize(lower.DataAt(0));
                }
            });
        baseline += Seconds(
            [&]
            {
                for (const std::string& s : names)
                {
                    std::string lower(s);
                    std::transform(lower.begin(), lower.end(), lower.begin(),
                                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
                    benchmark::DoNotOptimize(lower.data());
                }
            });
    }
    Report(state, pool, baseline);
}
} // namespace

// No iteration count is set, so the library chooses it.
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToLower)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
