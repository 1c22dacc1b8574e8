#include "game/units/ActiveObject.h"

namespace Game
{
ActiveObject::ActiveObject()
{
    Init();
}

void ActiveObject::OnFirstTaskReached(Handle<>) {}

void ActiveObject::OnArrive(Handle<>) {}

void ActiveObject::OnWorkDone(Handle<>) {}

void ActiveObject::OnLastTaskReached(Handle<>) {}

int32_t ActiveObject::CallOnFirstTaskReached(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnFirstTaskReached(task);
    return 0;
}

int32_t ActiveObject::CallOnArrive(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnArrive(task);
    return 0;
}

int32_t ActiveObject::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnWorkDone(task);
    return 0;
}

int32_t ActiveObject::CallOnLastTaskReached(__BaseClass__* target, Handle<> task)
{
    static_cast<ActiveObject*>(target)->OnLastTaskReached(task);
    return 0;
}

void ActiveObject::Init()
{
    speed = 175.0f;
    facing = 4;
}
} // namespace Game
