#include "game/level/PassGridSearch.h"

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace
{
// Shared by every grid; its storage is kept between searches.
PassOpenHeap gOpenList;

// The working state of the program's search, by cell index instead of in the cells: a state byte,
// cost, parent and step code per cell, and an open list of packed (key, newest first) words. Kept
// between searches; only the state bytes are cleared.
struct SearchScratch
{
    static constexpr uint8_t kOpen = 1;
    static constexpr uint8_t kClosed = 2;
    // Passability of the cell has been read this search; kBlocked holds the answer.
    static constexpr uint8_t kChecked = 4;
    static constexpr uint8_t kBlocked = 8;

    // One record per cell, so that a cell's search data shares a cache line.
    struct Node
    {
        int32_t cost;
        int32_t parent;
        int32_t link;
        // The order of the cell's latest open-list entry; older ones are stale.
        uint32_t latest;
    };

    std::vector<uint8_t> state;
    std::vector<Node> nodes;
    // Min-heap of (key with its sign bit flipped) << 32 | (~order): key ascending, then newest first.
    std::vector<uint64_t> heap;
    // The cell of each open-list entry by its order.
    std::vector<int32_t> cellOfOrder;

    void Prepare(int32_t n)
    {
        if (int32_t(state.size()) < n)
        {
            state.resize(size_t(n));
            nodes.resize(size_t(n));
        }
        std::fill_n(state.begin(), n, uint8_t(0));
        heap.clear();
        cellOfOrder.clear();
        cellOfOrder.push_back(-1);
    }

    void Insert(int32_t key, int32_t cell)
    {
        const uint32_t order = uint32_t(cellOfOrder.size());
        cellOfOrder.push_back(cell);
        nodes[size_t(cell)].latest = order;
        const uint64_t entry = uint64_t(uint32_t(key) ^ 0x80000000u) << 32 | uint64_t(~order);
        size_t i = heap.size();
        heap.push_back(entry);
        while (i > 0)
        {
            const size_t up = (i - 1) / 2;
            if (heap[up] <= entry)
                break;
            heap[i] = heap[up];
            i = up;
        }
        heap[i] = entry;
    }

    // The cell of the first live entry, removed from the list; -1 when none is left.
    int32_t Pop()
    {
        while (!heap.empty())
        {
            const uint32_t order = ~uint32_t(heap[0]);
            PopTop();
            const int32_t cell = cellOfOrder[order];
            if (nodes[size_t(cell)].latest == order)
                return cell;
        }
        return -1;
    }

    void PopTop()
    {
        const uint64_t last = heap.back();
        heap.pop_back();
        const size_t n = heap.size();
        if (n == 0)
            return;
        size_t i = 0;
        for (;;)
        {
            size_t child = 2 * i + 1;
            if (child >= n)
                break;
            if (child + 1 < n && heap[child + 1] < heap[child])
                ++child;
            if (heap[child] >= last)
                break;
            heap[i] = heap[child];
            i = child;
        }
        heap[i] = last;
    }
};

SearchScratch gScratch;
} // namespace

