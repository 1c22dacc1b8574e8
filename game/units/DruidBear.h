#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
// The druid's bear.
class DruidBear : public ActiveObject
{
public:
    DruidBear();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
    ChannelRef channel1;
    ChannelRef channel2;
    PoolArray<Handle<>> list;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::DruidBear> CreateDruidBear();
