#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the structures repaired or cleared in stages.
class PartialStructure : public MapObject
{
public:
    PartialStructure();

    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    Handle<> handle;
    PoolArray<Handle<>> list;
    // The index of the current stage.
    int32_t stage = 0;
    int32_t value2 = 0;
};
} // namespace Game