bool PassGrid::FindPath(Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route, int32_t unit)
{
    const int32_t n = cells.Count();
    // A flags array shorter than the grid fails where the search reads past it: the literal form
    // keeps that behaviour.
    if (n != rows * columns || (flags != nullptr && flags->Count() < n))
        return FindPathWith(gOpenList, from, to, flags, route, unit);

    const Game::IntPoint s = PointToCell(from);
    const Game::IntPoint g = PointToCell(to);
    if (s.x == g.x && s.y == g.y)
    {
        route.Append({to.x, to.y, CellAt(g).terrain, -1});
        return true;
    }
    if (!IsPassable(g, flags))
        return false;
    if (gPassSearchRunning)
    {
        appLog("A path search started inside another; it is refused");
        return false;
    }
    gPassSearchRunning = true;
    searchStart = s;
    struct End
    {
        ~End()
        {
            searchStart = {-100, -100};
            gPassSearchRunning = false;
        }
    } end;

    SearchScratch& w = gScratch;
    w.Prepare(n);
    uint8_t weights[256];
    for (int32_t t = 0; t < 256; ++t)
        weights[t] = TerrainWeight(t);
    const uint8_t* blockedBy = flags != nullptr ? &flags->ItemAt(0) : nullptr;
    PassCell* const cell = &cells.ItemAt(0);
    uint8_t* const state = w.state.data();
    SearchScratch::Node* const node = w.nodes.data();
    const int32_t startIndex = s.y * columns + s.x;
    const int32_t goalIndex = g.y * columns + g.x;
    // The start cell is entered whatever lies on it.
    state[startIndex] = SearchScratch::kChecked;

    const auto estimateOf = [&](int32_t x, int32_t y) { return 10 * (std::abs(x - s.x) + std::abs(y - s.y)); };
    // Reads the passability of a cell the first time it is met.
    const auto stateOf = [&](int32_t index) {
        uint8_t st = state[index];
        if ((st & SearchScratch::kChecked) == 0)
        {
            const bool blocked =
                (blockedBy != nullptr && (blockedBy[index] & 1) != 0) || weights[cell[index].terrain] == 0;
            st = uint8_t(SearchScratch::kChecked | (blocked ? SearchScratch::kBlocked : 0));
            state[index] = st;
        }
        return st;
    };
    // Offers cell m, reached from j at the step's cost and code; true when m is the start.
    const auto offer = [&](int32_t j, int32_t m, int32_t mx, int32_t my, int32_t step, int32_t code) {
        const int32_t newCost = node[j].cost + step;
        SearchScratch::Node& to = node[m];
        if (state[m] & SearchScratch::kOpen)
        {
            if (newCost < to.cost)
            {
                to.parent = j;
                to.cost = newCost;
                to.link = code;
                w.Insert(estimateOf(mx, my) + newCost, m);
            }
            return false;
        }
        to.parent = j;
        to.cost = newCost;
        to.link = code;
        // Its neighbours are read when it is expanded: their cells are fetched meanwhile.
        if (my > 0 && my < rows - 1 && mx > 0)
            for (const int32_t row : {m - columns - 1, m - 1, m + columns - 1})
            {
                __builtin_prefetch(&cell[row]);
                __builtin_prefetch(reinterpret_cast<const char*>(&cell[row]) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(&cell[row]) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(&cell[row + 2]) + sizeof(PassCell) - 1);
            }
        state[m] |= SearchScratch::kOpen;
        w.Insert(estimateOf(mx, my) + newCost, m);
        return m == startIndex;
    };

    node[goalIndex].parent = -1;
    node[goalIndex].cost = 0;
    node[goalIndex].link = -1;
    stateOf(goalIndex);
    state[goalIndex] |= SearchScratch::kOpen;
    w.Insert(estimateOf(g.x, g.y), goalIndex);

    // Neighbour index offsets in the order of the eight grid steps.
    int32_t offsets[8];
    for (int32_t k = 0; k < 8; ++k)
        offsets[k] = kPassStepDy[k] * columns + kPassStepDx[k];

    bool firstExpansion = true;
    bool reached = false;
    for (int32_t j; !reached && (j = w.Pop()) >= 0; firstExpansion = false)
    {
        state[j] = uint8_t((state[j] & ~SearchScratch::kOpen) | SearchScratch::kClosed);
        const PassCell& expanded = cell[j];
        const int32_t jx = expanded.x;
        const int32_t jy = expanded.y;
        int32_t weight = weights[expanded.terrain];
        if (weight == 0)
            weight = 255;
        const int32_t straight = 2550 / weight;
        const int32_t diagonal = 3570 / weight;
        const int32_t stepCost[8] = {diagonal, straight, diagonal, straight, straight, diagonal, straight, diagonal};
        const bool inside = jx > 0 && jy > 0 && jx < columns - 1 && jy < rows - 1;
        for (int32_t k = 0; k < 8; ++k)
        {
            const int32_t mx = jx + kPassStepDx[k];
            const int32_t my = jy + kPassStepDy[k];
            if (!inside && (mx < 0 || my < 0 || mx >= columns || my >= rows))
                continue;
            const int32_t m = j + offsets[k];
            if (stateOf(m) & (SearchScratch::kBlocked | SearchScratch::kClosed))
                continue;
            if (offer(j, m, mx, my, stepCost[k], -1))
            {
                reached = true;
                break;
            }
        }
        const int32_t linkCount = expanded.links.Count();
        for (int32_t l = 0; l < linkCount && !reached; ++l)
        {
            const CellLink& out = expanded.links.ItemAt(l);
            PassCell& target = CellAt(out.x, out.y);
            // The search runs backward: the unit walks the link of the other end that leads back here.
            const CellLink* back = nullptr;
            for (int32_t i = 0; i < target.links.Count(); ++i)
                if (target.links.ItemAt(i).code % 10000 == out.code % 10000)
                {
                    back = &target.links.ItemAt(i);
                    break;
                }
            if (back == nullptr)
                continue;
            const Game::Spline* spline = back->spline.Get();
            if (spline == nullptr || spline->enabled == 0)
                continue;
            if (!firstExpansion && back->enabled == 0)
                continue;
            if (spline->owner != -1 && spline->owner != unit)
                continue;
            const int32_t m = target.y * columns + target.x;
            if (stateOf(m) & (SearchScratch::kBlocked | SearchScratch::kClosed))
                continue;
            if (offer(j, m, target.x, target.y, int32_t(spline->length), back->code))
                reached = true;
        }
    }
    if (!reached)
        return false;

    // The cells toward the goal, each with the code of the step that enters it.
    int32_t length = 1;
    for (int32_t c = node[startIndex].parent; c >= 0; c = node[c].parent)
        ++length;
    route.Reserve(route.Count() + length + 1);
    int32_t walkedFrom = startIndex;
    for (int32_t c = node[startIndex].parent; c >= 0; c = node[c].parent)
    {
        if (node[c].parent >= 0 || node[walkedFrom].link >= 0)
            route.Append({cell[c].x, cell[c].y, cell[c].terrain, node[walkedFrom].link});
        walkedFrom = c;
    }
    return true;
}

