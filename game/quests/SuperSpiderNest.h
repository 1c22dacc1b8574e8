#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// The great spider's nest.
class SuperSpiderNest : public MapObject
{
public:
    SuperSpiderNest();

    // The constructor body.
    void Init();

    Handle<> handle;
    int32_t value = 0;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::SuperSpiderNest> CreateSuperSpiderNest();
