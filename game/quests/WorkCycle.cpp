/*
 * Builds and queues the worker job for a map object. BuildWorkCycle makes a GlobalTask and, for
 * each unit it needs, adds an approach task and a step, plus a carry home for ActionAndCarry. Only
 * the first unit's step gets the cycle's hooks. QueueWorkCycle queues the job, or calls OnActivate
 * on the object when none could be built. The other helpers read a job's unit steps and copy a
 * step's progress into the object's WorkTimer.
 */
#include "game/quests/WorkCycle.h"

#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/ActiveObject.h"

namespace Game
{
Callback MakeHook(const Handle<>& object, Callback::Function function)
{
    Callback hook;
    hook.target = object;
    hook.function = function;
    return hook;
}

Handle<> SelfHandle(const MapObject& object)
{
    return Handle<>::FromIndex(object.ownHandle);
}

Handle<GlobalTask> BuildWorkCycle(MapObject& object, const ObjectInfo* row, const WorkCycle& cycle)
{
    const bool cast = cycle.shape == WorkShape::DruidCast;
    float castLength = 0.0f;
    // The cast is timed by the first hut's druid facing north; without one it cannot be timed.
    if (cast && !UnitAnimationLength(FirstHutDruid(), "cast", castLength, 0))
        return Handle<GlobalTask>();
    const bool druid = cast || cycle.druid;
    object.druidJob = druid;
    Handle<GlobalTask> job = BeginObjectJob(object, row);
    job->druidJob = druid;
    const Handle<> self = SelfHandle(object);
    // A cast lasts the animation length times castCycles, so 1.5 s × 2 gives 3. Other shapes take
    // the row's timeCost, or 0 without a row.
    const float duration = cast ? castLength * cycle.castCycles : (row != nullptr ? row->timeCost : 0.0f);
    const char* stepName = cast ? "cast" : cycle.stepName;
    const uint8_t flag = cast ? 0 : cycle.speedBonusFlag;
    Level* level = CurrentLevel();
    // With no level the carry goes to an empty handle.
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        // Null factories fall back to a plain approach and a named step.
        Handle<Task> approach = cycle.approach != nullptr ? cycle.approach(Handle<>(), self) : MakeTask2(Handle<>(), self);
        Handle<Task> step = cycle.makeStep != nullptr ? cycle.makeStep(Handle<>(), duration, flag)
                                                      : MakeNamedTaskFlagged(Handle<>(), PoolString(stepName), duration, flag);
        step->target = self;
        // The hooks go on one step only, so each fires once per job rather than once per worker.
        if (i == 0)
        {
            step->onStart = cycle.hooks.onStart;
            step->onProgress = cycle.hooks.onProgress;
            step->onEnd = cycle.hooks.onEnd;
        }
        if (cycle.shape == WorkShape::ActionAndCarry)
            AddUnitSteps(*job.Get(), approach, {step, MakeCarryTaskB(Handle<>(), home)});
        else
            AddUnitSteps(*job.Get(), approach, {step});
    }
    return job;
}

bool QueueWorkCycle(MapObject& object, const ObjectInfo* row, const WorkCycle& cycle)
{
    Handle<GlobalTask> job = BuildWorkCycle(object, row, cycle);
    if (job.Get() == nullptr)
    {
        object.OnActivate();
        return false;
    }
    QueueObjectJob(job);
    return true;
}

Task* UnitSteps(GlobalTask& job, int32_t unit)
{
    // Out-of-range units give null.
    if (unit < 0 || unit >= job.workTasks.Count())
        return nullptr;
    return dynamic_cast<Task*>(job.workTasks.ItemAt(unit).Get());
}

Task* FirstWorkStep(GlobalTask& job)
{
    Task* steps = UnitSteps(job, 0);
    if (steps == nullptr || steps->subTasks.Count() == 0)
        return nullptr;
    return dynamic_cast<Task*>(steps->subTasks.ItemAt(0).Get());
}

float StepProgressOf(const Handle<>& task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // A non-task gives -1.
    return step != nullptr ? StepProgress(*step) : -1.0f;
}

int32_t StopInteraction(__BaseClass__* target, Handle<>)
{
    if (auto* object = dynamic_cast<MapObject*>(target))
        object->NormalSelectable = false;
    // Always returns 0, whatever the target.
    return 0;
}

int32_t ClearInteractiveFlag(__BaseClass__* target, Handle<> task)
{
    return StopInteraction(target, task);
}

int32_t StandardStepProgress(__BaseClass__* target, Handle<> task)
{
    auto* object = dynamic_cast<MapObject*>(target);
    // WorkTimer is written only when the target is a MapObject and the task is a Task.
    if (object != nullptr && dynamic_cast<Task*>(task.Get()) != nullptr)
        object->WorkTimer = StepProgressOf(task);
    return 0;
}
} // namespace Game
