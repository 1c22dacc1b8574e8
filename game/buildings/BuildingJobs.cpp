// The jobs of a building: construction, repair, demolition and fire-fighting, their callbacks,
// the click that orders them and the cancel of an ordered job.
#include "game/buildings/BuildingObject.h"
#include "game/buildings/BuildingClicks.h"

#include "game/app/Game.h"
#include "game/units/ActiveObject.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/Button.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GUI.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Worker.h"

namespace Game
{
namespace
{
// Returns the level's panel as a GUI, or null when there is no level or the panel is of another
// type.
GUI* Panel()
{
    Level* level = CurrentLevel();
    return level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
}

// Binds a BuildingObject member to the building's handle, so the task system can call it later.
template <void (BuildingObject::*Method)(Handle<>)> Callback On(const Handle<>& building)
{
    return MakeCallback<BuildingObject, Method>(building);
}

// Returns the object's bounds; the hyena waypoint blocking and unblocking use this same rectangle.
FloatRect Rect(const GameObject& object)
{
    return FloatRect{object.x, object.y, object.width, object.height};
}
} // namespace

// Returns the fraction of the task done, so 3 s elapsed of 6 s gives 0.5. It returns -1 when there
// is no task or the duration is not positive.
float BuildingObject::TaskProgress(const Handle<>& task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr || step->duration <= 0.0f)
        return -1.0f;
    return step->elapsed / step->duration;
}

// Pays the cost of the given set from the main building, then queues one job with one approach
// task and one work sequence per required worker. A cost of zero workers queues a job with no
// tasks.
void BuildingObject::OrderJob(const ObjectInfo* row, int32_t set, const JobStep* steps, int32_t stepCount,
                              int32_t workStep, const Callback& arrive, const Callback& progress, const Callback& done)
{
    if (row == nullptr)
        return;
    ResetInfo();
    WorkTimer = 0.0f;
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->PayCost(row, set, level->mainBuilding);
    // The cost is read after paying, to fill the refund and the worker count.
    const CostSet cost = CostSetOf(*row, set);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    Handle<GlobalTask> job = CreateGlobalTask();
    job->target = self;
    // Cancelling the job pays back what it cost.
    job->refund.ResetData();
    job->refund.foodProfit = cost.food;
    job->refund.woodProfit = cost.wood;
    job->refund.stoneProfit = cost.stone;
    job->refund.silverProfit = cost.silver;
    job->refund.waterProfit = cost.water;
    job->unitsNeeded = cost.workers;
    const Handle<> none;
    for (int32_t unit = 0; unit < cost.workers; ++unit)
    {
        // The fire fighters run to the fire; the others walk.
        const bool runs = stepCount > 0 && steps[0].kind == StepKind::WaterRunTo;
        job->approachTasks.Append(runs ? MakeWaterRunTask(none, self) : MakeTask2(none, self));
        Handle<Task> sequence = MakeTask1(none);
        // For runners, step 0 becomes the approach and is not repeated in the sequence, but
        // workStep still indexes the full steps array.
        for (int32_t s = runs ? 1 : 0; s < stepCount; ++s)
        {
            Handle<Task> step;
            switch (steps[s].kind)
            {
            case StepKind::Build:
                step = MakeBuildTask(none, steps[s].duration);
                break;
            case StepKind::Demolish:
                step = MakeDemolishTask(none, steps[s].duration);
                break;
            case StepKind::Action:
                step = MakeActionTask(none, steps[s].duration, 0);
                break;
            case StepKind::WaterPour:
                step = MakeWaterPourTaskB(none, steps[s].duration, 0);
                break;
            case StepKind::CarryHome:
                step = MakeCarryTask(none, home);
                break;
            case StepKind::WaterRunTo:
                step = MakeWaterRunTask(none, self);
                break;
            case StepKind::WaterRunHome:
                step = MakeWaterRunTask(none, home);
                break;
            case StepKind::WalkHome:
                step = CreateTargetTask(none, home);
                break;
            }
            // Only the first worker's step at workStep carries the callbacks, so arrive, progress
            // and done each fire once per job, not once per worker.
            if (unit == 0 && s == workStep)
            {
                step->onStart = arrive;
                step->onProgress = progress;
                step->onEnd = done;
            }
            sequence->subTasks.Append(step);
        }
        job->workTasks.Append(sequence);
    }
    QueueGlobalTask(job);
}

