#include "game/units/Human.h"

namespace Game
{
Human::Human()
{
    Init();
}

void Human::Init() {}

void Human::OnWaitEnded(Handle<>) {}

void Human::OnMoveEventA(Handle<>) {}

void Human::OnMoveEventB(Handle<>) {}

void Human::DeliverCargo(Handle<>) {}

int32_t Human::CallWaitEvent(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnWaitEnded(task);
    return 0;
}

int32_t Human::CallMoveEventA(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnMoveEventA(task);
    return 0;
}

int32_t Human::CallMoveEventB(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnMoveEventB(task);
    return 0;
}

int32_t Human::CallDeliverCargo(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->DeliverCargo(task);
    return 0;
}
} // namespace Game
