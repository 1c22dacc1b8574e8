// Resolving names through the search folders, against a plain existence test of the exact path on disk,
// one round of each in turn.
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Tree
{
    std::string root;
    std::vector<std::string> names;  // engine names, lower case; every second one missing
    std::vector<std::string> native; // the same files spelt as on disk

    Tree()
    {
        char tmpl[] = "/tmp/vgbenchXXXXXX";
        root = std::string(mkdtemp(tmpl)) + "/";
        for (int d = 0; d < 50; ++d)
        {
            std::string folder = "Data/Folder" + std::to_string(d) + "/";
            fs::create_directories(root + folder);
            for (int f = 0; f < 100; ++f)
            {
                std::string file = folder + "File" + std::to_string(f) + ".PNG";
                std::ofstream(root + file) << "x";
                std::string lower = "data\\folder" + std::to_string(d) + "\\file" + std::to_string(f);
                names.push_back(lower + ".png");
                names.push_back(lower + ".missing");
                native.push_back(root + file);
                native.push_back(root + folder + "File" + std::to_string(f) + ".missing");
            }
        }
        // Data trees are old: a folder changed a moment ago is listed again on a miss, which is not
        // what is measured here.
        auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_directory())
                fs::last_write_time(e.path(), old);
        fs::last_write_time(root, old);
        appSetProgramFolder(root.c_str());
    }
    ~Tree() { fs::remove_all(root); }
};

Tree& tree()
{
    static Tree t;
    return t;
}

// One stat of every native path, per path.
double baselineMicros()
{
    auto start = std::chrono::steady_clock::now();
    int found = 0;
    for (const std::string& p : tree().native)
        found += fs::exists(p);
    benchmark::DoNotOptimize(found);
    std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
    return d.count() / double(tree().native.size());
}

void resolveAll(benchmark::State& state, bool cold)
{
    Tree& t = tree();
    gString out;
    double total = 0, base = 0;
    for (auto _ : state)
    {
        if (cold)
            fileForgetListings();
        auto start = std::chrono::steady_clock::now();
        for (const std::string& n : t.names)
            benchmark::DoNotOptimize(fileResolvePath(out, n.c_str()).c_str());
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        base += baselineMicros();
    }
    base /= double(state.iterations());
    double perLookup = total / (double(state.iterations()) * double(t.names.size()));
    state.counters["us_per_lookup"] = perLookup;
    state.counters["baseline_us"] = base;
    state.counters["ratio_vs_stat"] = perLookup / base;
}

void BM_ResolveColdCache(benchmark::State& state)
{
    resolveAll(state, true);
}
void BM_ResolveWarmCache(benchmark::State& state)
{
    resolveAll(state, false);
}
} // namespace

BENCHMARK(BM_ResolveColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveWarmCache)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