void BuildingObject::StartBuild()
{
    // The site holds the hyenas whose way home crosses it until it is demolished or given up.
    if (Level* level = CurrentLevel())
        level->BlockHyenaWaypoints(Rect(*this), true);
    // Construction takes the row's timeCost from set 0. A missing row gives 0 s, but OrderJob then
    // returns without ordering anything.
    const JobStep steps[] = {{StepKind::Build, Info != nullptr ? Info->timeCost : 0.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    OrderJob(Info, 0, steps, 1, 0, Callback(), On<&BuildingObject::OnBuildProgress>(self),
             On<&BuildingObject::OnBuildDone>(self));
}

void BuildingObject::StartRepair()
{
    // Repair uses the same build step and cost set as construction; only the progress and done
    // callbacks differ.
    const JobStep steps[] = {{StepKind::Build, Info != nullptr ? Info->timeCost : 0.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    OrderJob(Info, 0, steps, 1, 0, Callback(), On<&BuildingObject::OnRepairProgress>(self),
             On<&BuildingObject::OnRepairDone>(self));
}

void BuildingObject::StartDemolish()
{
    // Leaving demolition mode and releasing its button here means the next click on a building
    // does not demolish again.
    if (GUI* gui = Panel())
    {
        gui->demolitionMode = 0;
        if (auto* button = dynamic_cast<Button*>(gui->demolitionButton.Get()))
        {
            button->pressed = 0;
            button->toggledOn = false;
        }
    }
    demolishing = true;
    LoadIcon = MakeAnimation("data\\images\\gui\\icons\\builds_load");
    // Uses cost set 1. Workers demolish for demolitionTime and then carry home, and the callbacks
    // are attached to the demolish step.
    const JobStep steps[] = {{StepKind::Demolish, Info != nullptr ? Info->demolitionTime : 0.0f},
                             {StepKind::CarryHome, -1.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    OrderJob(Info, 1, steps, 2, 0, On<&BuildingObject::OnDemolishArrive>(self),
             On<&BuildingObject::OnDemolishProgress>(self), On<&BuildingObject::OnDemolishDone>(self));
}

// Returns the first worker's pour animation length as frame count times frame time, so 12 frames
// at 0.1 s give 1.2 s. It returns -1 without a main building, a worker or an animation.
float BuildingObject::WaterPourTime()
{
    Level* level = CurrentLevel();
    auto* main = level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
    if (main == nullptr || main->workers.Count() == 0)
        return -1.0f;
    auto* worker = dynamic_cast<Worker*>(main->workers.ItemAt(0).Get());
    OrientedAnimation* pour = worker != nullptr ? worker->pourAnim.Get() : nullptr;
    Animation* play = pour != nullptr ? pour->Direction(pour->direction) : nullptr;
    if (play == nullptr || play->resource.Get() == nullptr)
        return -1.0f;
    return float(play->resource->FrameCount()) * play->frameTime;
}

void BuildingObject::StartWatering()
{
    // The pour is timed by a worker's animation: with no worker or no pour there is nothing to
    // time it by, so the click is refused instead.
    const float pour = WaterPourTime();
    if (pour < 0.0f)
    {
        OnActivate();
        return;
    }
    // A burning building works on its fire row: the watering is paid from it.
    const ObjectInfo* fireRow = Info;
    // Workers run to the fire, pour, and run home. workStep 1 puts the callbacks on the pour.
    const JobStep steps[] = {{StepKind::WaterRunTo, -1.0f}, {StepKind::WaterPour, pour}, {StepKind::WaterRunHome, -1.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    OrderJob(fireRow, 0, steps, 3, 1, On<&BuildingObject::OnWaterArrive>(self),
             On<&BuildingObject::OnWaterProgress>(self), On<&BuildingObject::OnWaterDone>(self));
}

// Checks in priority order: demolition mode, then fire, then repair. Burnt and intact buildings do
// nothing here. A broken building on a disabled plot gets the refusal feedback instead of a
// repair.
void BuildingObject::StartAction()
{
    GUI* gui = Panel();
    if (gui != nullptr && gui->demolitionMode != 0)
    {
        StartDemolish();
        return;
    }
    if (burning)
    {
        StartWatering();
        return;
    }
    if (burnt || !broken)
        return;
    if (auto* plot = dynamic_cast<BuildPlace*>(place.Get()); plot != nullptr && !plot->IsEnabled())
    {
        OnActivate();
        return;
    }
    if (CanRepair())
        StartRepair();
}

// Unlike StartAction, a burnt building is handled here: StartBuild rebuilds it, and
// OnBuildProgress then lowers its fireLevel instead of raising buildProgress.
bool StartDemolitionOrFireJob(BuildingObject& building)
{
    if (GUI* gui = Panel(); gui != nullptr && gui->demolitionMode != 0)
        building.StartDemolish();
    else if (building.burning)
        building.StartWatering();
    else if (building.burnt)
        building.StartBuild();
    else
        return false;
    return true;
}

// Acts only when the worker queue reports that it finished tasks belonging to this building. The
// work points of both the building and its plot are then freed.
void BuildingObject::FinishAction()
{
    Level* level = CurrentLevel();
    auto* queue = level != nullptr ? dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()) : nullptr;
    if (queue == nullptr || !queue->FinishTasksOf(Handle<>::FromIndex(ownHandle)))
        return;
    if (auto* yes = dynamic_cast<InfoIcon*>(YesIcon.Get()))
        yes->Hide(0.0f);
    WorkTimer = -1.0f;
    auto* plot = dynamic_cast<BuildPlace*>(place.Get());
    for (MapObject* object : {static_cast<MapObject*>(this), static_cast<MapObject*>(plot)})
        if (object != nullptr)
            for (int32_t i = 0; i < object->WorkPointBusy.Count(); ++i)
                object->WorkPointBusy.ItemAt(i) = 0;
    // A broken building, or one with any build progress, stays where it is.
    if (broken || buildProgress != 0.0f)
        return;
    // Nothing was built: the place is free again, and the hyenas the site held may go home.
    if (plot != nullptr)
        plot->Release();
    if (level != nullptr)
        level->BlockHyenaWaypoints(Rect(*this), false);
    removeRequested = true;
    demolishing = false;
}

// While a burnt building is rebuilt, progress p lowers the fire from 1 to 1 − p; otherwise p is
// the build progress itself.
void BuildingObject::OnBuildProgress(Handle<> task)
{
    const float p = TaskProgress(task);
    WorkTimer = p;
    if (burnt)
        fireLevel = 1.0f - p;
    else
        buildProgress = p;
}

// Tree neighbours are collected again after each completion. A burnt building is also made whole:
// fully built, unbroken and without fire.
void BuildingObject::OnBuildDone(Handle<>)
{
    WorkTimer = -1.0f;
    OnBuilt();
    if (Level* level = CurrentLevel())
        level->CollectTreeNeighbours();
    if (!burnt)
        return;
    buildProgress = 1.0f;
    broken = false;
    burnt = false;
    fireLevel = 0.0f;
}

// The plot's own timer is kept idle while the building's repair progress is shown.
void BuildingObject::OnRepairProgress(Handle<> task)
{
    const float p = TaskProgress(task);
    WorkTimer = p;
    if (auto* plot = dynamic_cast<MapObject*>(place.Get()))
        plot->WorkTimer = -1.0f;
    buildProgress = p;
}

// The plot is marked occupied with an intact building.
void BuildingObject::OnRepairDone(Handle<>)
{
    WorkTimer = -1.0f;
    broken = false;
    if (auto* plot = dynamic_cast<BuildPlace*>(place.Get()))
    {
        plot->free = false;
        plot->holdsBroken = false;
    }
    OnBuilt();
    PlayHere("work_finish");
}

// Once workers arrive, the building can no longer be selected or glow.
void BuildingObject::OnDemolishArrive(Handle<>)
{
    NormalSelectable = false;
    DemolishSelectable = false;
    glowOnHover = false;
    demolishing = true;
}

// The building shrinks as demolition proceeds: at p = 0.25, buildProgress is 0.75.
void BuildingObject::OnDemolishProgress(Handle<> task)
{
    const float p = TaskProgress(task);
    WorkTimer = p;
    buildProgress = 1.0f - p;
}

void BuildingObject::OnDemolishDone(Handle<> task)
{
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->BlockHyenaWaypoints(Rect(*this), false);
    // The payout is the row's demolition profits plus the building's own profits; for example, 5
    // wood plus 2 wood shows 7. The gain is shown over the worker who ran the task.
    ObjectInfo payout;
    if (Info != nullptr)
    {
        payout.woodProfit = Info->demolitionWoodProfit + OwnInfo.woodProfit;
        payout.stoneProfit = Info->demolitionStoneProfit + OwnInfo.stoneProfit;
        payout.silverProfit = Info->demolitionSilverProfit + OwnInfo.silverProfit;
        payout.foodProfit = Info->demolitionFoodProfit + OwnInfo.foodProfit;
        payout.waterProfit = Info->demolitionWaterProfit + OwnInfo.waterProfit;
    }
    auto* step = dynamic_cast<Task*>(task.Get());
    if (auto* worker = step != nullptr ? dynamic_cast<Worker*>(step->unit.Get()) : nullptr)
        worker->ShowResourceGain(payout, Handle<>(), true);
    // The plot becomes free and clickable again once the building is marked for removal.
    if (auto* plot = dynamic_cast<BuildPlace*>(place.Get()))
    {
        plot->free = true;
        plot->holdsBroken = false;
        plot->NormalSelectable = true;
        plot->glowOnHover = true;
    }
    removeRequested = true;
    demolishing = false;
    PlayHere("worker_demolition_finish");
    OnDemolished();
}

void BuildingObject::OnWaterArrive(Handle<>)
{
    glowOnHover = false;
    NormalSelectable = false;
}

// On each tick of the pour, a running fire effect is stopped, and the smoke is started with its
// fade and timer reset.
void BuildingObject::OnWaterProgress(Handle<> task)
{
    WorkTimer = TaskProgress(task);
    if (burnParticles.Get() != nullptr && burnParticles->started)
        burnParticles->Stop(true);
    if (smokeParticles.Get() != nullptr)
        smokeParticles->Start(0.0f);
    smokeFading = 1.0f;
    smokeTime = 0.0f;
}

// Ends as burnt, not burning, so StartDemolitionOrFireJob's next click rebuilds it.
void BuildingObject::OnWaterDone(Handle<>)
{
    WorkTimer = -1.0f;
    SetBurning(false);
    glowOnHover = true;
    NormalSelectable = true;
    burnt = true;
    PlayHere("watering_tree");
}
} // namespace Game
