#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A tree that falls (number 0 or 1).
class TreeOUT : public MapObject
{
public:
    explicit TreeOUT(int32_t number);

    // The constructor body.
    void Init(int32_t number);
    // Links the pipe sections that carry the tree's tag, in screen order.
    void LinkObstacles();

    // Set by the tribes' field every frame; the tree-out clears it once its tribes obstacles are gone.
    bool held = false;
    Handle<> handle1;
    int32_t value1 = 0;
    Handle<> handle2;
    Handle<> handle3;
    PoolArray<Handle<>> linkedObstacles;
    int32_t value2 = 0;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::TreeOUT> CreateTreeOUT(int32_t number);
