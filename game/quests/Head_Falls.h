#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// The head of a waterfall.
class Head_Falls : public MapObject
{
public:
    Head_Falls();

    // The constructor body.
    void Init();

    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Handle<> handle3;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    Handle<> shadow;
    GameObjectEditor shadowPlacement;
};
} // namespace Game

Handle<Game::Head_Falls> CreateHead_Falls();
