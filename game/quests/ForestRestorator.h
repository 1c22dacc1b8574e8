#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// The restorer of a forest.
class ForestRestorator : public MapObject
{
public:
    ForestRestorator();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator();
