#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A ship that sails.
class ActiveShip : public ActiveObject
{
public:
    ActiveShip(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    PoolArray<Handle<>> list;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
