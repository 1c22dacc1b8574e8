/*
 * Builds each workable obstacle's order row from the object's current state and turns a row into a
 * queued global job. Each JobRow overload picks the approach, the work step name, an optional step
 * maker and three work callbacks (start, progress, done) bound to the object's handle.
 * BuildObstacleJob copies a row into a WorkCycle, builds the job, then appends the row's follow-up
 * steps to each unit's step list and hands out work points. StartObstacleJob queues the result,
 * and WithdrawObstacleJob undoes an order either through the object's FinishAction or, once units
 * are at work, by recalling every human whose steps target the object and paying back its cost.
 */
#include "game/obstacles/ObstacleJobs.h"

#include "core/Random.h"
#include "game/app/ObjectsInfo.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/PartialStructure.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/StonePillar.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/obstacles/Wagon.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/quests/QuestItem.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

namespace Game
{
namespace
{
// Objects without an editor record get -1, so callers compare variants without their own null
// check.
int32_t VariantOf(const MapObject& o)
{
    return o.editorRecord != nullptr ? o.editorRecord->variant : -1;
}

// Adapts MakeBuildTask to the row's makeStep signature; the work flag is not used, and
// WaterPourStep below does the same for MakeWaterPourTask.
Handle<Task> BuildStep(const Handle<>& unit, float duration, uint8_t)
{
    return MakeBuildTask(unit, duration);
}

Handle<Task> WaterPourStep(const Handle<>& unit, float duration, uint8_t)
{
    return MakeWaterPourTask(unit, duration);
}

// The object's own staged-structure operations.
WorkCallbacks StagedHooks(MapObject& o)
{
    // All three hooks go through PartialStructure's static forwarders, which call the virtual
    // OnWork methods, so a subclass's overrides still run (ParsingShips reaches Avalanche's
    // handlers this way).
    const Handle<> self = SelfHandle(o);
    return {MakeHook(self, &PartialStructure::CallOnWorkStart), MakeHook(self, &PartialStructure::CallOnWorkProgress),
            MakeHook(self, &PartialStructure::CallOnWorkDone)};
}

// The object's own operations of an obstacle that comes and goes.
WorkCallbacks DynamicHooks(MapObject& o)
{
    const Handle<> self = SelfHandle(o);
    return {MakeHook(self, &DynamicObstacle::CallOnWorkStart), MakeHook(self, &DynamicObstacle::CallOnWorkProgress),
            MakeHook(self, &DynamicObstacle::CallOnWorkDone)};
}

// Ice, snow, thorns and woods: no more clicks, the removal follows the work, the common clearing.
WorkCallbacks ClearingHooks(MapObject& o)
{
    // Progress and done use RoadIce's forwarders whatever the object's class, and the start hook
    // is StopInteraction rather than a class's own OnWorkStart.
    const Handle<> self = SelfHandle(o);
    return {MakeHook(self, &StopInteraction), MakeHook(self, &RoadIce::CallOnWorkProgress),
            MakeHook(self, &RoadIce::CallOnWorkDone)};
}

// Binds T's own OnWorkStart, OnWorkProgress and OnWorkDone by member pointer, so T must declare or
// inherit all three.
template <class T> WorkCallbacks MemberHooks(T& o)
{
    const Handle<> self = SelfHandle(o);
    return {MakeCallback<T, &T::OnWorkStart>(self), MakeCallback<T, &T::OnWorkProgress>(self),
            MakeCallback<T, &T::OnWorkDone>(self)};
}

// Every field not set here keeps its ObstacleJob default: orderable, no follow-ups, no counters,
// no step maker, speed flag 1.
ObstacleJob Row(JobApproach approach, const char* work, WorkCallbacks hooks)
{
    ObstacleJob row;
    row.approach = approach;
    row.work = work;
    row.hooks = hooks;
    return row;
}

// The step is made by BuildStep instead of a plain named step; rows that only name their step
// "build" through Row get no maker.
ObstacleJob BuildRow(JobApproach approach, WorkCallbacks hooks)
{
    ObstacleJob row = Row(approach, "build", hooks);
    row.makeStep = &BuildStep;
    return row;
}

// The elder's hut, the wagon and the parsing ships share one.
ObstacleJob RepairRow(MapObject& o)
{
    // Carried approach, staged hooks and a build step, shared by ElderHut, ParsingShips and Wagon.
    return BuildRow(JobApproach::Carry, StagedHooks(o));
}

ApproachMaker ApproachOf(JobApproach approach)
{
    // Plain has no approach task maker and maps to null.
    switch (approach)
    {
    case JobApproach::Carry:
        return &MakeCarryTask;
    case JobApproach::Run:
        return &MakeRunTask;
    case JobApproach::Plain:
        break;
    }
    return nullptr;
}

// Null when the entry at index holds no Task.
Task* StepAt(PoolArray<Handle<>>& list, int32_t index)
{
    return dynamic_cast<Task*>(list.ItemAt(index).Get());
}
} // namespace

ObstacleJob JobRow(Avalanche& o)
{
    return Row(JobApproach::Carry, "pick", StagedHooks(o));
}

// Start and progress go through DynamicObstacle's forwarders but done goes to the bear's own
// OnWorkDone; idle then staggers the units' departure after the work.
ObstacleJob JobRow(BearObstacle& o)
{
    const Handle<> self = SelfHandle(o);
    ObstacleJob row = Row(JobApproach::Carry, "action",
                          {MakeHook(self, &DynamicObstacle::CallOnWorkStart),
                           MakeHook(self, &DynamicObstacle::CallOnWorkProgress),
                           MakeCallback<BearObstacle, &BearObstacle::OnWorkDone>(self)});
    row.idle = true;
    return row;
}

// The bridge's own counter numbers the units' work points, and BuildObstacleJob writes the built
// job's unitsNeeded into its lastJobUnits.
ObstacleJob JobRow(Big_Bridge& o)
{
    const Handle<> self = SelfHandle(o);
    ObstacleJob row = BuildRow(JobApproach::Carry, {MakeCallback<Big_Bridge, &Big_Bridge::OnWorkStart>(self),
                                                    MakeHook(self, &PartialStructure::CallOnWorkProgress),
                                                    MakeCallback<Big_Bridge, &Big_Bridge::OnWorkDone>(self)});
    row.workPointCounter = &o.workPointCounter;
    row.lastJobUnits = &o.lastJobUnits;
    return row;
}

ObstacleJob JobRow(Bridge& o)
{
    return BuildRow(JobApproach::Plain, MemberHooks(o));
}

// While firstJob is set the units run in to pour water through WaterPourStep; otherwise the same
// staged hooks drive a build step.
ObstacleJob JobRow(Canine& o)
{
    if (o.firstJob)
    {
        ObstacleJob row = Row(JobApproach::Run, "water_pour", StagedHooks(o));
        row.makeStep = &WaterPourStep;
        return row;
    }
    return BuildRow(JobApproach::Run, StagedHooks(o));
}

ObstacleJob JobRow(Cocoon& o)
{
    return Row(JobApproach::Run, "action", MemberHooks(o));
}

ObstacleJob JobRow(Damb& o)
{
    return BuildRow(JobApproach::Carry, MemberHooks(o));
}

ObstacleJob JobRow(ElderHut& o)
{
    return RepairRow(o);
}

// At the troll stage the step becomes "cast" with druid set, but cast stays false, so the work
// cycle keeps the single-step shape.
ObstacleJob JobRow(Fire& o)
{
    ObstacleJob row = Row(JobApproach::Plain, "action", MemberHooks(o));
    if (o.trollStage)
    {
        row.work = "cast";
        row.druid = true;
    }
    return row;
}

// Stage 0 is approached carrying, every later stage running.
ObstacleJob JobRow(Iceberg& o)
{
    return Row(o.stage == 0 ? JobApproach::Carry : JobApproach::Run, "action", StagedHooks(o));
}

ObstacleJob JobRow(IceFloe& o)
{
    ObstacleJob row = Row(JobApproach::Run, "pick", StagedHooks(o));
    // Other variants leave workPointCounter null, so BuildObstacleJob assigns their units no work
    // points.
    const int32_t variant = VariantOf(o);
    // The first entrance is where the ice ship waits by a floe or lies aground at its repair spot:
    // the units take theirs from the second on.
    if ((variant >= 2 && variant <= 4) || variant == IceFloe::kShipRepairSpot)
        row.workPointCounter = &o.workPointCounter;
    return row;
}

ObstacleJob JobRow(Lian& o)
{
    return Row(JobApproach::Plain, "action", MemberHooks(o));
}

// Start goes through QuestItem's forwarder, progress through the staged one and done through
// Mine's own OnWorkDone; afterwards each unit carries to the main building.
ObstacleJob JobRow(Mine& o)
{
    const Handle<> self = SelfHandle(o);
    ObstacleJob row = Row(JobApproach::Plain, "pick",
                          {MakeHook(self, &QuestItem::CallOnWorkStart), MakeHook(self, &PartialStructure::CallOnWorkProgress),
                           MakeCallback<Mine, &Mine::OnWorkDone>(self)});
    row.carryHome = true;
    return row;
}

ObstacleJob JobRow(ParsingShips& o)
{
    return RepairRow(o);
}

ObstacleJob JobRow(Pontoon& o)
{
    const Handle<> self = SelfHandle(o);
    return BuildRow(JobApproach::Plain, {MakeCallback<Pontoon, &Pontoon::OnWorkStart>(self),
                                         MakeHook(self, &Pontoon::CallOnWorkProgress),
                                         MakeCallback<Pontoon, &Pontoon::OnWorkDone>(self)});
}

// One variant runs a plain "action" step; every other variant gets a build step with the same
// staged hooks.
ObstacleJob JobRow(RepairableBuilding& o)
{
    if (VariantOf(o) == 3)
        return Row(JobApproach::Run, "action", StagedHooks(o));
    return BuildRow(JobApproach::Run, StagedHooks(o));
}

ObstacleJob JobRow(RoadIce& o)
{
    return Row(JobApproach::Plain, "pick", ClearingHooks(o));
}

ObstacleJob JobRow(RoadPit& o)
{
    const Handle<> self = SelfHandle(o);
    return Row(JobApproach::Run, "action",
               {MakeCallback<RoadPit, &RoadPit::OnWorkStart>(self), MakeHook(self, &RoadIce::CallOnWorkProgress),
                MakeCallback<RoadPit, &RoadPit::OnWorkDone>(self)});
}

ObstacleJob JobRow(RoadPuddle& o)
{
    const Handle<> self = SelfHandle(o);
    return Row(JobApproach::Carry, "action",
               {MakeCallback<RoadPuddle, &RoadPuddle::OnWorkStart>(self), MakeHook(self, &RoadIce::CallOnWorkProgress),
                MakeCallback<RoadPuddle, &RoadPuddle::OnWorkDone>(self)});
}

ObstacleJob JobRow(RoadSnow& o)
{
    return Row(JobApproach::Plain, "action", ClearingHooks(o));
}

// Done is bound as RoadObstacle's OnWorkDone, so the stone is finished through its RoadObstacle
// base.
ObstacleJob JobRow(RoadStone& o)
{
    const Handle<> self = SelfHandle(o);
    // The stone's progress is the removal's, as the ice's is.
    ObstacleJob row = Row(JobApproach::Plain, "pick",
                          {MakeHook(self, &QuestItem::CallOnWorkStart), MakeHook(self, &RoadIce::CallOnWorkProgress),
                           MakeCallback<RoadObstacle, &RoadObstacle::OnWorkDone>(self)});
    row.carryHome = true;
    return row;
}

ObstacleJob JobRow(RoadThorns& o)
{
    return Row(JobApproach::Plain, "axe", ClearingHooks(o));
}

ObstacleJob JobRow(RoadWeb& o)
{
    const Handle<> self = SelfHandle(o);
    // Like ClearingHooks, except that done goes to the web's own OnWorkDone.
    return Row(JobApproach::Plain, "action",
               {MakeHook(self, &StopInteraction), MakeHook(self, &RoadIce::CallOnWorkProgress),
                MakeCallback<RoadWeb, &RoadWeb::OnWorkDone>(self)});
}

ObstacleJob JobRow(RoadWoods& o)
{
    // Variant 40 is worked with "pick", others with "axe"; both carry home afterwards.
    ObstacleJob row = Row(JobApproach::Plain, VariantOf(o) == 40 ? "pick" : "axe", ClearingHooks(o));
    row.carryHome = true;
    return row;
}

ObstacleJob JobRow(RopeBridge& o)
{
    const Handle<> self = SelfHandle(o);
    return BuildRow(JobApproach::Plain, {MakeHook(self, &RopeBridge::CallOnWorkStart),
                                         MakeHook(self, &Pontoon::CallOnWorkProgress),
                                         MakeCallback<RopeBridge, &RopeBridge::OnWorkDone>(self)});
}

// Stages 0 to 2 build, 4 to 6 act, stage 7 cheers, and any other stage (3, negatives, above 7) is
// unorderable, so StartObstacleJob returns false for them.
ObstacleJob JobRow(Ship& o)
{
    ObstacleJob row = Row(JobApproach::Plain, "build", MemberHooks(o));
    if (o.stage >= 4 && o.stage <= 6)
        row.work = "action";
    else if (o.stage == 7)
    {
        const uint32_t seed = RandomStep();
        // Example: a draw of 0x8000 gives 0x8000 ^ 1, whose low bit is 1, so "happy2".
        row.work = ((seed ^ (seed >> 15)) & 1) == 0 ? "happy1" : "happy2";
    }
    else if (o.stage < 0 || o.stage > 2)
        row.orderable = false; // nothing to order while the ship slides or sails
    return row;
}

ObstacleJob JobRow(SpiderObstacle& o)
{
    const Handle<> self = SelfHandle(o);
    ObstacleJob row = Row(JobApproach::Plain, "cast",
                          {MakeHook(self, &DynamicObstacle::CallOnWorkStart),
                           MakeCallback<SpiderObstacle, &SpiderObstacle::OnWorkProgress>(self),
                           MakeCallback<SpiderObstacle, &SpiderObstacle::OnWorkDone>(self)});
    // cast selects the DruidCast shape in BuildObstacleJob.
    row.cast = true;
    return row;
}

// Stage 3 is a druid cast; stage 2 and later are "action", earlier stages a plain named "build"
// step, since makeStep stays null here.
ObstacleJob JobRow(StatueWhole& o)
{
    if (o.stage == 3)
    {
        ObstacleJob row = Row(JobApproach::Plain, "cast", StagedHooks(o));
        row.cast = true;
        return row;
    }
    return Row(JobApproach::Carry, o.stage >= 2 ? "action" : "build", StagedHooks(o));
}

ObstacleJob JobRow(Statue_18lvl& o)
{
    return Row(JobApproach::Carry, o.stage >= 2 ? "action" : "build", StagedHooks(o));
}

ObstacleJob JobRow(StoneFall& o)
{
    ObstacleJob row = Row(JobApproach::Plain, "pick", DynamicHooks(o));
    row.idle = true;
    return row;
}

ObstacleJob JobRow(StonePillar& o)
{
    const Handle<> self = SelfHandle(o);
    return BuildRow(JobApproach::Plain, {MakeHook(self, &RopeBridge::CallOnWorkStart),
                                         MakeCallback<StonePillar, &StonePillar::OnWorkProgress>(self),
                                         MakeCallback<StonePillar, &StonePillar::OnWorkDone>(self)});
}

ObstacleJob JobRow(SuperRoadSnow& o)
{
    // A stone variant is picked and carried home; plain snow is an "action" with no carry. Both
    // wait idly first.
    ObstacleJob row = Row(JobApproach::Plain, o.stone ? "pick" : "action", DynamicHooks(o));
    row.idle = true;
    row.carryHome = o.stone;
    return row;
}

ObstacleJob JobRow(TreeObstacle& o)
{
    const Handle<> self = SelfHandle(o);
    return Row(JobApproach::Plain, "axe",
               {MakeHook(self, &QuestItem::CallOnWorkStart), MakeCallback<TreeObstacle, &TreeObstacle::OnWorkProgress>(self),
                MakeCallback<TreeObstacle, &TreeObstacle::OnWorkDone>(self)});
}

ObstacleJob JobRow(TrubesObstacles& o)
{
    ObstacleJob row = Row(JobApproach::Plain, "action", MemberHooks(o));
    // Appends a movie step to the main building after the work.
    row.moovieHome = true;
    return row;
}

ObstacleJob JobRow(Wagon& o)
{
    return RepairRow(o);
}

ObstacleJob JobRow(YetiCaveObstacle& o)
{
    const Handle<> self = SelfHandle(o);
    ObstacleJob row = Row(JobApproach::Plain, "pick",
                          {MakeHook(self, &StopInteraction), MakeHook(self, &RoadIce::CallOnWorkProgress),
                           MakeCallback<YetiCaveObstacle, &YetiCaveObstacle::OnWorkDone>(self)});
    row.carryHome = true;
    return row;
}

Handle<GlobalTask> BuildObstacleJob(MapObject& object, const ObstacleJob& row)
{
    if (!row.orderable)
        return Handle<GlobalTask>();
    WorkCycle cycle;
    // Only cast selects DruidCast; druid alone keeps SingleStep with the druid flag set.
    cycle.shape = row.cast ? WorkShape::DruidCast : WorkShape::SingleStep;
    cycle.stepName = row.work;
    cycle.druid = row.druid;
    cycle.speedBonusFlag = row.speedFlag;
    cycle.approach = ApproachOf(row.approach);
    cycle.makeStep = row.makeStep;
    cycle.hooks = row.hooks;
    Handle<GlobalTask> job = BuildWorkCycle(object, object.Info, cycle);
    if (job.Get() == nullptr)
        return job;
    // Reported as soon as the job exists, before any follow-up steps are added.
    if (row.lastJobUnits != nullptr)
        *row.lastJobUnits = job->unitsNeeded;
    Level* level = CurrentLevel();
    // Without a current level the carry and movie follow-ups get an empty target.
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    // Example: a counter at 5 with three work tasks gives the approach tasks points 5, 6 and 7 and
    // leaves the counter at 8; a missing approach task or step list still uses up its number.
    for (int32_t i = 0; i < job->workTasks.Count(); ++i)
    {
        if (row.workPointCounter != nullptr)
        {
            if (Task* approach = StepAt(job->approachTasks, i))
                approach->workPoint = *row.workPointCounter;
            *row.workPointCounter += 1;
        }
        // Units without a step list get no follow-ups, though their work point was already counted
        // above.
        Task* steps = UnitSteps(*job.Get(), i);
        if (steps == nullptr)
            continue;
        if (row.idle)
        {
            // The units leave one after the other: unit i waits i to i + 0.5 s.
            float wait = 0.0f;
            if (i > 0)
            {
                const uint32_t seed = RandomStep();
                // Example: unit 2 with a draw whose top half is 32767 waits 2 + 0.5 × 0.49999,
                // about 2.25 s.
                wait = float(i) + 0.5f * (float(seed >> 16) / 65535.0f);
            }
            steps->subTasks.Append(MakeNamedTask(Handle<>(), PoolString("idle"), wait));
        }
        if (row.carryHome)
            steps->subTasks.Append(MakeCarryTaskB(Handle<>(), home));
        if (row.moovieHome)
            steps->subTasks.Append(MakeMovieTask(Handle<>(), home));
    }
    return job;
}

bool StartObstacleJob(MapObject& object, const ObstacleJob& row)
{
    // Checked here too, so an unorderable row returns false without OnActivate being called.
    if (!row.orderable)
        return false;
    Handle<GlobalTask> job = BuildObstacleJob(object, row);
    if (job.Get() == nullptr)
    {
        // A job that could not be built is handed back to the object through OnActivate.
        object.OnActivate();
        return false;
    }
    QueueObjectJob(job);
    return true;
}

namespace
{
// Searches a task and its nested subTasks depth-first; true when any of them targets the given
// slot. A handle that holds no Task ends its branch.
bool StepsTarget(const Handle<>& handle, int32_t slot)
{
    auto* step = dynamic_cast<const Task*>(handle.Get());
    if (step == nullptr)
        return false;
    if (step->target.Slot() == slot)
        return true;
    for (int32_t i = 0; i < step->subTasks.Count(); ++i)
        if (StepsTarget(step->subTasks.ItemAt(i), slot))
            return true;
    return false;
}
} // namespace

void WithdrawObstacleJob(MapObject& object)
{
    // A negative WorkTimer is the idle mark this function sets at its end, so there is nothing to
    // withdraw.
    if (object.WorkTimer < 0.0f)
        return;
    // Queued or on the way: the queue still holds the job and refunds it.
    object.FinishAction();
    // If FinishAction left the timer negative, the queued job is gone and the rest is skipped.
    if (object.WorkTimer < 0.0f)
        return;
    // At work: the queue has let the job go, so its units are found by their steps.
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Units are matched by the object's handle slot in their steps' targets.
    const int32_t slot = object.ownHandle;
    bool recalled = false;
    // Every human with a step aimed at the object, current or queued, loses its current task and
    // is recalled.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* unit = dynamic_cast<Human*>(level->ObjectAt(i));
        if (unit == nullptr)
            continue;
        bool working = StepsTarget(unit->currentTask, slot);
        for (int32_t t = 0; !working && t < unit->tasks.Count(); ++t)
            working = StepsTarget(unit->tasks.ItemAt(t), slot);
        if (!working)
            continue;
        unit->currentTask = Handle<>();
        unit->Recall();
        recalled = true;
    }
    // With no unit found, nothing is refunded and WorkTimer and the work points stay as they are.
    if (!recalled)
        return;
    // The refund is a fresh global task whose profit fields carry the object's costs; with no Info
    // only the reset data is paid.
    Handle<GlobalTask> refund = CreateGlobalTask();
    refund->refund.ResetData();
    if (const ObjectInfo* row = object.Info)
    {
        refund->refund.foodProfit = row->foodCost;
        refund->refund.woodProfit = row->woodCost;
        refund->refund.stoneProfit = row->stoneCost;
        refund->refund.silverProfit = row->silverCost;
        refund->refund.waterProfit = row->waterCost;
    }
    PayJobRefund(refund);
    // Marks the object idle and clears every work point so a new order can take them.
    object.WorkTimer = -1.0f;
    for (int32_t i = 0; i < object.WorkPointBusy.Count(); ++i)
        object.WorkPointBusy.ItemAt(i) = 0;
}
} // namespace Game
