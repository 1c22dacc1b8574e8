#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// A zone that opens an info window.
class InfoZone : public GameObject
{
public:
    explicit InfoZone(GameObjectEditor* placement);

    int32_t recordValue = 0;
    Handle<> handle;
};
} // namespace Game

Handle<Game::InfoZone> CreateInfoZone(Game::GameObjectEditor* placement);
