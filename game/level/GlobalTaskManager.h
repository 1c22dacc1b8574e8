#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The queue of jobs of the workers or of the druids.
class GlobalTaskManager : public GameObject
{
public:
    explicit GlobalTaskManager(bool nonHardcore);

    bool nonHardcore = false;
    PoolArray<Handle<>> jobs;
    PoolArray<Handle<>> list;
    Handle<> currentJob;
};
} // namespace Game

Handle<Game::GlobalTaskManager> CreateGlobalTaskManager(bool nonHardcore);
