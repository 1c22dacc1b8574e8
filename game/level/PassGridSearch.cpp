#include "game/level/PassGridSearch.h"

#include <cmath>

namespace
{
// Shared by every grid; its storage is kept between searches.
PassOpenHeap gOpenList;
} // namespace

bool PassGrid::FindPath(Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route, int32_t unit)
{
    return FindPathWith(gOpenList, from, to, flags, route, unit);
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
