/*
 * Turns a map object's order into a queued global task that units pick up. BeginObjectJob pays the
 * row's cost, builds the task and fills its refund with that same price. QueueBuildJob and
 * QueueGatherJob then add one approach step and one work sequence per needed unit through
 * AddUnitSteps before queuing the task. The remaining functions are lookups shared by object code:
 * step progress, the first worker or druid, animation lengths, level goals, experience, images,
 * bounds and shadows.
 */
#include "game/level/ObjectJob.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/ObjectsInfo.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"

namespace Game
{
Handle<GlobalTask> BeginObjectJob(MapObject& object, const ObjectInfo* row)
{
    // The object's state is reset before the cost is paid, so the job starts with the work timer
    // at 0.
    object.ResetInfo();
    object.WorkTimer = 0.0f;
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->PayCost(row, 0, level->mainBuilding);
    Handle<GlobalTask> job = CreateGlobalTask();
    job->target = Handle<>::FromIndex(object.ownHandle);
    job->druidJob = object.druidJob;
    // The refund is cleared first, so a null row leaves every refund value at zero, and
    // unitsNeeded keeps whatever the new task already had.
    job->refund.ResetData();
    if (row != nullptr)
    {
        job->unitsNeeded = row->peopleCost;
        job->refund.foodProfit = row->foodCost;
        job->refund.woodProfit = row->woodCost;
        job->refund.stoneProfit = row->stoneCost;
        job->refund.silverProfit = row->silverCost;
        job->refund.waterProfit = row->waterCost;
    }
    return job;
}

void AddUnitSteps(GlobalTask& job, Handle<Task> approach, std::initializer_list<Handle<Task>> steps)
{
    // Each call appends one entry to approachTasks and one to workTasks together. The sequence is
    // an unowned task (empty unit) whose subtasks are the given steps, kept in list order.
    job.approachTasks.Append(approach);
    Handle<Task> sequence = MakeTask1(Handle<>());
    for (const Handle<Task>& step : steps)
        sequence->subTasks.Append(step);
    job.workTasks.Append(sequence);
}

void QueueObjectJob(const Handle<GlobalTask>& job)
{
    QueueGlobalTask(job);
}

namespace
{
void SetCallbacks(Task& step, const WorkCallbacks& callbacks)
{
    // Copies all three callbacks, so an empty WorkCallbacks also clears any callbacks the step
    // had.
    step.onStart = callbacks.onStart;
    step.onProgress = callbacks.onProgress;
    step.onEnd = callbacks.onEnd;
}
} // namespace

void QueueBuildJob(MapObject& object, const ObjectInfo* row, const WorkCallbacks& callbacks)
{
    Handle<GlobalTask> job = BeginObjectJob(object, row);
    const Handle<> self = Handle<>::FromIndex(object.ownHandle);
    const float duration = row != nullptr ? row->timeCost : 0.0f;
    // With a peopleCost of 3 this loop adds three approach and build pairs. A count of 0 or less
    // adds none, but the job is still queued.
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> build = MakeBuildTask(Handle<>(), duration);
        build->target = self;
        // Only the first unit's build step gets the callbacks, so they are attached to one step
        // rather than once per unit.
        if (i == 0)
            SetCallbacks(*build.Get(), callbacks);
        AddUnitSteps(*job.Get(), MakeTask2(Handle<>(), self), {build});
    }
    QueueObjectJob(job);
}

void QueueGatherJob(MapObject& object, const ObjectInfo* row, ApproachMaker approach, const WorkCallbacks& callbacks)
{
    Handle<GlobalTask> job = BeginObjectJob(object, row);
    const Handle<> self = Handle<>::FromIndex(object.ownHandle);
    const float duration = row != nullptr ? row->timeCost : 0.0f;
    Level* level = CurrentLevel();
    // Without a level, the carry step gets an empty handle as its destination.
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> work = MakeNamedTask(Handle<>(), PoolString("action"), duration);
        work->target = self;
        if (i == 0)
            SetCallbacks(*work.Get(), callbacks);
        // The gathering sequence runs in this order: the "action" work on the object, then
        // carrying to home.
        AddUnitSteps(*job.Get(), approach(Handle<>(), self), {work, MakeCarryTaskB(Handle<>(), home)});
    }
    QueueObjectJob(job);
}

float StepProgress(const Task& step)
{
    // For example, elapsed 1.5 and duration 3 gives 0.5. A duration of 0 or less returns -1
    // instead of dividing.
    return step.duration > 0.0f ? step.elapsed / step.duration : -1.0f;
}

