/*
 * A hyena on the map: it stands on the home waypoint of its route, blocking it, until a feeding
 * job run through StartAction ends in OnFed, then its HyienaActiveObject figure walks route 0 out,
 * waits, and walks back. LinkWaypoints builds the routes, and the walking and blocking methods
 * read them. Update drives the cycle through the shared flags away, returning, waitTimer,
 * retryTimer and returnCleared. Before the return starts it asks CanReturn whether anyone would be
 * cut off, and during an earthquake it moves over to route 1. Each frame the rectangle passes
 * between the hyena and its figure: from the figure while it walks a task, to the figure
 * otherwise.
 */
#include "game/units/Hyiena.h"

#include "core/Callback.h"
#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/Druid.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/Worker.h"

#include <algorithm>

namespace Game
{
namespace
{
struct Kind
{
    const char* row;
    const char* infoKey;
};
// Indexed by the editor record's variant, 0 or 1: the balance row to look up and the info key.
constexpr Kind kKinds[2] = {{"hyiena", "hyiena info"}, {"brown_huiena", "brown info"}};

// Plays the named sound at horizontal position x; does nothing when no sound of that name is
// found.
void PlayAt(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// Null when the handle holds no waypoint.
HyienaWayPoint* WaypointOf(const Handle<>& handle)
{
    return dynamic_cast<HyienaWayPoint*>(handle.Get());
}

// Called after each change to a waypoint's blocking, so paths see it; does nothing without a map.
void RefreshGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// The object's first work point on the level, in whole pixels.
bool FirstWorkPointOf(const Handle<>& object, IntPoint& point)
{
    auto* o = dynamic_cast<GameObject*>(object.Get());
    if (o == nullptr || o->editorRecord == nullptr || o->editorRecord->workerPoints.Count() == 0)
        return false;
    // Work points are offsets from the object's truncated position: an object at (100.7, 50.2)
    // with point (3, -4) gives (103, 46).
    const WorkPoint& p = o->editorRecord->workerPoints.At(0);
    point = {int32_t(o->x) + p.x, int32_t(o->y) + p.y};
    return true;
}

// Only whether a path exists matters; the route found is thrown away. A home without work points
// counts as unreachable.
bool PathHome(LevelMap& map, ActiveObject& unit, const Handle<>& home)
{
    IntPoint point;
    if (!FirstWorkPointOf(home, point))
        return false;
    Route route;
    return map.FindPath(Handle<>::FromIndex(unit.ownHandle), point, route, false);
}
} // namespace

Hyiena::Hyiena(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Hyiena::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    this->editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    // -1 stands for a missing editor record, which falls into the unknown-variant branch.
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant == 0 || variant == 1)
    {
        if (gGame != nullptr)
            Info = gGame->objects.FindRow(kKinds[variant].row);
        InfoKey = PoolString(kKinds[variant].infoKey);
    }
    else
    {
        appLog("Hyena of unknown variant %d: no balance row and no images", variant);
    }
    // The figure is made even for an unknown variant; it then loads no images.
    Handle<HyienaActiveObject> made = CreateHyienaActiveObject(variant);
    animal = made;
    made->standing = true;
    // The figure's x and y are the stand image's frame box offset: placement (200, 120) with box
    // (-30, -40) puts the hyena at (170, 80).
    x = (placement != nullptr ? float(placement->x) : 0.0f) + made->x;
    y = (placement != nullptr ? float(placement->y) : 0.0f) + made->y;
    width = made->width;
    height = made->height;
    waitTimer = 0.0f;
    returning = away = false;
    retryTimer = 0.0f;
    heldByConstruction = routeSwitching = returnCleared = false;
    // It starts out blocking its spot.
    blocking = true;
    NormalSelectable = true;
    hittable = true;
}

HyienaActiveObject* Hyiena::Animal() const
{
    return dynamic_cast<HyienaActiveObject*>(animal.Get());
}

void Hyiena::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The figure joins the screen as its own object so it gets updated, but its Draw does nothing;
    // Draw below paints it.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        owner->AddObject(Handle<GameObject>::FromIndex(animal.Slot()));
}

void Hyiena::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
    {
        // Removed only if the screen still holds it.
        const int32_t at = owner->objects.IndexOf(animal);
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}

void Hyiena::UpdateBounds() {}

void Hyiena::Draw(RenderQueue& queue)
{
    if (HyienaActiveObject* a = Animal())
        a->DrawBody(queue);
}

bool Hyiena::RouteBlocks() const
{
    if (routes.Count() == 0 || routes.At(0).Count() == 0)
        return false;
    const HyienaWayPoint* first = WaypointOf(routes.At(0).At(0));
    return first != nullptr && first->Order() == 1;
}

