#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// The restorer of a forest: brings felled and charred trees in its range back.
class ForestRestorator : public MapObject
{
public:
    ForestRestorator();

    // The constructor body.
    void Init();

    // The level's trees whose anchors lie within the placement's range, in the level's order.
    void CollectTrees();

    Handle<> handle1;
    Handle<> handle2;
    // The trees in range.
    PoolArray<Handle<>> trees;
};
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator();
