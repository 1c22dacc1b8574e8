#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the food sources.
class FoodSource : public MapObject
{
public:
    FoodSource();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game
