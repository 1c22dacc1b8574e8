#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A snow man.
class SnowMan : public MapObject
{
public:
    SnowMan();

    // The constructor body.
    void Init();

    PoolArray<Handle<>> list;
    Handle<> handle;
};
} // namespace Game

Handle<Game::SnowMan> CreateSnowMan();
