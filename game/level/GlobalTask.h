#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/app/ObjectsInfo.h"

#include <cstdint>

namespace Game
{
// One queued job: the ordering object, its balance row and its units.
class GlobalTask : public __BaseClass__
{
public:
    GlobalTask() = default;

    Handle<> handle;
    bool assignUnits = true;
    bool flag = false;
    int32_t value1 = 0;
    int32_t value2 = 0;
    ObjectInfo info;
    PoolArray<Handle<>> list1;
    PoolArray<Handle<>> list2;
    PoolArray<Handle<>> list3;
};
} // namespace Game

Handle<Game::GlobalTask> CreateGlobalTask();
