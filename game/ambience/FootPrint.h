#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// A footprint of a walking unit.
class FootPrint : public GameObject
{
public:
    FootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* second);

    // The constructor body.
    void Init(int32_t direction, const FloatPoint* position, const FloatPoint* second);

    Handle<> image;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::FootPrint> CreateFootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* second);
