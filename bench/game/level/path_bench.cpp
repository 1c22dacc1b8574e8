// A* corner to corner on a 256 x 256 grid, an open field and a maze: microseconds per search
// (median and p99) of the grid's search against a plain textbook A* (binary heap, the same step
// costs and heuristic, forward from start to goal) on the same grid in the same run.
#include "game/level/PassGridSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <queue>
#include <random>
#include <vector>

namespace
{
// The grid is 256 x 256 cells, and each cell covers 10 x 10 world units (see SetSize below).
constexpr int32_t kSide = 256;
// These are the searches per benchmark iteration. With Iterations(1) each benchmark records
// exactly 200 samples for each search.
constexpr int kRuns = 200;

using Clock = std::chrono::steady_clock;

// Terrain 1 everywhere, or a perfect maze: nodes on even coordinates, walls between them opened by
// a seeded depth-first walk.
void BuildGrid(PassGrid& grid, bool maze)
{
    // The world size is 10 units per cell, so 256 cells span 2560 units on each axis.
    grid.SetSize(kSide, kSide, float(kSide) * 10.0f, float(kSide) * 10.0f);
    for (int32_t i = 0; i < grid.CellCount(); ++i)
        grid.CellAtIndex(i).terrain = maze ? 0 : 1;
    if (!maze)
        return;
    // The maze uses 128 x 128 nodes at even cell coordinates 0..254. The last row and column (255)
    // are never opened.
    const int32_t nodes = kSide / 2;
    std::vector<uint8_t> seen(size_t(nodes * nodes));
    std::vector<std::pair<int32_t, int32_t>> stack = {{0, 0}};
    std::mt19937 random(7);
    // Node (0,0) is cell (0,0). It is marked and opened before the walk starts from it.
    seen[0] = 1;
    grid.CellAt(0, 0).terrain = 1;
    while (!stack.empty())
    {
        // Each step looks at the top node of the stack and collects its unvisited neighbours among
        // the four node directions.
        const auto [nx, ny] = stack.back();
        std::pair<int32_t, int32_t> options[4];
        int n = 0;
        const int32_t d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d)
        {
            const int32_t x = nx + s[0];
            const int32_t y = ny + s[1];
            if (x >= 0 && y >= 0 && x < nodes && y < nodes && !seen[size_t(y * nodes + x)])
                options[n++] = {x, y};
        }
        // A node with no unvisited neighbour is a dead end. The walk backs up to the previous node
        // on the stack.
        if (n == 0)
        {
            stack.pop_back();
            continue;
        }
        // The next node is picked at random among the options. Seed 7 makes the maze the same on
        // every run.
        const auto [x, y] = options[random() % uint32_t(n)];
        seen[size_t(y * nodes + x)] = 1;
        // Node (x,y) is cell (2x,2y). For example, going from node (3,4) to (4,4) opens cell (8,8)
        // and the wall cell (7,8) between it and (6,8).
        grid.CellAt(2 * x, 2 * y).terrain = 1;
        // The wall cell between the two nodes.
        grid.CellAt(nx + x, ny + y).terrain = 1;
        stack.push_back({x, y});
    }
}

// The textbook form: forward search, binary heap of (f, cell), closed set, stops when the goal
// is taken from the heap.
class TextbookAStar
{
public:
    // The cost and closed arrays hold one entry per cell. They are allocated once and reused by
    // every Run.
    explicit TextbookAStar(PassGrid& grid)
        : grid_(grid), cost_(size_t(grid.CellCount())), closed_(size_t(grid.CellCount()))
    {
    }

