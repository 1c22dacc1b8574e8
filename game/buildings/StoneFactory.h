#pragma once

#include "core/Handle.h"
#include "game/buildings/Factory.h"

#include <cstdint>

namespace Game
{
// A production building.
class StoneFactory : public Factory
{
public:
    StoneFactory();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::StoneFactory> CreateStoneFactory();