void PassGrid::StepsToGoals(const std::vector<int32_t>& goalCells, const CellFlags* flags,
                            std::vector<int32_t>& steps) const
{
    const int32_t n = cells.Count();
    steps.assign(size_t(n), kNoSteps);
    // One byte per cell, read once: bit 0 blocked, bit 1 holds links.
    std::vector<uint8_t> kind(static_cast<size_t>(n));
    const uint8_t* blockedBy = flags != nullptr && flags->Count() > 0 ? &flags->ItemAt(0) : nullptr;
    const int32_t flagCount = flags != nullptr ? flags->Count() : 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const PassCell& cell = cells.ItemAt(i);
        const bool blocked = (blockedBy != nullptr && i < flagCount && (blockedBy[i] & 1) != 0) ||
                             TerrainWeight(cell.terrain) == 0;
        kind[size_t(i)] = uint8_t((blocked ? 1 : 0) | (cell.links.Count() > 0 ? 2 : 0));
    }
    // Grid steps grow the field one layer at a time; links, longer steps, wait in a queue of
    // arrivals until their layer comes.
    std::vector<int32_t> layer, next;
    layer.reserve(size_t(n));
    next.reserve(size_t(n));
    using Arrival = std::pair<int32_t, int32_t>;
    std::priority_queue<Arrival, std::vector<Arrival>, std::greater<Arrival>> arrivals;
    for (const int32_t goal : goalCells)
        if (goal >= 0 && goal < n && steps[size_t(goal)] != 0)
        {
            steps[size_t(goal)] = 0;
            layer.push_back(goal);
        }
    int32_t* const step = steps.data();
    for (int32_t d = 0; !layer.empty() || !arrivals.empty(); ++d)
    {
        if (layer.empty())
            d = arrivals.top().first;
        for (; !arrivals.empty() && arrivals.top().first == d; arrivals.pop())
            if (step[arrivals.top().second] == d)
                layer.push_back(arrivals.top().second);
        for (const int32_t i : layer)
        {
            const uint8_t k = kind[size_t(i)];
            if (k & 1)
                continue;
            const int32_t cx = i % columns;
            const int32_t cy = i / columns;
            for (int32_t s = 0; s < 8; ++s)
            {
                const int32_t x = cx + kPassStepDx[s];
                const int32_t y = cy + kPassStepDy[s];
                if (x < 0 || y < 0 || x >= columns || y >= rows)
                    continue;
                const int32_t m = y * columns + x;
                if (step[m] > d + 1)
                {
                    step[m] = d + 1;
                    next.push_back(m);
                }
            }
            if ((k & 2) == 0)
                continue;
            const PassCell& cell = cells.ItemAt(i);
            for (int32_t l = 0; l < cell.links.Count(); ++l)
            {
                const CellLink& link = cell.links.ItemAt(l);
                const int32_t m = link.y * columns + link.x;
                const int32_t length = std::max({1, std::abs(link.x - cx), std::abs(link.y - cy)});
                if (step[m] > d + length)
                {
                    step[m] = d + length;
                    arrivals.push({d + length, m});
                }
            }
        }
        layer.swap(next);
        next.clear();
    }
}

