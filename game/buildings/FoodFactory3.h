#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building.
class FoodFactory3 : public Factory
{
public:
    FoodFactory3();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    PoolArray<Handle<>> list;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
};
} // namespace Game

Handle<Game::FoodFactory3> CreateFoodFactory3();
