#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The bear's playground.
class DruidBearPlayground : public MapObject
{
public:
    DruidBearPlayground(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle;
};
} // namespace Game

Handle<Game::DruidBearPlayground> CreateDruidBearPlayground(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
