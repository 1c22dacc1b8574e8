#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
// One hyena (look 0) or brown one (look 1).
class HyienaActiveObject : public ActiveObject
{
public:
    explicit HyienaActiveObject(int32_t look);

    // The constructor body.
    void Init(int32_t look);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    PoolWString text;
    // Neither follows its route nor shows its walk.
    bool holdStill = false;
};
} // namespace Game

Handle<Game::HyienaActiveObject> CreateHyienaActiveObject(int32_t look);
