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
    Task(Handle<> unit, const PoolString& name, uint8_t workFlag, float duration);

    // Constructor bodies.
    void Init(Handle<> unit);
    void InitWithTarget(Handle<> unit, Handle<> target);
    void InitNamedWithTarget(Handle<> unit, Handle<> target, const PoolString& name);
    void InitNamed(Handle<> unit, const PoolString& name, uint8_t workFlag, float duration);

    // Fills the route from the unit to an enter point of the work target, choosing the point on
    // the first plan and keeping it on later ones.
    void PlanRoute();

    // The unit's animation while a named step has replaced it.
    Handle<> savedAnim;
    uint8_t started = 0;
    uint8_t arrived = 0;
    // The work-speed bonus applies to the step; a worker's way home ignores it.
    uint8_t workFlag = 0;
    PoolArray<Handle<>> subTasks{16};
    PoolArray<RoutePoint> route{16};
    Handle<> unit;
    Handle<> workTarget;
    Handle<> target;
    int32_t workPoint = -1;
    int32_t arrivalFacing = -1;
    PoolString name;
    float elapsed = 0.0f;
    float duration = -1.0f;
    uint8_t needsRoute = 0;
    Callback onStart;
    Callback onProgress;
    Callback onEnd;
    Callback unitOnStart;
    Callback unitOnEnd;
};
} // namespace Game

// A named step with the bonus-speed byte set, and with it given.
Handle<Game::Task> MakeNamedTask(const Handle<>& unit, const PoolString& name, float duration);
Handle<Game::Task> MakeNamedTaskFlagged(const Handle<>& unit, const PoolString& name, float duration, uint8_t workFlag);