void PassGrid::RouteFromCells(Game::IntPoint to, Route& route) const
{
    for (int32_t i = 0; i < route.Count(); ++i)
    {
        RoutePoint& p = route.ItemAt(i);
        p.x = int32_t((float(p.x) + 0.5f) * cellWidth);
        p.y = int32_t((float(p.y) + 0.5f) * cellHeight);
    }
    const Game::IntPoint goal = PointToCell(to);
    route.Append({to.x, to.y, cells.At(goal.y * columns + goal.x).terrain, -1});
}

bool PassGrid::FindRoute(Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route, int32_t unit)
{
    if (!FindPath(from, to, flags, route, unit))
        return false;
    const Game::IntPoint s = PointToCell(from);
    const Game::IntPoint g = PointToCell(to);
    // Within one cell the route already is the exact goal alone.
    if (s.x != g.x || s.y != g.y)
        RouteFromCells(to, route);
    return true;
}

bool PassGrid::IsLineWalkable(Game::IntPoint a, Game::IntPoint b, const CellFlags* flags) const
{
    const uint8_t weight = TerrainWeight(cells.At(a.y * columns + a.x).terrain);
    if (weight != TerrainWeight(cells.At(b.y * columns + b.x).terrain))
        return false;
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    if (dx == 0 && dy == 0)
        return true;
    const bool xMajor = std::abs(dx) > std::abs(dy);
    Game::IntPoint first = a;
    Game::IntPoint last = b;
    if ((xMajor ? dx : dy) < 0)
    {
        first = b;
        last = a;
    }
    const int32_t firstMajor = xMajor ? first.x : first.y;
    const int32_t lastMajor = xMajor ? last.x : last.y;
    const int32_t firstMinor = xMajor ? first.y : first.x;
    const float slope = float(xMajor ? last.y - first.y : last.x - first.x) / float(lastMajor - firstMajor);
    int32_t k = 0;
    for (int32_t m = firstMajor; m <= lastMajor; ++m, ++k)
    {
        const int32_t minor = int32_t(float(k) * slope + float(firstMinor));
        const int32_t x = xMajor ? m : minor;
        const int32_t y = xMajor ? minor : m;
        if (TerrainWeight(cells.At(y * columns + x).terrain) != weight || !IsPassable(x, y, flags))
            return false;
    }
    return true;
}

void PassGrid::SmoothRoute(const CellFlags* flags, Route& route) const
{
    // Straight runs: a point in line with its neighbours goes.
    for (int32_t i = 0; i < route.Count() - 2;)
    {
        const RoutePoint& a = route.ItemAt(i);
        const RoutePoint& b = route.ItemAt(i + 1);
        const RoutePoint& c = route.ItemAt(i + 2);
        if (b.code < 0 && c.code < 0)
        {
            const float abx = float(b.x - a.x);
            const float aby = float(b.y - a.y);
            const float bcx = float(c.x - b.x);
            const float bcy = float(c.y - b.y);
            const float ab = std::sqrt(abx * abx + aby * aby);
            const float bc = std::sqrt(bcx * bcx + bcy * bcy);
            if (std::fabs(abx / ab - bcx / bc) < 0.01f && std::fabs(aby / ab - bcy / bc) < 0.01f)
            {
                route.RemoveAt(i + 1);
                continue;
            }
        }
        ++i;
    }

    // Corners: a point goes while the straight line between its neighbours can be walked.
    for (bool removed = true; removed;)
    {
        removed = false;
        for (int32_t i = 1; i < route.Count() - 1;)
        {
            const RoutePoint& a = route.ItemAt(i - 1);
            const RoutePoint& b = route.ItemAt(i);
            const RoutePoint& c = route.ItemAt(i + 1);
            if (b.code < 0 && c.code < 0 &&
                IsLineWalkable(PointToCell({a.x, a.y}), PointToCell({c.x, c.y}), flags))
            {
                route.RemoveAt(i);
                removed = true;
                continue;
            }
            ++i;
        }
    }
}
