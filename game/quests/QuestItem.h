#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the quest chest and the crate box.
class QuestItem : public MapObject
{
public:
    QuestItem() = default;

    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    Handle<> handle;
    int32_t value = 0;
};
} // namespace Game