    bool Run(Game::IntPoint s, Game::IntPoint g)
    {
        // Each search starts from scratch: every cost is set to INT32_MAX (unreached) and no cell
        // is closed.
        std::fill(cost_.begin(), cost_.end(), INT32_MAX);
        std::fill(closed_.begin(), closed_.end(), 0);
        // This is a min-heap on (f, cell). Equal f values pop the smaller cell index first.
        std::priority_queue<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>, std::greater<>>
            open;
        const int32_t w = grid_.columns;
        const int32_t start = s.y * w + s.x;
        const int32_t goal = g.y * w + g.x;
        cost_[size_t(start)] = 0;
        // The start goes in with cost 0, so its f is the heuristic alone.
        open.push({Heuristic(s.x, s.y, g), start});
        while (!open.empty())
        {
            const int32_t c = open.top().second;
            open.pop();
            // A cell can be in the heap several times, once for each time its cost improved. Only
            // the first pop counts, and later copies are skipped.
            if (closed_[size_t(c)])
                continue;
            // The goal is checked when it is taken from the heap, not when it is pushed, so its
            // cost is final when the search stops.
            if (c == goal)
                return true;
            closed_[size_t(c)] = 1;
            const int32_t cx = c % w;
            const int32_t cy = c / w;
            for (int k = 0; k < 8; ++k)
            {
                const int32_t x = cx + kPassStepDx[k];
                const int32_t y = cy + kPassStepDy[k];
                if (x < 0 || y < 0 || x >= w || y >= grid_.rows)
                    continue;
                const int32_t m = y * w + x;
                // A cell whose terrain weight is 0 is never entered, and neither is a cell that is
                // already closed.
                const int32_t weight = TerrainWeight(grid_.CellAtIndex(m).terrain);
                if (weight == 0 || closed_[size_t(m)])
                    continue;
                // A straight step costs 2550 and a diagonal step 3570, divided by the terrain
                // weight with integer division. At weight 1 these are 2550 and 3570, at weight 2
                // they are 1275 and 1785.
                const int32_t step = (kPassStepDx[k] != 0 && kPassStepDy[k] != 0 ? 3570 : 2550) / weight;
                const int32_t next = cost_[size_t(c)] + step;
                if (next < cost_[size_t(m)])
                {
                    cost_[size_t(m)] = next;
                    // The cell is pushed again instead of having its heap entry updated. The old
                    // entry is dropped by the closed check when it pops.
                    open.push({next + Heuristic(x, y, g), m});
                }
            }
        }
        return false;
    }

private:
    // This is the Manhattan cell distance times 10. From (1,1) to (3,4) it gives 10 * (2 + 3) =
    // 50.
    static int32_t Heuristic(int32_t x, int32_t y, Game::IntPoint g) { return 10 * (std::abs(x - g.x) + std::abs(y - g.y)); }

    PassGrid& grid_;
    std::vector<int32_t> cost_;
    std::vector<uint8_t> closed_;
};

// Takes the element at index floor(p * n), clamped to the last element. For n = 200, p = 0.5 gives
// index 100 and p = 0.99 gives index 198.
double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Search(benchmark::State& state, bool maze)
{
    RegisterTerrainTypes();
    PassGrid grid;
    BuildGrid(grid, maze);
    TextbookAStar textbook(grid);
    // At 10 units per cell these world points lie in cell (0,0) and cell (254,254). Both are even,
    // so in the maze they are its first and last nodes.
    const Game::IntPoint from{5, 5};
    const Game::IntPoint to{(kSide - 2) * 10 + 5, (kSide - 2) * 10 + 5};
    std::vector<double> ours, theirs;
    int64_t points = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kRuns; ++i)
        {
            Route route;
            auto t0 = Clock::now();
            // Each search fills a fresh Route. Only the last route's length is kept, for the
            // route_cells counter.
            const bool found = grid.FindPath(from, to, nullptr, route, -1);
            ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            points = route.Count();
            t0 = Clock::now();
            const bool alsoFound = textbook.Run(grid.PointToCell(from), grid.PointToCell(to));
            theirs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            // If either search fails on any run, the benchmark is marked as an error. The loop
            // still finishes its runs.
            if (!found || !alsoFound)
                state.SkipWithError("no route");
        }
    }
    state.counters["us_median"] = Percentile(ours, 0.5);
    state.counters["us_p99"] = Percentile(ours, 0.99);
    state.counters["textbook_us_median"] = Percentile(theirs, 0.5);
    state.counters["textbook_us_p99"] = Percentile(theirs, 0.99);
    state.counters["ratio_median"] = Percentile(ours, 0.5) / Percentile(theirs, 0.5);
    state.counters["route_cells"] = double(points);
}

void BM_AStarOpenField(benchmark::State& state)
{
    Search(state, false);
}
void BM_AStarMaze(benchmark::State& state)
{
    Search(state, true);
}
// There is one outer iteration, so all samples come from the inner 200 runs. The reported time is
// the whole batch in milliseconds.
BENCHMARK(BM_AStarOpenField)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AStarMaze)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
