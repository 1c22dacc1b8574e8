#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/app/ObjectsInfo.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
// Base of the workers and druids: the balance row of the current work, bag, dust and sounds.
class Human : public ActiveObject
{
public:
    Human();

    // The constructor body.
    void Init();

    virtual void OnWaitEnded(Handle<> task);
    virtual void OnMoveEventA(Handle<> task);
    virtual void OnMoveEventB(Handle<> task);
    virtual void DeliverCargo(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallWaitEvent(__BaseClass__* target, Handle<> task);
    static int32_t CallMoveEventA(__BaseClass__* target, Handle<> task);
    static int32_t CallMoveEventB(__BaseClass__* target, Handle<> task);
    static int32_t CallDeliverCargo(__BaseClass__* target, Handle<> task);

    ObjectInfo work;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
    SoundRef sound4;
    PoolString name;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game
