#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The troll druid.
class TrolDruid : public MapObject
{
public:
    TrolDruid(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    int32_t value1 = 0;
    Handle<> handle2;
    int32_t value2 = 0;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::TrolDruid> CreateTrolDruid(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
