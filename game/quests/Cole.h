#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A coal place.
class Cole : public MapObject
{
public:
    Cole();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::Cole> CreateCole();
