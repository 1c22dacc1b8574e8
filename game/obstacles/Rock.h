#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// A rock of the level.
class Rock : public MapObject
{
public:
    Rock();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    int32_t value13 = 0;
    int32_t value14 = 0;
    int32_t value15 = 0;
    Handle<> handle5;
    PoolArray<Handle<>> list;
    int32_t value16 = 0;
    // Set by the repair of the level's "destroy_all" bridge: the rock falls.
    bool triggered = false;
};
} // namespace Game

Handle<Game::Rock> CreateRock();
Handle<Game::Rock> CastToRock(int32_t slot, __BaseClass__* object);
