// Sorted string-keyed map against the standard library doing the same work in the same run:
// 10,000 random-key inserts (us per insert) and 10^6 look-ups (ns per look-up), with std::map
// and a sorted std::vector as baselines. Each benchmark reports its figures and the ratios
// (ours / baseline).
#include "core/PoolMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// kKeys is both the number of distinct keys and the number of inserts each container receives per
// timed build; kLookups is the number of look-ups per timed pass, all drawn from those same keys.
constexpr int kKeys = 10000;
constexpr int kLookups = 1000000;

using Clock = std::chrono::steady_clock;

// Runs f once and returns the elapsed time in seconds from the steady clock, so a change to the
// wall clock during a run cannot distort a figure.
template <class F> double SecondsFor(F&& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Distinct random keys of 6 to 16 lower-case letters, like resource names.
std::vector<std::string> RandomKeys()
{
    // The fixed seed makes every run, and both benchmarks, produce the identical key list in the
    // identical order.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> len(6, 16);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::string> keys;
    // seen rejects repeated keys, so the loop ends only once kKeys distinct keys exist and every
    // container is built from the same distinct set.
    std::map<std::string, int> seen;
    while (static_cast<int>(keys.size()) < kKeys)
    {
        // A string of random length 6 to 16 is filled with spaces, and then each character is
        // overwritten by a random letter.
        std::string k(static_cast<size_t>(len(rng)), ' ');
        for (char& c : k)
            c = static_cast<char>(letter(rng));
        if (seen.emplace(k, 0).second)
            keys.push_back(k);
    }
    return keys;
}

// Keys are converted before any timing, so PoolMap's timed work excludes building PoolStrings,
// just as std::map's excludes building std::strings; index i names the same key in both vectors.
std::vector<PoolString> PoolKeys(const std::vector<std::string>& keys)
{
    std::vector<PoolString> out;
    out.reserve(keys.size());
    for (const std::string& k : keys)
        out.emplace_back(k.c_str());
    return out;
}

using SortedVector = std::vector<std::pair<std::string, int32_t>>;

// lower_bound finds the first entry not less than k, and inserting there keeps the vector
// ascending; each insert shifts every later entry, so 10,000 random keys cost about 10,000 *
// 10,000 / 4, or 25 million, element moves.
void SortedInsert(SortedVector& v, const std::string& k, int32_t value)
{
    auto it = std::lower_bound(v.begin(), v.end(), k,
                               [](const auto& e, const std::string& key) { return e.first < key; });
    v.insert(it, {k, value});
}

void BM_MapInsert(benchmark::State& state)
{
    const std::vector<std::string> keys = RandomKeys();
    const std::vector<PoolString> poolKeys = PoolKeys(keys);
    double ours = 0, stdMap = 0, vec = 0;
    int64_t inserts = 0;
    // Each iteration builds all three containers from empty inside their lambdas, so each
    // container's destruction at lambda exit is timed along with its inserts.
    for (auto _ : state)
    {
        ours += SecondsFor(
            [&]
            {
                PoolMap<int32_t> m;
                for (int i = 0; i < kKeys; ++i)
                    m.Insert(poolKeys[static_cast<size_t>(i)], i);
                // Passing the count to DoNotOptimize keeps the compiler from discarding the whole
                // build as unused.
                benchmark::DoNotOptimize(m.Count());
            });
        stdMap += SecondsFor(
            [&]
            {
                std::map<std::string, int32_t> m;
                for (int i = 0; i < kKeys; ++i)
                    m.emplace(keys[static_cast<size_t>(i)], i);
                benchmark::DoNotOptimize(m.size());
            });
        vec += SecondsFor(
            [&]
            {
                SortedVector v;
                for (int i = 0; i < kKeys; ++i)
                    SortedInsert(v, keys[static_cast<size_t>(i)], i);
                benchmark::DoNotOptimize(v.size());
            });
        // Inserts are counted once per container, not three times, so each per-insert figure
        // divides one container's total time; for example, 5 iterations give 50,000 inserts, and
        // 2.5 s gives 50 us per insert.
        inserts += kKeys;
    }
    const double n = static_cast<double>(inserts);
    state.counters["us_per_insert"] = ours * 1e6 / n;
    state.counters["std_map_us_per_insert"] = stdMap * 1e6 / n;
    state.counters["sorted_vector_us_per_insert"] = vec * 1e6 / n;
    // A ratio below 1 means PoolMap was faster than that baseline; the insert count cancels out of
    // the ratio.
    state.counters["ratio_std_map"] = ours / stdMap;
    state.counters["ratio_sorted_vector"] = ours / vec;
}

void BM_MapLookup(benchmark::State& state)
{
    const std::vector<std::string> keys = RandomKeys();
    const std::vector<PoolString> poolKeys = PoolKeys(keys);
    // The three containers are filled once, outside the timed loop, so only look-ups are measured.
    PoolMap<int32_t> pm;
    std::map<std::string, int32_t> sm;
    SortedVector sv;
    for (int i = 0; i < kKeys; ++i)
    {
        pm.Insert(poolKeys[static_cast<size_t>(i)], i);
        sm.emplace(keys[static_cast<size_t>(i)], i);
        SortedInsert(sv, keys[static_cast<size_t>(i)], i);
    }
    // The same pseudo-random order of look-ups for all three.
    std::vector<int> order(kLookups);
    // pick yields indexes 0 to kKeys - 1, so every look-up asks for a key that was inserted.
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> pick(0, kKeys - 1);
    for (int& o : order)
        o = pick(rng);

    double ours = 0, stdMap = 0, vec = 0;
    int64_t lookups = 0;
    for (auto _ : state)
    {
        ours += SecondsFor(
            [&]
            {
                int64_t sum = 0;
                for (int o : order)
                {
                    int32_t v = 0;
                    // The found values are summed and the sum is passed to DoNotOptimize, so the
                    // look-ups cannot be dropped.
                    pm.TryGetInt(poolKeys[static_cast<size_t>(o)], v);
                    sum += v;
                }
                benchmark::DoNotOptimize(sum);
            });
        stdMap += SecondsFor(
            [&]
            {
                int64_t sum = 0;
                // The result of find is dereferenced without an end check; this relies on every
                // picked key being present.
                for (int o : order)
                    sum += sm.find(keys[static_cast<size_t>(o)])->second;
                benchmark::DoNotOptimize(sum);
            });
        vec += SecondsFor(
            [&]
            {
                int64_t sum = 0;
                for (int o : order)
                {
                    const std::string& k = keys[static_cast<size_t>(o)];
                    // This uses the same comparator as SortedInsert; because the key is present,
                    // lower_bound lands exactly on its entry.
                    auto it =
                        std::lower_bound(sv.begin(), sv.end(), k,
                                         [](const auto& e, const std::string& key) { return e.first < key; });
                    sum += it->second;
                }
                benchmark::DoNotOptimize(sum);
            });
        lookups += kLookups;
    }
    const double n = static_cast<double>(lookups);
    // For example, 3 iterations make 3,000,000 look-ups, and 0.3 s in total gives 100 ns per
    // look-up.
    state.counters["ns_per_lookup"] = ours * 1e9 / n;
    state.counters["std_map_ns_per_lookup"] = stdMap * 1e9 / n;
    state.counters["sorted_vector_ns_per_lookup"] = vec * 1e9 / n;
    state.counters["ratio_std_map"] = ours / stdMap;
    state.counters["ratio_sorted_vector"] = ours / vec;
}
} // namespace

// Each insert iteration performs three 10,000-key builds and each look-up iteration performs three
// passes of a million look-ups, so the iteration counts are kept small and fixed.
BENCHMARK(BM_MapInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapLookup)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
