#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/app/ObjectsInfo.h"

#include <cstdint>

namespace Game
{
// One ordered job: the ordering object, the units still wanted, the refund of its cost, the walk
// and work steps handed to its units, and the units given it.
class GlobalTask : public __BaseClass__
{
public:
    GlobalTask() = default;

    // Clears the engaged flag of every assigned unit: they leave their approach steps together.
    void ReleaseUnits();

    Handle<> target;
    bool needsUnits = true;
    bool druidJob = false;
    int32_t unitsNeeded = 0;
    int32_t unitsAssigned = 0;
    // Its profit set holds what the order paid.
    ObjectInfo refund;
    PoolArray<Handle<>> approachTasks;
    PoolArray<Handle<>> workTasks;
    PoolArray<Handle<>> units;
};
} // namespace Game

Handle<Game::GlobalTask> CreateGlobalTask();
