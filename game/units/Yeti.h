#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
// The troll.
class Yeti : public ActiveObject
{
public:
    Yeti();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    Handle<> handle15;
    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
    Handle<> handle16;
    Handle<> handle17;
    // Near a heat source; the storm writes it every step.
    bool warm = false;
};
} // namespace Game

Handle<Game::Yeti> CreateYeti();

// A second counted handle to the slot when the object is the troll, else none.
Handle<Game::Yeti> CastToYeti(int32_t slot, __BaseClass__* object);
