#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building.
class FoodFactory2 : public Factory
{
public:
    FoodFactory2();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::FoodFactory2> CreateFoodFactory2();
