#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building.
class WaterFactory2 : public Factory
{
public:
    WaterFactory2();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
};
} // namespace Game

Handle<Game::WaterFactory2> CreateWaterFactory2();
