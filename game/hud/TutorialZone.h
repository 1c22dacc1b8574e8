#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// A zone that a tutorial tip points at.
class TutorialZone : public GameObject
{
public:
    explicit TutorialZone(GameObjectEditor* placement);

    int32_t recordValue = 0;
};
} // namespace Game

Handle<Game::TutorialZone> CreateTutorialZone(Game::GameObjectEditor* placement);
