#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The troll's level object.
class YetiMapObject : public MapObject
{
public:
    YetiMapObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The cave rubble is cleared: the troll leaves its last stop for the cave.
    void GoToCave();

    Handle<> handle1;
    Handle<> handle2;
    int32_t value = 0;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::YetiMapObject> CreateYetiMapObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
