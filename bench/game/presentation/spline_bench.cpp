// Splines: GetPosition on a 100-point open spline against evaluating one cubic segment directly, and
// reading a 500-point spline file solving once at the end against solving after every point, both
// measured in the same run.
#include "engine/data/XmlBinReader.h"
#include "game/presentation/Spline.h"
#include "testkit/EngineFolderFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
// Runs f, taken by value, once and returns the elapsed steady-clock time in seconds.
template <class F> double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A zigzag of n points in a temporary program folder, kept for the whole run.
struct SplineFile
{
    // Point i lies at x = i * 20; y is 0 for even i and 40 + i % 7 for odd i, so i = 3 gives (60,
    // 43).
    explicit SplineFile(int n)
    {
        folder.Create();
        std::string xml = "<naturalcubicspline>\n";
        for (int i = 0; i < n; ++i)
            xml += "<point x=\"" + std::to_string(i * 20) + "\" y=\"" + std::to_string(i % 2 == 0 ? 0 : 40 + i % 7) +
                   "\"/>\n";
        xml += "</naturalcubicspline>\n";
        // The name uses backslashes, as the readers expect, while the file is put with forward
        // slashes.
        name = "data\\splines\\bench" + std::to_string(n) + ".xml";
        folder.Put("data/splines/bench" + std::to_string(n) + ".xml", xml);
    }
    ~SplineFile() { folder.Destroy(); }

    // Constructed before the constructor body runs, so Create in the body acts on a ready folder;
    // the destructor removes it.
    EngineFolder folder;
    std::string name;
};

// The way the file was first read: the whole spline solved again after each point.
void ReadSolvingEveryPoint(Game::Spline& spline, const PoolString& name)
{
    XmlBinReader reader;
    reader.Open(name, false);
    // Empties the spline first, since the same object is read again on every iteration.
    spline.Clear();
    while (reader.Read())
    {
        // Only start nodes of point elements add a point; every other node is skipped.
        if (reader.nodeType != XmlBinReader::NodeStart || !(reader.GetElementName() == PoolString("point")))
            continue;
        Game::IntPoint p;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            (a.GetName() == PoolString("x") ? p.x : p.y) = a.AsInt();
        }
        spline.xValues.Append(float(p.x));
        spline.yValues.Append(float(p.y));
        spline.points.Append(p);
        // A full solve after each appended point, so a 500-point file is solved 500 times here
        // plus once more after the loop.
        spline.Solve();
    }
    spline.Solve();
}

void BM_GetPosition(benchmark::State& state)
{
    SplineFile file(100);
    Handle<Game::Spline> spline = CreateObject<Game::Spline>(PoolString(file.name.c_str()));
    // Copies of segment 50's cubics; the direct pass evaluates only this one segment.
    const Game::CubicHelper x = spline->xCubics.At(50);
    const Game::CubicHelper y = spline->yCubics.At(50);
    constexpr int kQueries = 10000;
    // 10,000 evenly spaced positions from 0 up to just below the full length.
    const float step = spline->length / kQueries;
    double query = 0, direct = 0;
    for (auto _ : state)
    {
        query += Seconds(
            [&]
            {
                for (int i = 0; i < kQueries; ++i)
                    benchmark::DoNotOptimize(spline->GetPosition(float(i) * step));
            });
        direct += Seconds(
            [&]
            {
                for (int i = 0; i < kQueries; ++i)
                {
                    // u runs over [0, 1) in the same number of steps.
                    const float u = float(i) / kQueries;
                    benchmark::DoNotOptimize(FloatPoint(x.Value(u), y.Value(u)));
                }
            });
    }
    // Totals are divided by iterations times queries, giving the time of one query.
    const double n = double(state.iterations()) * kQueries;
    state.counters["get_position_ns"] = query * 1e9 / n;
    state.counters["one_segment_ns"] = direct * 1e9 / n;
    state.counters["ratio_query_to_segment"] = query / direct;
}
BENCHMARK(BM_GetPosition);

void BM_ReadFile(benchmark::State& state)
{
    SplineFile file(500);
    const PoolString name(file.name.c_str());
    // Created without a file; Read fills it on each iteration.
    Handle<Game::Spline> spline = CreateObject<Game::Spline>();
    double once = 0, every = 0;
    for (auto _ : state)
    {
        once += Seconds([&] { spline->Read(name); });
        // Runs after Read in every iteration, so the check below sees the result of the per-point
        // reader.
        every += Seconds([&] { ReadSolvingEveryPoint(*spline.Get(), name); });
    }
    // 500 points make 499 segments.
    if (spline->xCubics.Count() != 499)
        state.SkipWithError("the spline file did not load");
    // Milliseconds per read of the whole file, averaged over the iterations.
    const double n = double(state.iterations());
    state.counters["solve_once_ms"] = once * 1000.0 / n;
    state.counters["solve_every_point_ms"] = every * 1000.0 / n;
    state.counters["ratio_every_to_once"] = every / once;
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
