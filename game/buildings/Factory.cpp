#include "game/buildings/Factory.h"

namespace Game
{
Factory::Factory()
{
    Init();
}

void Factory::Init() {}

bool Factory::IsIdle()
{
    return WorkTimer < 0.0f;
}

void Factory::OnWorkerLeave(Handle<>) {}

void Factory::ApplyGenerationSpeed(Handle<>) {}

void Factory::StartCollect(Handle<>) {}

int32_t Factory::CallOnWorkerLeave(__BaseClass__* target, Handle<> task)
{
    static_cast<Factory*>(target)->OnWorkerLeave(task);
    return 0;
}

int32_t Factory::CallApplyGenerationSpeed(__BaseClass__* target, Handle<> task)
{
    static_cast<Factory*>(target)->ApplyGenerationSpeed(task);
    return 0;
}

int32_t Factory::CallStartCollect(__BaseClass__* target, Handle<> task)
{
    static_cast<Factory*>(target)->StartCollect(task);
    return 0;
}
} // namespace Game
