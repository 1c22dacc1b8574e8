#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The hyenas of a level and their routes.
class Hyiena : public MapObject
{
public:
    Hyiena(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    PoolArray<Handle<>> list;
    // The walking figure.
    Handle<> animal;
    Handle<> handle2;
    // Waypoints in ascending order: route 0 the ordinary one, route 1 the earthquake one.
    PoolArray<PoolArray<Handle<>>> routes;
    bool returnCleared = false;
    // A building on the route holds the hyena from its construction until its demolition.
    bool heldByConstruction = false;
};
} // namespace Game

Handle<Game::Hyiena> CreateHyiena(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
