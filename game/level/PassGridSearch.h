#pragma once

#include "engine/app/Log.h"
#include "game/level/PassGrid.h"

#include <cstdlib>
#include <vector>

// The program's open list: a binary heap over (key ascending, then newest entry first), which expands
// cells in exactly the order of a sorted array that inserts each entry before the equal keys. A cell
// whose cost drops gets a new entry; the one it had goes stale and is skipped when it comes up, which
// is the same as taking it out of the array and inserting it anew.
class PassOpenHeap
{
public:
    bool Empty()
    {
        DropStale();
        return entries_.empty();
    }

    void Insert(int32_t key, PassCell* cell)
    {
        cell->openOrder = ++order_;
        entries_.push_back({key, order_, cell});
        SiftUp(entries_.size() - 1);
    }

    PassCell* PopFront()
    {
        DropStale();
        PassCell* front = entries_[0].cell;
        PopTop();
        return front;
    }

    // The cell is open and its key only ever drops.
    void Reinsert(PassCell* cell, int32_t key) { Insert(key, cell); }

    // Empties the list and keeps its storage.
    void Reset()
    {
        entries_.clear();
        order_ = 0;
    }

private:
    struct Entry
    {
        int32_t key;
        uint32_t order;
        PassCell* cell;
    };

    static bool Before(const Entry& a, const Entry& b)
    {
        return a.key < b.key || (a.key == b.key && a.order > b.order);
    }

    void DropStale()
    {
        while (!entries_.empty() && entries_[0].order != entries_[0].cell->openOrder)
            PopTop();
    }

    void PopTop()
    {
        const Entry last = entries_.back();
        entries_.pop_back();
        const size_t n = entries_.size();
        if (n == 0)
            return;
        size_t i = 0;
        for (;;)
        {
            size_t child = 2 * i + 1;
            if (child >= n)
                break;
            if (child + 1 < n && Before(entries_[child + 1], entries_[child]))
                ++child;
            if (!Before(entries_[child], last))
                break;
            entries_[i] = entries_[child];
            i = child;
        }
        entries_[i] = last;
    }

    void SiftUp(size_t i)
    {
        const Entry e = entries_[i];
        while (i > 0)
        {
            const size_t parent = (i - 1) / 2;
            if (!Before(e, entries_[parent]))
                break;
            entries_[i] = entries_[parent];
            i = parent;
        }
        entries_[i] = e;
    }

    std::vector<Entry> entries_;
    uint32_t order_ = 0;
};

// Set while a search or a flood runs: both keep their working state in the cells and in program-wide
// lists, so none may start inside another.
inline bool gPassSearchRunning = false;

// The eight grid steps in the order they are tried.
inline constexpr int32_t kPassStepDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
inline constexpr int32_t kPassStepDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

inline PassCell* PassGrid::Neighbour(PassCell& cell, const CellFlags* flags, int32_t k, int32_t& cost, int32_t& code,
                                     bool firstExpansion, int32_t unit)
{
    code = -1;
    PassCell* target;
    if (k < 8)
    {
        const int32_t dx = kPassStepDx[k];
        const int32_t dy = kPassStepDy[k];
        const int32_t nx = cell.x + dx;
        const int32_t ny = cell.y + dy;
        if (nx < 0 || ny < 0 || nx >= columns || ny >= rows)
            return nullptr;
        if ((nx != searchStart.x || ny != searchStart.y) && !IsPassable(nx, ny, flags))
            return nullptr;
        target = &cells.ItemAt(ny * columns + nx);
        if (SearchFlags(*target) & PassCell::kClosed)
            return nullptr;
        // The unit enters the expanded cell on this step: its weight prices it.
        int32_t weight = TerrainWeight(cell.terrain);
        if (weight == 0)
            weight = 255;
        cost = (dx != 0 && dy != 0 ? 3570 : 2550) / weight;
        return target;
    }

    const CellLink& link = cell.links.At(k - 8);
    target = &CellAt(link.x, link.y);
    // The search runs backward: the unit walks the link of the other end that leads back here.
    const CellLink* back = nullptr;
    for (int32_t i = 0; i < target->links.Count(); ++i)
    {
        const CellLink& candidate = target->links.ItemAt(i);
        if (candidate.code % 10000 == link.code % 10000)
        {
            back = &candidate;
            break;
        }
    }
    if (!back)
        return nullptr;
    const Game::Spline* spline = back->spline.Get();
    if (!spline || spline->enabled == 0)
        return nullptr;
    if (!firstExpansion && back->enabled == 0)
        return nullptr;
    if (spline->owner != -1 && spline->owner != unit)
        return nullptr;
    if ((target->x != searchStart.x || target->y != searchStart.y) && !IsPassable(target->x, target->y, flags))
        return nullptr;
    if (SearchFlags(*target) & PassCell::kClosed)
        return nullptr;
    code = back->code;
    cost = int32_t(spline->length);
    return target;
}

