/*
 * Gives the shared behaviour of obstacles that appear and vanish during a level. A new obstacle
 * neither blocks nor takes clicks. Activate makes it active and blocking on its present footprint,
 * and Update then counts the arrival delay down to the landing and runs any cooldown until then;
 * on the gated levels both clocks wait for the goal. The work handlers hide the obstacle while
 * worked, follow task progress in WorkTimer and count removals. The static forwarders let stored
 * callbacks reach these handlers, or the same helpers on plain map objects.
 */
#include "game/obstacles/DynamicObstacle.h"

#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"

namespace Game
{
DynamicObstacle::DynamicObstacle()
{
    hittable = false;
    glowOnHover = false;
    blocking = false;
    NormalSelectable = false;
}

void DynamicObstacle::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
}

void DynamicObstacle::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
}

void DynamicObstacle::StartAction() {}

bool DynamicObstacle::HeldByLevelGate()
{
    Level* level = CurrentLevel();
    // Only levels 17 and 45 are gated; every other level, and no level at all, lets the obstacles
    // run.
    if (level == nullptr || (level->levelNumber != 17 && level->levelNumber != 45))
        return false;
    // A level without the goal never opens the gate.
    auto* goal = dynamic_cast<GoalItem*>(LevelGoalItem(kGateGoalType).Get());
    return goal == nullptr || !goal->IsComplete();
}

void DynamicObstacle::Update(float dt)
{
    MapObject::Update(dt);
    // The base update still runs while the gate holds; only the arrival and cooldown clocks stop.
    if (HeldByLevelGate())
        return;
    if (!landed)
    {
        if (active)
        {
            // E.g. Activate(2) with dt 0.5 lands on the fourth update, with the delay clamped back
            // to 0.
            arrivalDelay -= dt;
            if (arrivalDelay <= 0.0f)
            {
                arrivalDelay = 0.0f;
                MarkLanded();
            }
        }
        // The cooldown only runs while the obstacle has not landed.
        if (cooldown > 0.0f)
            cooldown -= dt;
    }
    if (auto* warning = dynamic_cast<ParticlesObject*>(warningEffect.Get()))
    {
        warning->offsetX = x + width * 0.5f;
        warning->offsetY = y + height * 0.5f;
    }
}

void DynamicObstacle::Activate(float delay)
{
    active = true;
    arrivalDelay = delay;
    // A zero delay lands at once; otherwise Update lands the obstacle when the delay runs out.
    if (delay == 0.0f)
        MarkLanded();
    // The footprint and blocking change at once, before the landing, and the map refresh takes
    // them in.
    footprintState = presentFootprint;
    blocking = true;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void DynamicObstacle::MarkLanded()
{
    landed = true;
}

void DynamicObstacle::RestartWarning()
{
    if (auto* warning = dynamic_cast<ParticlesObject*>(warningEffect.Get()))
    {
        // Stopping first makes the warning start from the beginning even if it was already
        // running.
        warning->Stop(false);
        warning->Start(0.0f);
    }
}

void DynamicObstacle::StopWarning()
{
    if (auto* warning = dynamic_cast<ParticlesObject*>(warningEffect.Get()))
        warning->Stop(false);
}

namespace
{
// Out of reach while worked on.
void HideForWork(MapObject& object)
{
    object.hittable = object.glowOnHover = false;
    object.NormalSelectable = false;
}

// The work timer follows the Task's share of its time (-1 for a step without a positive duration).
void FollowWork(MapObject& object, const Handle<>& task)
{
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        object.WorkTimer = StepProgress(*step);
}
} // namespace

void DynamicObstacle::OnWorkStart(Handle<>)
{
    HideForWork(*this);
}

void DynamicObstacle::OnWorkProgress(Handle<> task)
{
    FollowWork(*this, task);
}

void DynamicObstacle::OnWorkDone(Handle<>)
{
    ++removalCount;
}

// Other map objects (the queue figures) take the same handlers for their work.
int32_t DynamicObstacle::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    // A DynamicObstacle goes through its virtual handler, so a subclass's override runs; any other
    // map object gets the same hiding directly.
    if (auto* obstacle = dynamic_cast<DynamicObstacle*>(target))
        obstacle->OnWorkStart(task);
    else if (auto* object = dynamic_cast<MapObject*>(target))
        HideForWork(*object);
    return 0;
}

int32_t DynamicObstacle::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    if (auto* obstacle = dynamic_cast<DynamicObstacle*>(target))
        obstacle->OnWorkProgress(task);
    else if (auto* object = dynamic_cast<MapObject*>(target))
        FollowWork(*object, task);
    return 0;
}

int32_t DynamicObstacle::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    // Only dynamic obstacles count a completion; other targets are left as they are. Every
    // forwarder returns 0.
    if (auto* obstacle = dynamic_cast<DynamicObstacle*>(target))
        obstacle->OnWorkDone(task);
    return 0;
}
} // namespace Game
