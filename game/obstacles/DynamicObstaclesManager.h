#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Spawns the dynamic obstacles of a level.
class DynamicObstaclesManager : public GameObject
{
public:
    DynamicObstaclesManager();

    // The constructor body.
    void Init();

    PoolArray<Handle<>> list;
    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::DynamicObstaclesManager> CreateDynamicObstaclesManager();