Handle<> WorkerOfStep(const Handle<>& step)
{
    auto* task = dynamic_cast<Task*>(step.Get());
    // A unit is returned only when the step really is a Task and its unit is a Worker. Any other
    // unit gives an empty handle.
    if (task == nullptr || dynamic_cast<Worker*>(task->unit.Get()) == nullptr)
        return Handle<>();
    return task->unit;
}

Handle<> FirstMainBuildingWorker()
{
    Level* level = CurrentLevel();
    auto* main = level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
    if (main == nullptr || main->workers.Count() == 0)
        return Handle<>();
    return main->workers.ItemAt(0);
}

Handle<> FirstHutDruid()
{
    Level* level = CurrentLevel();
    if (level == nullptr || level->druidHuts.Count() == 0)
        return Handle<>();
    auto* hut = dynamic_cast<DruidHut*>(level->druidHuts.ItemAt(0).Get());
    return hut != nullptr ? hut->druid : Handle<>();
}

bool UnitAnimationLength(const Handle<>& unit, const char* name, float& length, int32_t direction)
{
    auto* active = dynamic_cast<ActiveObject*>(unit.Get());
    OrientedAnimation* set = active != nullptr ? active->FindAnimation(PoolString(name)) : nullptr;
    // A direction of -1 or below selects the set's current direction.
    Animation* shown = set != nullptr ? set->Direction(direction >= 0 ? direction : set->direction) : nullptr;
    if (shown == nullptr || shown->resource.Get() == nullptr || shown->resource->FrameCount() <= 0)
        return false;
    // For example, 12 frames at 0.05 each gives 0.6. On a false return, length is left untouched.
    length = float(shown->resource->FrameCount()) * shown->frameTime;
    return true;
}

Handle<> LevelGoalItem(int32_t goalType)
{
    Level* level = CurrentLevel();
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    auto* goals = gui != nullptr ? dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()) : nullptr;
    if (goals == nullptr)
        return Handle<>();
    try
    {
        return goals->GetGoalItem(goalType);
    }
    catch (int)
    {
        // GetGoalItem reports an unknown type by throwing an int. The failure is forgotten here so
        // the empty handle is the only result.
        ForgetToleratedFailure();
        // A goal type the level does not have.
        return Handle<>();
    }
}

void CreditLevelGoal(int32_t goalType, int32_t amount, const Handle<>& source)
{
    Handle<> held = LevelGoalItem(goalType);
    if (auto* item = dynamic_cast<GoalItem*>(held.Get()))
        item->AddProgressFrom(amount, source);
}

void NoteLevelFireOut()
{
    Level* level = CurrentLevel();
    // Nothing happens while anything still burns, so the goal credit and the sound stop come only
    // after the last fire.
    if (level == nullptr || !level->NothingBurning())
        return;
    CreditLevelGoal(89, 1, level->mainBuilding);
    if (gGame == nullptr)
        return;
    if (auto* ambience = dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()))
        ambience->StopFireSound();
}

void AddExperience(const char* deed)
{
    if (gGame != nullptr && gGame->expirienceManager.Get() != nullptr)
        gGame->expirienceManager->AddPoints(PoolString(deed));
}

Handle<Animation> ImageOrBlank(const char* name, uint8_t mirror)
{
    // The name is lowercased before the lookup. A name that is not found passes a null resource on
    // to the creation call.
    ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(name).ToLower());
    return CreateAnimationFromResourceWithMode(found.Get(), mirror);
}

void SetBoundsFromImage(GameObject& object, const Animation* image)
{
    const AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
    if (object.placementRecord == nullptr || resource == nullptr || resource->FrameCount() == 0)
        return;
    // For example, a record at x 50 with a box x of -8 and a width of 32 gives x 42 and width 32.
    object.x = float(object.placementRecord->x) + resource->box.x;
    object.y = float(object.placementRecord->y) + resource->box.y;
    object.width = resource->box.width;
    object.height = resource->box.height;
}

Handle<AnimationObject> MakeShadowObject(const char* image, GameObjectEditor& anchor)
{
    // The lookup uses the lowercased name, but the object is created with the name as given.
    if (GetAnimation(PoolString(image).ToLower()).Get() == nullptr)
        return Handle<AnimationObject>();
    Handle<AnimationObject> shadow = CreateObject<AnimationObject>(PoolString(image));
    // Only a pointer to the anchor is stored, so the anchor has to outlive the shadow.
    shadow->placementRecord = &anchor;
    shadow->hittable = false;
    shadow->layer = -2;
    return shadow;
}
} // namespace Game
