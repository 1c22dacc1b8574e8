#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/Delay.h"

#include <cstdint>

namespace Game
{
// The head of a second waterfall.
class Head_Falls2 : public MapObject
{
public:
    Head_Falls2();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    PoolArray<Delay> delays1;
    PoolArray<Delay> delays2;
    PoolArray<Delay> delays3;
    PoolArray<Delay> delays4;
    PoolArray<Delay> delays5;
    PoolArray<int32_t> values1;
    PoolArray<int32_t> values2;
    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
    PoolArray<Handle<>> list4;
    PoolArray<int32_t> values3;
    PoolArray<Handle<>> list5;
    PoolArray<int32_t> values4;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Delay delay1;
    Delay delay2;
    int32_t value4 = 0;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    SoundRef sound;
};
} // namespace Game

Handle<Game::Head_Falls2> CreateHead_Falls2();
