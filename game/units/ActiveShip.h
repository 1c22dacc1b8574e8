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
    // The goal item the ship serves.
    Handle<> goalLink;
    float blink = 0.0f;
    int32_t blinkCount = 0;
    bool blinkRising = false;

    // Ends the goal blink of every map object of the level and blinks the ship twice.
    void DeselectAllMapObjects();
};
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
