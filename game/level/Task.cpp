/*
 * Builds tasks for units and plans a task's route. The constructors share one member layout and
 * differ only in which Init body they run; the targeted ones ask for a route. PlanRoute reuses a
 * fixed entrance of the target or searches the entrances for the shortest reachable route, and
 * books a searched one. It then shifts the route to the unit's corner, handles turning round on
 * the current spline and books any ferries the route crosses.
 */
#include "game/level/Task.h"

#include "engine/app/Log.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/ShuttleStation.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
Task::Task(Handle<> unit)
{
    Init(unit);
}

Task::Task(Handle<> unit, Handle<> target)
{
    InitWithTarget(unit, target);
}

Task::Task(Handle<> unit, Handle<> target, const PoolString& name)
{
    InitNamedWithTarget(unit, target, name);
}

Task::Task(Handle<> unit, const PoolString& name, uint8_t workFlag, float duration)
{
    InitNamed(unit, name, workFlag, duration);
}

// The base reset that the other Init bodies run first; -1 marks no work point, no facing and no
// duration.
void Task::Init(Handle<> unit)
{
    this->unit = unit;
    workTarget = Handle<>();
    started = 0;
    arrived = 0;
    elapsed = 0.0f;
    workPoint = -1;
    arrivalFacing = -1;
    duration = -1.0f;
    workFlag = 0;
    needsRoute = 0;
}

void Task::InitWithTarget(Handle<> unit, Handle<> target)
{
    Init(unit);
    this->target = target;
    workTarget = target;
    // Only targeted tasks ask to have a route planned.
    needsRoute = 1;
}

void Task::InitNamedWithTarget(Handle<> unit, Handle<> target, const PoolString& name)
{
    InitWithTarget(unit, target);
    this->name = name;
}

void Task::InitNamed(Handle<> unit, const PoolString& name, uint8_t workFlag, float duration)
{
    Init(unit);
    this->name = name;
    this->workFlag = workFlag;
    this->duration = duration;
}

static void OfferToFerries(const PoolArray<RoutePoint>& route, const Handle<>& unit);

