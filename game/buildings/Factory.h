#pragma once

#include "core/Handle.h"
#include "game/buildings/BuildingObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// Base of the production buildings: two sounds, each with its channel.
class Factory : public BuildingObject
{
public:
    Factory();

    // The constructor body.
    void Init();

    // Idle while its work timer is below 0.
    bool IsIdle() override;

    virtual void OnWorkerLeave(Handle<> task);
    virtual void ApplyGenerationSpeed(Handle<> task);
    virtual void StartCollect(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkerLeave(__BaseClass__* target, Handle<> task);
    static int32_t CallApplyGenerationSpeed(__BaseClass__* target, Handle<> task);
    static int32_t CallStartCollect(__BaseClass__* target, Handle<> task);

    SoundRef sound1;
    ChannelRef channel1;
    SoundRef sound2;
    ChannelRef channel2;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};
} // namespace Game
