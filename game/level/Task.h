#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/level/PassGrid.h"

#include <cstdint>

namespace Game
{
// One step of a job: what a unit does, to which target, under which name, and the callbacks
// that report its progress. Every constructor builds the same members; they differ in the body.
class Task : public __BaseClass__
{
public:
    explicit Task(Handle<> unit);
    Task(Handle<> unit, Handle<> target);
    Task(Handle<> unit, Handle<> target, const PoolString& name);
    Task(Handle<> unit, const PoolString& name, uint8_t flag, float time);

    // Constructor bodies.
    void Init(Handle<> unit);
    void InitWithTarget(Handle<> unit, Handle<> target);
    void InitNamedWithTarget(Handle<> unit, Handle<> target, const PoolString& name);
    void InitNamed(Handle<> unit, const PoolString& name, uint8_t flag, float time);

    Handle<> handle;
    int32_t kind = 0;
    bool done = false;
    PoolArray<Handle<>> list;
    PoolArray<RoutePoint> routePoints;
    Handle<> unit;
    Handle<> currentTarget;
    Handle<> target;
    int32_t workPoint = 0;
    int32_t step = 0;
    PoolString name;
    int32_t value = 0;
    float time = 0.0f;
    uint8_t flag = 0;
    Callback callback1;
    Callback callback2;
    Callback callback3;
    Callback callback4;
    Callback callback5;
};
} // namespace Game