void Hyiena::SetRouteBlocked(bool blocked)
{
    const PoolArray<Handle<>>& route = routes.At(0);
    // The grid is refreshed once per waypoint, not once at the end.
    for (int32_t i = 0; i < route.Count(); ++i)
    {
        if (HyienaWayPoint* point = WaypointOf(route.At(i)))
            point->SetBlocked(blocked);
        RefreshGrid();
    }
}

void Hyiena::LinkWaypoints()
{
    // Route 0 always exists after this, even with no matching waypoints; route 1 exists only when
    // a waypoint of order 10 or more shares the tag.
    routes.Clear();
    routes.Append(PoolArray<Handle<>>());
    Level* level = CurrentLevel();
    if (level != nullptr && placementRecord != nullptr)
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            auto* point = dynamic_cast<HyienaWayPoint*>(level->ObjectAt(i));
            if (point == nullptr || point->placementRecord == nullptr ||
                PoolString::Compare(point->placementRecord->tag, placementRecord->tag) != 0)
                continue;
            const Handle<> handle = Handle<>::FromIndex(point->ownHandle);
            if (point->Order() < 10)
            {
                routes.At(0).Append(handle);
                continue;
            }
            if (routes.Count() == 1)
                routes.Append(PoolArray<Handle<>>());
            routes.At(1).Append(handle);
        }
    for (int32_t r = 0; r < routes.Count(); ++r)
    {
        PoolArray<Handle<>>& route = routes.At(r);
        // Exchange sort by ascending order: orders 3, 1, 2 end as 1, 2, 3.
        for (int32_t i = 0; i < route.Count(); ++i)
            for (int32_t j = i + 1; j < route.Count(); ++j)
                if (WaypointOf(route.At(i))->Order() > WaypointOf(route.At(j))->Order())
                {
                    const Handle<> swap = route.At(i);
                    route.At(i) = route.At(j);
                    route.At(j) = swap;
                }
    }
    if (routes.At(0).Count() == 0)
        return;
    const HyienaWayPoint& home = *WaypointOf(routes.At(0).At(0));
    // Centres the hyena on its home waypoint: a waypoint at x 100, width 25, with a hyena 60 wide
    // gives x = 100 + 12.5 - 30 = 82.5.
    x = home.x + home.width / 2.0f - width / 2.0f;
    y = home.y + home.height / 2.0f - height / 2.0f;
    if (home.Order() == 1)
    {
        WaypointOf(routes.At(0).At(0))->SetBlocked(true);
        RefreshGrid();
    }
}

void Hyiena::StartAction()
{
    Level* level = CurrentLevel();
    // A hyena of an unknown kind has no row to pay or to time the job by.
    if (Info == nullptr || level == nullptr)
        return;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (HyienaActiveObject* a = Animal())
        a->standing = false;
    PlayAt("hyena_call", x);
    OnMouseLeave();
    // What is paid comes back if the job ends before its work starts.
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    // One carry-and-feed step per person of the row's peopleCost. Only the first feed step has the
    // arrival, progress and fed callbacks, so each fires once per job.
    for (int32_t i = 0; i < Info->peopleCost; ++i)
    {
        Handle<Task> feed = MakeNamedTask(Handle<>(), PoolString("action"), Info->timeCost);
        feed->target = self;
        if (i == 0)
        {
            feed->onStart = MakeCallback<Hyiena, &Hyiena::OnKeeperArrived>(self);
            feed->onProgress.target = self;
            feed->onProgress.function = &DynamicObstacle::CallOnWorkProgress;
            feed->onEnd = MakeCallback<Hyiena, &Hyiena::OnFed>(self);
        }
        AddUnitSteps(*job.Get(), MakeCarryTask(Handle<>(), self), {feed});
    }
    QueueObjectJob(job);
}

void Hyiena::OnKeeperArrived(Handle<>)
{
    if (HyienaActiveObject* a = Animal())
        a->standing = true;
    PlayAt("hyena_feeding", x);
}

void Hyiena::OnFed(Handle<>)
{
    // No route 0 waypoints: WorkTimer -1 and no walk, logged only the first time.
    if (routes.Count() == 0 || routes.At(0).Count() == 0)
    {
        // Its walks need a home waypoint: it stays where it is.
        if (!routeLogged)
            appLog("Hyena fed without waypoints: it stays at home");
        routeLogged = true;
        WorkTimer = -1.0f;
    }
    else
    {
        LeaveAlongRoute();
    }
    if (HyienaActiveObject* a = Animal())
        a->standing = true;
}

