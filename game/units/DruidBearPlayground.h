#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The bear's home on the level: makes the bear and puts it on the screen beside itself.
class DruidBearPlayground : public MapObject
{
public:
    DruidBearPlayground(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void UpdateBounds() override;

    Handle<> bear;
};
} // namespace Game

Handle<Game::DruidBearPlayground> CreateDruidBearPlayground(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
