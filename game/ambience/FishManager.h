#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's fish and their spawn zones.
class FishManager : public GameObject
{
public:
    FishManager() = default;

    bool enabled = true;
    float elapsed = 0.0f;
    PoolArray<Handle<>> zones;
};
} // namespace Game

Handle<Game::FishManager> CreateFishManager();
