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
    Handle<> handle1;
    Handle<> handle2;
    PoolArray<PoolArray<Handle<>>> rows;
};
} // namespace Game

Handle<Game::Hyiena> CreateHyiena(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
