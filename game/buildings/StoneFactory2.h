#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building.
class StoneFactory2 : public Factory
{
public:
    StoneFactory2();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::StoneFactory2> CreateStoneFactory2();
