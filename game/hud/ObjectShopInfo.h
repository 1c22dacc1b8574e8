#pragma once

#include "core/Callback.h"
#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// An object kind's entry in the shop.
class ObjectShopInfo : public __BaseClass__
{
public:
    ObjectShopInfo();

    // The constructor body.
    void Init();

    int32_t value1 = 0;
    FixedArray<HandleList> itemRows;
    PoolString name1;
    PoolString name2;
    Handle<> handle;
    Callback callback1;
    Callback callback2;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    SoundRef sound;
};
} // namespace Game

Handle<Game::ObjectShopInfo> CreateObjectShopInfo();
