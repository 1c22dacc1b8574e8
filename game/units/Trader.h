#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A trader.
class Trader : public MapObject
{
public:
    Trader(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
};
} // namespace Game

Handle<Game::Trader> CreateTrader(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
