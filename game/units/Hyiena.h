#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class HyienaActiveObject;
class ObjectEditor;

// A hyena that sits on a walkway and blocks it until it is fed, then walks its route of
// waypoints out, waits, checks that its return cuts nobody off, and walks back.
class Hyiena : public MapObject
{
public:
    Hyiena(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    // The hyena's rectangle is only set by its own steps.
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Collects the waypoints of the hyena's tag into route 0 (orders below 10) and route 1.
    void LinkWaypoints();
    void LeaveAlongRoute();
    void ReturnAlongRoute();
    // Whether coming back would cut no collected unit or job off; sets returnCleared. The grid is
    // left as it was found.
    bool CanReturn();
    // The earthquake move to route 1; false when none was started.
    bool SwitchToEarthquakeRoute();

    // The feeding job's callbacks.
    void OnKeeperArrived(Handle<> task);
    void OnFed(Handle<> task);

    // Route 0 begins at a waypoint of order 1: only then are its waypoints blocked and opened.
    bool RouteBlocks() const;
    // Blocks (true) or opens every waypoint of route 0, refreshing the grid after each.
    void SetRouteBlocked(bool blocked);
    HyienaActiveObject* Animal() const;

    Handle<> animal;
    // Seconds left at the far end of route 0; 0 while no wait runs.
    float waitTimer = 0.0f;
    // Waypoints in ascending order: route 0 the ordinary one, route 1 the earthquake one.
    PoolArray<PoolArray<Handle<>>> routes;
    bool returning = false;
    bool away = false;
    bool returnCleared = false;
    // Kept within 0..1, so a retry drawn from 1 to 2 s comes after about one second.
    float retryTimer = 0.0f;
    // A building on the route holds the hyena from its construction until its demolition.
    bool heldByConstruction = false;
    bool routeSwitching = false;
    // One log line for a hyena fed without a route.
    bool routeLogged = false;
};
} // namespace Game

Handle<Game::Hyiena> CreateHyiena(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
// The handle when the object is of the class, else none.
Handle<Game::Hyiena> CastToHyiena(const Handle<>& object);
