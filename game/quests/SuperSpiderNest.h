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
    // 1.0 while the nest stands, 0.0 once it has been removed.
    float presence = 1.0f;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::SuperSpiderNest> CreateSuperSpiderNest();