void Hyiena::LeaveAlongRoute()
{
    PlayAt("hyena_move", x);
    WorkTimer = -1.0f;
    footprintState = 1;
    // footprintState 1 matches what an open waypoint gets in SetBlocked.
    RefreshGrid();
    if (RouteBlocks())
        SetRouteBlocked(false);
    if (HyienaActiveObject* a = Animal())
    {
        const PoolArray<Handle<>>& route = routes.At(0);
        a->BeginTask();
        // Starts at index 1: index 0 is the home waypoint the hyena stands on.
        for (int32_t i = 1; i < route.Count(); ++i)
            a->AddTaskTo(route.At(i));
        a->CommitTask();
    }
    away = true;
    const float refresh = placementRecord != nullptr ? placementRecord->refreshTime : 0.0f;
    // Waits the placement's refreshTime at the far end, or 10 s when that is not positive.
    waitTimer = refresh > 0.0f ? refresh : 10.0f;
}

void Hyiena::ReturnAlongRoute()
{
    if (HyienaActiveObject* a = Animal())
    {
        const PoolArray<Handle<>>& route = routes.At(0);
        a->BeginTask();
        // Walks back from the second-to-last waypoint to home: with 4 waypoints it visits 2, 1, 0.
        for (int32_t i = route.Count() - 2; i >= 0; --i)
            a->AddTaskTo(route.At(i));
        a->CommitTask();
    }
    returning = true;
    away = false;
    PlayAt("hyena_move", x);
}

bool Hyiena::CanReturn()
{
    returnCleared = true;
    Level* level = CurrentLevel();
    if (level == nullptr)
        return returnCleared;
    if (auto* gui = dynamic_cast<GUI*>(level->panel.Get()))
        if (auto* shop = dynamic_cast<Dialog*>(gui->shopDialog.Get()); shop != nullptr && shop->isOpen)
        {
            returnCleared = false;
            return false;
        }
    PoolArray<Handle<>> workers;
    PoolArray<Handle<>> druids;
    PoolArray<Handle<>> jobs;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        // Workers and druids count only while busy or outside. Other map objects count as jobs
        // when their WorkTimer is exactly 0.
        if (auto* worker = dynamic_cast<Worker*>(object))
        {
            if (worker->busy || worker->outside)
                workers.Append(level->objects.ItemAt(i));
        }
        else if (auto* druid = dynamic_cast<Druid*>(object))
        {
            if (druid->busy || druid->outside)
                druids.Append(level->objects.ItemAt(i));
        }
        else if (auto* mapObject = dynamic_cast<MapObject*>(object); mapObject != nullptr && mapObject->WorkTimer == 0.0f)
        {
            jobs.Append(level->objects.ItemAt(i));
        }
    }
    const bool blocks = RouteBlocks();
    // Blocks the route for the test, as it will be once the hyena is back, and opens it again
    // before returning.
    if (blocks)
        SetRouteBlocked(true);
    // Any job found unreachable cancels the return.
    for (int32_t i = 0; i < jobs.Count(); ++i)
        if (!static_cast<GameObject*>(jobs.At(i).Get())->reachable)
            returnCleared = false;
    LevelMap* map = CurrentLevelMap();
    for (int32_t i = 0; i < druids.Count() && returnCleared; ++i)
    {
        auto& druid = *static_cast<Druid*>(druids.At(i).Get());
        // A druid without a hut, or with no path from it to its hut, cancels the return.
        if (druid.hut.Slot() <= 0 || map == nullptr || !PathHome(*map, druid, druid.hut))
            returnCleared = false;
    }
    // Workers must reach the main building's first work point. Both loops stop at the first
    // failure.
    for (int32_t i = 0; i < workers.Count() && returnCleared; ++i)
        if (map == nullptr || !PathHome(*map, *static_cast<Worker*>(workers.At(i).Get()), level->mainBuilding))
            returnCleared = false;
    if (blocks)
        SetRouteBlocked(false);
    return returnCleared;
}

