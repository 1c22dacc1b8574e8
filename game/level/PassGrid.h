#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/ResourceTable.h"
#include "game/level/TerrainType.h"
#include "game/objects/IntPoint.h"
#include "game/presentation/Spline.h"

#include <climits>
#include <cstdint>
#include <vector>

// A walk link leaving a cell along a level spline: code is the spline's index (walked from its first
// point to its last) or 10000 + index (walked backward); x, y the cell at the other end.
struct CellLink
{
    int32_t code;
    int32_t x;
    int32_t y;
    uint8_t enabled;
    Handle<Game::Spline> spline;
};

// One level spline as SetLinks takes it: its end cells and whether it may be walked forward only.
struct SplineLink
{
    int32_t splineIndex;
    int32_t firstX;
    int32_t firstY;
    int32_t lastX;
    int32_t lastY;
    Handle<Game::Spline> spline;
    uint8_t directed;
};

// One point of a route in pixels. code -1: walk straight to it; 0..9999: follow that spline forward;
// 10000 and above: follow spline code - 10000 backward.
struct RoutePoint
{
    int32_t x;
    int32_t y;
    int32_t terrain;
    int32_t code;
};

using Route = PoolArray<RoutePoint>;
// One byte per cell: bit 0 blocked by an object, bit 1 reached from the main building, bit 2 from a
// druid hut.
using CellFlags = PoolArray<uint8_t>;

// One cell of the grid. Its search flags (bit 0 open, bit 1 closed) live in the grid's flag array,
// beside the cells, so that clearing them before a search touches one byte per cell.
struct PassCell
{
    static constexpr uint8_t kOpen = 1;
    static constexpr uint8_t kClosed = 2;

    uint8_t terrain = 0;
    int32_t x = 0;
    int32_t y = 0;
    // The next cell toward the goal in the current search; null for the goal.
    PassCell* parent = nullptr;
    int32_t cost = 0;
    // Code of the step between this cell and its parent: -1 for a grid step.
    int32_t link = 0;
    int32_t estimate = 0;
    // The open list's latest entry for the cell; older ones are stale.
    uint32_t openOrder = 0;
    PoolArray<CellLink> links{1};
};

// The shared passability grid of one ".map" file: the walkable area cut into cells, each with a
// terrain, and the walk links along the level's splines. Searches run backward from the goal to the
// start. Search state (the open list, the current start cell) is program-wide: one search at a time.
class PassGrid : public SharedRecord
{
public:
    static constexpr int32_t kColumns = 102;
    static constexpr int32_t kRows = 76;
    // Largest source size a ".map" file may state.
    static constexpr int32_t kMaxSourceSide = 4096;

    // Registers the grid in the resource table; a full table throws the int 0.
    PassGrid();
    ~PassGrid() { Destroy(); }

    // A new grid read from a ".map" file; on failure nothing stays registered and the int 0 is thrown.
    static PassGrid* Create(const PoolString& fileName, float areaWidth, float areaHeight);

    // Builds the grid from a ".map" file: 102 x 76 cells over the area. A missing file gives every
    // cell terrain 0; a malformed one is refused with a log line naming it and the int 0.
    void Load(const PoolString& fileName, float areaWidth, float areaHeight);
    // Frees the links and cells and gives the resource slot back.
    void Destroy();

    // Sizes the grid and makes its cells (terrain 0, x and y set). Loading uses 102 x 76; a search
    // reads whatever size the grid has.
    void SetSize(int32_t columns, int32_t rows, float areaWidth, float areaHeight);

    PassCell& CellAt(int32_t x, int32_t y) { return cells.At(y * columns + x); }
    PassCell& CellAt(Game::IntPoint p) { return CellAt(p.x, p.y); }
    PassCell& CellAtIndex(int32_t index) { return cells.At(index); }
    int32_t CellCount() const { return cells.Count(); }

    Game::IntPoint PointToCell(Game::IntPoint point) const;

    bool IsPassable(int32_t x, int32_t y, const CellFlags* flags) const
    {
        const int32_t index = y * columns + x;
        if (flags && (flags->At(index) & 1) != 0)
            return false;
        return TerrainWeight(cells.At(index).terrain) != 0;
    }
    bool IsPassable(Game::IntPoint cell, const CellFlags* flags) const { return IsPassable(cell.x, cell.y, flags); }

    // Replaces every walk link with the links of these splines.
    void SetLinks(const PoolArray<SplineLink>& splines);

    // Neighbour k of a cell: 0..7 the grid steps, 8 and above its links. Null when there is none;
    // otherwise cost and code are the step's.
    PassCell* Neighbour(PassCell& cell, const CellFlags* flags, int32_t k, int32_t& cost, int32_t& code,
                        bool firstExpansion, int32_t unit);

    // A* between two pixel points; on success appends the cells of the route (or the exact goal when
    // both points share a cell).
    bool FindPath(Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route, int32_t unit);
    // The search with any open list that orders like the program's (key ascending, equal keys newest
    // first); defined in PassGridSearch.h.
    template <class OpenList>
    bool FindPathWith(OpenList& open, Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route,
                      int32_t unit);
    // Cell points to cell centres in pixels, then the exact goal.
    void RouteFromCells(Game::IntPoint to, Route& route) const;
    // FindPath, then the route in pixels.
    bool FindRoute(Game::IntPoint from, Game::IntPoint to, const CellFlags* flags, Route& route, int32_t unit);

    // For every cell the fewest steps from it to any of the goal cells (indices), over passable cells:
    // a grid step counts one, a link as many as the larger of its end cells' column and row
    // distances, taken either way whatever its spline's state. A blocked cell is reached but not
    // left, as a search's start is; kNoSteps where nothing leads.
    void StepsToGoals(const std::vector<int32_t>& goalCells, const CellFlags* flags,
                      std::vector<int32_t>& steps) const;
    static constexpr int32_t kNoSteps = INT32_MAX;

    bool IsLineWalkable(Game::IntPoint a, Game::IntPoint b, const CellFlags* flags) const;
    // Removes needless corners from a route of pixel points.
    void SmoothRoute(const CellFlags* flags, Route& route) const;

    void ClearSearchFlags();
    // The open and closed bits of a cell in the current search.
    uint8_t& SearchFlags(const PassCell& cell) { return searchFlags[size_t(cell.y * columns + cell.x)]; }

    // The start cell of the running search; (-100, -100) outside one.
    static inline Game::IntPoint searchStart{-100, -100};

    FixedArray<PassCell> cells;
    std::vector<uint8_t> searchFlags;
    float areaWidth = 0.0f;
    float areaHeight = 0.0f;
    int32_t rows = 0;
    int32_t columns = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;

private:
    void ReadCells(const PoolString& fileName);
};
