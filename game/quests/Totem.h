#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A totem.
class Totem : public MapObject
{
public:
    Totem(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value1 = 0;
    Handle<> handle6;
    Handle<> handle7;
    int32_t value2 = 0;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
};
} // namespace Game

Handle<Game::Totem> CreateTotem(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
