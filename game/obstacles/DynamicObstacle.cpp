#include "game/obstacles/DynamicObstacle.h"

namespace Game
{
DynamicObstacle::DynamicObstacle()
{
    hittable = false;
    glowOnHover = false;
    blocking = false;
    NormalSelectable = false;
}

void DynamicObstacle::OnWorkStart(Handle<>) {}

void DynamicObstacle::OnWorkProgress(Handle<>) {}

void DynamicObstacle::OnWorkDone(Handle<>) {}

int32_t DynamicObstacle::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    static_cast<DynamicObstacle*>(target)->OnWorkStart(task);
    return 0;
}

int32_t DynamicObstacle::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    static_cast<DynamicObstacle*>(target)->OnWorkProgress(task);
    return 0;
}

int32_t DynamicObstacle::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<DynamicObstacle*>(target)->OnWorkDone(task);
    return 0;
}
} // namespace Game