void Task::PlanRoute()
{
    auto* goal = dynamic_cast<GameObject*>(target.Get());
    auto* walker = dynamic_cast<ActiveObject*>(unit.Get());
    LevelMap* map = CurrentLevelMap();
    // Without a target object, an active unit or a map, the previous route stays untouched.
    if (goal == nullptr || walker == nullptr || map == nullptr)
        return;
    const IntPoint hotSpot{int32_t(walker->GetHotSpot().x), int32_t(walker->GetHotSpot().y)};
    float best = -1.0f;
    route.Clear();
    arrivalFacing = -1;

    Level* level = CurrentLevel();
    // Routes to the main building are searched with FindPath's extra flag set, and its entrances
    // are never booked.
    const bool toMain = level != nullptr && level->mainBuilding.Slot() == target.Slot();
    // A target with no editor record is treated as having no entrances.
    static const PoolArray<WorkPoint> kNone;
    const PoolArray<WorkPoint>& points = goal->editorRecord != nullptr ? goal->editorRecord->enterPoints : kNone;
    auto* mapObject = dynamic_cast<MapObject*>(goal);
    const auto goalOf = [&](const WorkPoint& p) { return IntPoint{int32_t(goal->x) + p.x, int32_t(goal->y) + p.y}; };
    const auto busy = [&](int32_t j)
    { return mapObject != nullptr && j < mapObject->WorkPointBusy.Count() && mapObject->WorkPointBusy.At(j) != 0; };

    // A work point fixed by the job but missing from the target's entrances (data with fewer
    // entrances than the job's units) is wrapped onto the ones it has.
    if (workPoint != -1 && (workPoint < 0 || workPoint >= points.Count()))
    {
        const int32_t count = points.Count();
        // Example: work point 5 with 3 entrances becomes 2, and -2 becomes 1. With no entrances it
        // becomes -1, and the search below then finds nothing.
        const int32_t wrapped = count > 0 ? ((workPoint % count) + count) % count : -1;
        appLog("Task: work point %d of an object with %d entrances, using %d", workPoint, count, wrapped);
        workPoint = wrapped;
    }
    if (workPoint != -1)
    {
        const WorkPoint& p = points.At(workPoint);
        Route found;
        // A fixed entrance is kept on every later plan. Its result is used whether or not a path
        // was found, and it is not booked.
        map->FindPath(unit, goalOf(p), found, toMain);
        route = found;
        arrivalFacing = p.orientation;
    }
    else
    {
        const PassGrid* grid = map->Grid();
        // Druid jobs read reach bit 4 of the target cell; other jobs read bit 2.
        const uint8_t reachBit = goal->druidJob ? 4 : 2;
        // Pass 0 tries only free entrances whose cell is marked reachable. Pass 1 runs only if
        // pass 0 found nothing and tries every entrance unfiltered. Among the paths found, the
        // shortest by the unit's path length wins.
        for (int32_t pass = 0; pass < 2 && route.Count() == 0; ++pass)
            for (int32_t j = 0; j < points.Count(); ++j)
            {
                const IntPoint at = goalOf(points.At(j));
                if (pass == 0)
                {
                    if (grid == nullptr || grid->cellWidth <= 0.0f || grid->cellHeight <= 0.0f)
                        continue;
                    const int32_t column = int32_t(float(at.x) / grid->cellWidth);
                    const int32_t row = int32_t(float(at.y) / grid->cellHeight);
                    // A point off the grid has no reach flag to read.
                    if (column < 0 || row < 0 || column >= grid->columns || row >= grid->rows)
                        continue;
                    const bool reached = (map->cellFlags.At(row * grid->columns + column) & reachBit) != 0;
                    if (busy(j) || !reached)
                        continue;
                }
                Route found;
                if (!map->FindPath(unit, at, found, toMain))
                    continue;
                const float length = walker->PathLength(found);
                if (best < 0.0f || length < best)
                {
                    best = length;
                    route = found;
                    workPoint = j;
                    arrivalFacing = points.At(j).orientation;
                }
            }
        // The chosen entrance is booked so that pass 0 of later searches skips it, while druid
        // huts keep theirs shared. The busy list is grown with zeros until it reaches the index.
        if (workPoint != -1 && !toMain && dynamic_cast<DruidHut*>(goal) == nullptr && mapObject != nullptr)
        {
            while (mapObject->WorkPointBusy.Count() <= workPoint)
                mapObject->WorkPointBusy.Append(0);
            mapObject->WorkPointBusy.At(workPoint) = 1;
        }
    }

    // Routes are searched for the hot spot and walked by the unit's corner.
    for (int32_t i = 0; i < route.Count(); ++i)
    {
        route.At(i).x -= hotSpot.x;
        route.At(i).y -= hotSpot.y;
    }

    // Turning round on the spline the unit stands on: continue from the mirrored distance.
    auto* spline = dynamic_cast<Spline*>(walker->currentSpline.Get());
    if (arrivalFacing >= 0 && spline != nullptr && walker->splineCode != -1 && route.Count() > 0 &&
        std::abs(walker->splineCode - route.At(0).code) == 10000)
    {
        // Example: a unit 30 along a spline 100 long, on code 10003, given a route starting with
        // code 3, continues from 70 on code 3.
        walker->splineDistance = spline->length - walker->splineDistance;
        walker->splineCode = route.At(0).code;
    }
    OfferToFerries(route, unit);
}

// Books the unit on every shuttle station whose crossing the route uses.
static void OfferToFerries(const PoolArray<RoutePoint>& route, const Handle<>& unit)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Snapshot first: booking a ferry refreshes the map, which may re-plan other routes.
    PoolArray<Handle<>> stations;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (dynamic_cast<ShuttleStation*>(level->ObjectAt(i)) != nullptr)
            stations.Append(level->objects.ItemAt(i));
    for (int32_t s = 0; s < stations.Count(); ++s)
    {
        auto* station = static_cast<ShuttleStation*>(stations.ItemAt(s).Get());
        for (int32_t i = 0; i < route.Count(); ++i)
        {
            const int32_t code = route.At(i).code;
            // Modulo 10000 gives the spline index for either direction of travel.
            if (code >= 0 && station->UsesSpline(code % 10000))
            {
                // The answer is not needed: a refused unit simply waits for the next plan.
                station->TakePassenger(unit);
                // Each station takes at most one booking, however many of its splines the route
                // uses.
                break;
            }
        }
    }
}
} // namespace Game

Handle<Game::Task> MakeNamedTask(const Handle<>& unit, const PoolString& name, float duration)
{
    return CreateObject<Game::Task>(unit, name, uint8_t(1), duration);
}

Handle<Game::Task> MakeNamedTaskFlagged(const Handle<>& unit, const PoolString& name, float duration, uint8_t workFlag)
{
    return CreateObject<Game::Task>(unit, name, workFlag, duration);
}
