#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's birds.
class BirdsManager : public GameObject
{
public:
    BirdsManager() = default;

    bool enabled = true;
    float elapsed = 0.0f;
};
} // namespace Game

Handle<Game::BirdsManager> CreateBirdsManager();
