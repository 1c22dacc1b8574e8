#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// The water of a dam.
class DambWater : public MapObject
{
public:
    DambWater();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle1;
    int32_t value3 = 0;
    Handle<> handle2;
    int32_t value4 = 0;
};
} // namespace Game

Handle<Game::DambWater> CreateDambWater();
