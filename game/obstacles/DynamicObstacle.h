#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Base of the obstacles that come and go during a level.
class DynamicObstacle : public MapObject
{
public:
    DynamicObstacle();

    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    Handle<> handle;
    bool flag1 = false;
    bool flag2 = false;
    int32_t state = 1;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};
} // namespace Game
