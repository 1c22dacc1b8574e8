#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A boiler.
class Boiler : public MapObject
{
public:
    Boiler();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    int32_t value = 0;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::Boiler> CreateBoiler();
