#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "game/level/PassGrid.h"
#include "game/metadata/views/LevelViews.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game
{
class GameObject;
struct CellOffset;
struct RouteMemo;

// The level's walk map: the shared passability grid joined with what changes in play: cells blocked
// by objects, cells reached from the main building and the druid huts, the level's splines as walk
// links, and the queued tasks whose routes are planned again when the map changes.
class LevelMap : public __BaseClass__
{
public:
    LevelMap(const PoolString& mapFileName, MetadataNative::LevelMap* record);
    ~LevelMap() override = default;

    // The constructor body: the metadata view, the shared grid, zeroed flags and the first links.
    void Init(const PoolString& mapFileName, MetadataNative::LevelMap* record);

    // Rebuilds the grid's walk links when the level's spline record has changed since the last build.
    void SyncSplines();
    // Switches the spline of that name on or off, then refreshes fully with re-planning.
    void SetSplineEnabled(const PoolString& name, uint8_t enabled);
    // The level spline of that name, or none.
    Handle<Spline> FindSpline(const PoolString& name);
    // Appends prefix_0, prefix_1, ... up to the first name that has no spline.
    void CollectNumberedSplines(const PoolString& prefix, PoolArray<Handle<>>& list);
    // Rebuilds bit 0 of a 102 x 76 flags array from the footprints of the objects.
    void MarkObstacles(CellFlags& flags, const PoolArray<Handle<>>& objects);
    // The footprint variant the object's selector picks, null when its kind has no such variant;
    // a negative selector throws the int 0.
    static const PoolArray<CellOffset>* Footprint(const GameObject& object);
    // The cell under a footprint point of the object; false outside the grid.
    bool FootprintCell(const GameObject& object, const CellOffset& offset, IntPoint& cell) const;
    // Where units of the object come out: its first work point at its placement, moved by the
    // build place it stands on; a kind without work points throws the int 0.
    static IntPoint EntrancePoint(const GameObject& object);
    // Floods from a pixel point: bit 2 of every reached cell for druids, bit 1 otherwise.
    void MarkReachable(IntPoint point, bool druid);
    // Obstacles again; a full refresh also re-plans the tasks (unless kept) and the reach flags.
    void Refresh(bool full, bool keepRoutes);
    // The route of a unit to a pixel point, from its anchor point or, on a spline, from whichever
    // end is shorter. With the fallback a unit cut off from the grid gets the route from the nearest
    // cell reached from the main building, and the result is still false.
    bool FindPath(Handle<> unit, IntPoint target, Route& route, bool fallback);
    // The same search without the remembered answers: FindPath gives what this gives. An answer is
    // remembered per unit, start, spline position and target, for the content of the cell flags,
    // the grid's links and the states of their splines. The grid's terrain is read at load only:
    // terrain written later must be followed by ForgetRoutes.
    bool FindPathUncached(Handle<> unit, IntPoint target, Route& route, bool fallback);
    // For each unit a length that ActiveObject::PathLength of any route FindPath finds for it to
    // any of the goals never goes under: infinite when FindPath finds none, minus infinity when
    // nothing can be told.
    void RouteLengthFloors(const PoolArray<Handle<>>& units, const std::vector<IntPoint>& goals,
                           std::vector<float>& floors);
    // Whether the grid search finds a route between two pixel points for that unit (-1: any), with
    // this map's flags; remembered like FindPath.
    bool Reaches(IntPoint from, IntPoint to, int32_t unit);
    // A value that stays the same exactly while every search of this map would give the same
    // answers (cell flags, links, their splines); 0 when that cannot be told.
    uint64_t RouteState();
    // Drops every remembered answer.
    void ForgetRoutes();
    // Drops the task and, recursively, the tasks it holds from the task list.
    void RemoveTask(Handle<> task);
    // Drops this map's reference to the shared grid.
    void ReleaseGrid();

    PassGrid* Grid() const { return grid.Get(); }
    // The level spline of a route code's index; none beyond the list.
    Handle<Spline> SplineAt(int32_t index);
    int32_t SplineCount() const;

    // The record's change counter when the links were last built; 0 forces a rebuild.
    int32_t splineStamp = 0;
    Handle<Metadata::LevelMap> levelMapRecord;
    PoolString mapFileName;
    CellFlags scratchFlags;
    CellFlags cellFlags;
    ResourceTableRef<PassGrid> grid;
    PoolArray<Handle<>> obstacleObjects;
    PoolArray<Handle<>> tasks;
    PoolArray<Handle<>> trackedObjects;
    // Splines switched off by name; a rebuild of the links switches them off again.
    PoolMap<uint8_t> disabledSplines;

private:
    // Records the cell flags as they now stand: remembered answers are kept per flags content.
    void NoteFlags();

    std::shared_ptr<RouteMemo> routeMemo;
    // The first-expansion-free neighbour of the flood, with owned links counted for a free owner.
    PassCell* FloodNeighbour(PassCell& cell, int32_t k, int32_t& cost, int32_t& code);
};

// The walk map of the game's level screen, or null.
LevelMap* CurrentLevelMap();
} // namespace Game

// The walking length of a route: spline lengths for the points reached along a spline, straight
// distances otherwise; the walk to the first point is not included.
float RouteLength(const Route& route);
