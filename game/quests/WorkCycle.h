#pragma once
// The three shapes of a quest object's order, built on the common job steps of the level: the
// worker's action and carry home (T1), a single work step (T2) and the druid's cast (T3). Each
// object names its shape, step and hooks; there is one builder for all of them.

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/level/ObjectJob.h"

#include <cstdint>

namespace Game
{
class GlobalTask;
class MapObject;
class ObjectInfo;
class Task;

enum class WorkShape : uint8_t
{
    // Per unit: the named step at the object, then "carry" to the main building.
    ActionAndCarry,
    // Per unit: the named step alone.
    SingleStep,
    // Per unit: "cast" (flag 0) for the first hut druid's cast length times the cycles; a druid job.
    DruidCast,
};

struct WorkCycle
{
    WorkShape shape = WorkShape::ActionAndCarry;
    const char* stepName = "action";
    // A druid job: the druid queue and the job's druid flag.
    bool druid = false;
    // The work-speed bonus shortens the step.
    uint8_t speedBonusFlag = 1;
    // Each unit's walk to the object; a plain one (no name) when none is given.
    ApproachMaker approach = nullptr;
    // The cast's length factor.
    float castCycles = 1.0f;
    // Makes the named step in place of a plain named Task (the sprout's water pour).
    Handle<Task> (*makeStep)(const Handle<>& unit, float duration, uint8_t workFlag) = nullptr;
    // Bound to the first unit's named step only.
    WorkCallbacks hooks;
};

// A hook of the object: the function is called with the object and the Task that fired.
Callback MakeHook(const Handle<>& object, Callback::Function function);
// The object's handle as the callbacks name it.
Handle<> SelfHandle(const MapObject& object);

// The object's order of the shape, not yet queued, so that a caller may add to its steps. None,
// with nothing paid, when a cast cannot be timed (no druid hut, no druid, or no "cast" frames).
Handle<GlobalTask> BuildWorkCycle(MapObject& object, const ObjectInfo* row, const WorkCycle& cycle);
// Builds the order and queues it; a cast that cannot be timed is refused through the object's
// OnActivate. False when refused.
bool QueueWorkCycle(MapObject& object, const ObjectInfo* row, const WorkCycle& cycle);
// The first unit's named step of a built job (its hooks' Task), or none.
Task* FirstWorkStep(GlobalTask& job);
// The unit's step list (the sequence holding its named step and what follows), or none.
Task* UnitSteps(GlobalTask& job, int32_t unit);

// A hook's Task's share of its time: elapsed / duration, -1 without a positive duration or a Task.
float StepProgressOf(const Handle<>& task);

// Standard hooks (Callback functions; the target is the map object, the argument the Task).
// The object takes no more orders: its interactive flag is cleared, so from the next update it
// takes no presses and shows no glow.
int32_t StopInteraction(__BaseClass__* target, Handle<> task);
// The same; the name the chests' and the restorator's rows use.
int32_t ClearInteractiveFlag(__BaseClass__* target, Handle<> task);
// The work timer follows the step: elapsed / duration, -1 without a positive duration.
int32_t StandardStepProgress(__BaseClass__* target, Handle<> task);
} // namespace Game
