#include "game/obstacles/DynamicObstacle.h"

#include "game/level/ObjectJob.h"
#include "game/level/Task.h"

namespace Game
{
DynamicObstacle::DynamicObstacle()
{
    hittable = false;
    glowOnHover = false;
    blocking = false;
    NormalSelectable = false;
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

void DynamicObstacle::OnWorkDone(Handle<>) {}

// Other map objects (the queue figures) take the same handlers for their work.
int32_t DynamicObstacle::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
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
    if (auto* obstacle = dynamic_cast<DynamicObstacle*>(target))
        obstacle->OnWorkDone(task);
    return 0;
}
} // namespace Game