bool Hyiena::SwitchToEarthquakeRoute()
{
    if (routes.Count() < 2)
        return false;
    HyienaActiveObject* a = Animal();
    const PoolArray<Handle<>>& ordinary = routes.At(0);
    const PoolArray<Handle<>>& quake = routes.At(1);
    // While away, it walks to the end of route 0 and then to the end of route 1, and stays away.
    if (away)
    {
        if (a != nullptr)
        {
            a->BeginTask();
            if (ordinary.Count() > 0)
                a->AddTaskTo(ordinary.At(ordinary.Count() - 1));
            a->AddTaskTo(quake.At(quake.Count() - 1));
            a->CommitTask();
        }
        returning = false;
        away = true;
        return true;
    }
    // Already on the way back: nothing is started and false is returned.
    if (returning)
        return false;
    if (a != nullptr)
    {
        a->BeginTask();
        if (ordinary.Count() > 0)
            a->AddTaskTo(ordinary.At(0));
        a->AddTaskTo(quake.At(0));
        a->CommitTask();
    }
    returning = true;
    away = false;
    footprintState = 1;
    blocking = false;
    RefreshGrid();
    NormalSelectable = false;
    hittable = false;
    return true;
}

void Hyiena::Update(float dt)
{
    HyienaActiveObject* a = Animal();
    const bool idle = a == nullptr || a->tasks.Count() == 0;
    // The figure's facing is taken from the placement every frame.
    if (a != nullptr && placementRecord != nullptr)
        a->direction = placementRecord->orientationReal;

    if (away && !routeSwitching)
    {
        NormalSelectable = false;
        hittable = false;
        // The wait counts down only while the figure is idle, so the time is spent at the far end.
        // max keeps it at exactly 0 for the tests below. Resetting returnCleared makes the return
        // run a fresh check.
        if (waitTimer > 0.0f && idle)
        {
            waitTimer = std::max(0.0f, waitTimer - dt);
            returnCleared = false;
        }
        if (waitTimer == 0.0f && idle && !heldByConstruction)
            ReturnAlongRoute();
    }
    // The walk back is done once the figure has no tasks left: the hyena is selectable again and
    // sits centred on its home waypoint.
    if (waitTimer == 0.0f && returning && (a == nullptr || a->tasks.Count() == 0) && !routeSwitching)
    {
        // Home again.
        returning = false;
        NormalSelectable = true;
        hittable = true;
        if (routes.Count() > 0 && routes.At(0).Count() > 0)
        {
            const HyienaWayPoint& home = *WaypointOf(routes.At(0).At(0));
            x = home.x + home.width / 2.0f - width / 2.0f;
            y = home.y + home.height / 2.0f - height / 2.0f;
        }
        if (a != nullptr)
            a->ClearTasks();
        RefreshGrid();
    }
    // This also runs in the same frame ReturnAlongRoute is called. While the check fails,
    // holdStill freezes the figure and the check is retried. Once it passes, the check is not
    // repeated and the home waypoint is blocked ahead of the arrival.
    if (waitTimer == 0.0f && returning && retryTimer <= 0.0f && !routeSwitching)
    {
        if (!returnCleared)
            CanReturn();
        if (returnCleared)
        {
            if (a != nullptr)
                a->holdStill = false;
            if (RouteBlocks())
            {
                WaypointOf(routes.At(0).At(0))->SetBlocked(true);
                RefreshGrid();
            }
        }
        else
        {
            if (a != nullptr)
                a->holdStill = true;
            retryTimer = RandomFloat(1.0f, 2.0f);
        }
    }
    Level* level = CurrentLevel();
    // Fires at most once: after the switch, route 0 is removed and only one route is left.
    if (level != nullptr && level->quakeActive && routes.Count() == 2 && !routeSwitching)
    {
        routeSwitching = true;
        returnCleared = false;
        SwitchToEarthquakeRoute();
    }
    // Once the figure is idle, the old route 0 is dropped and the earthquake route becomes route
    // 0. This happens whether or not SwitchToEarthquakeRoute started a walk.
    if ((a == nullptr || a->tasks.Count() == 0) && routeSwitching)
    {
        routeSwitching = false;
        routes.RemoveAt(0);
    }
    retryTimer = std::clamp(retryTimer - dt, 0.0f, 1.0f);
    if (a != nullptr)
    {
        // A set current task means the figure is walking, so the hyena follows it; otherwise the
        // figure is put on the hyena's rectangle.
        if (a->currentTask.Slot() > 0)
        {
            x = a->x;
            y = a->y;
            width = a->width;
            height = a->height;
        }
        else
        {
            a->x = x;
            a->y = y;
            a->width = width;
            a->height = height;
        }
    }
    MapObject::Update(dt);
}
} // namespace Game

Handle<Game::Hyiena> CreateHyiena(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Hyiena>(editorRecord, placement);
}

Handle<Game::Hyiena> CastToHyiena(const Handle<>& object)
{
    // A new handle to the same slot; empty when the object is no hyena.
    if (dynamic_cast<Game::Hyiena*>(object.Get()) == nullptr)
        return Handle<Game::Hyiena>();
    return Handle<Game::Hyiena>::FromIndex(object.Slot());
}