template <class OpenList>
bool PassGrid::FindPathWith(OpenList& open, Game::IntPoint from, Game::IntPoint to, const CellFlags* flags,
                            Route& route, int32_t unit)
{
    const Game::IntPoint s = PointToCell(from);
    const Game::IntPoint g = PointToCell(to);
    if (s.x == g.x && s.y == g.y)
    {
        route.Append({to.x, to.y, CellAt(g).terrain, -1});
        return true;
    }
    if (!IsPassable(g, flags))
        return false;

    // The search flags are shared: a search inside another would corrupt the outer one's.
    if (gPassSearchRunning)
    {
        appLog("A path search started inside another; it is refused");
        return false;
    }
    gPassSearchRunning = true;
    searchStart = s;
    struct End
    {
        OpenList& open;
        ~End()
        {
            searchStart = {-100, -100};
            open.Reset();
            gPassSearchRunning = false;
        }
    } end{open};

    ClearSearchFlags();
    PassCell& goal = CellAt(g);
    goal.parent = nullptr;
    goal.cost = 0;
    goal.link = -1;
    goal.estimate = 10 * (std::abs(g.x - s.x) + std::abs(g.y - s.y));
    SearchFlags(goal) |= PassCell::kOpen;
    open.Insert(goal.cost + goal.estimate, &goal);

    bool firstExpansion = true;
    while (!open.Empty())
    {
        PassCell& j = *open.PopFront();
        uint8_t& jFlags = SearchFlags(j);
        jFlags = uint8_t((jFlags & ~PassCell::kOpen) | PassCell::kClosed);
        const int32_t count = 8 + j.links.Count();
        for (int32_t k = 0; k < count; ++k)
        {
            int32_t cost;
            int32_t code;
            PassCell* m = Neighbour(j, flags, k, cost, code, firstExpansion, unit);
            if (!m)
                continue;
            const int32_t newCost = j.cost + cost;
            uint8_t& mFlags = SearchFlags(*m);
            if (mFlags & PassCell::kOpen)
            {
                if (newCost < m->cost)
                {
                    m->parent = &j;
                    m->cost = newCost;
                    m->link = code;
                    open.Reinsert(m, m->estimate + newCost);
                }
                continue;
            }
            m->parent = &j;
            m->cost = newCost;
            m->link = code;
            m->estimate = 10 * (std::abs(m->x - s.x) + std::abs(m->y - s.y));
            mFlags |= PassCell::kOpen;
            open.Insert(m->estimate + newCost, m);
            if (m->estimate == 0)
            {
                // The start is reached: the cells toward the goal, each with the code of the step
                // that enters it (room for the exact goal that the pixel form appends).
                int32_t length = 1;
                for (const PassCell* c = m->parent; c; c = c->parent)
                    ++length;
                route.Reserve(route.Count() + length + 1);
                const PassCell* walkedFrom = m;
                for (const PassCell* c = m->parent; c; c = c->parent)
                {
                    if (c->parent || walkedFrom->link >= 0)
                        route.Append({c->x, c->y, c->terrain, walkedFrom->link});
                    walkedFrom = c;
                }
                return true;
            }
        }
        firstExpansion = false;
    }
    return false;
}
