#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/app/ObjectsInfo.h"
#include "game/presentation/ImageResource.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Game
{

// Base of the workers and druids: a home to leave and return to, the busy, outside and returning
// states, a short wait, the idle recall, the carried resources and their payout, walking dust, and
// the boat and ferry looks on water.
class Human : public ActiveObject
{
public:
    Human();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void AssignGlobalTask(Handle<> task, float delay) override;
    void QueueTasks(Handle<> task) override;
    void OnFirstTaskReached(Handle<> task) override;
    void OnArrive(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;
    void OnLastTaskReached(Handle<> task) override;

    virtual void ApplySpeed();
    virtual void Wait(float seconds);
    virtual void OnWaitEvent(Handle<> task);
    virtual void MoveTo(const PoolString& name);
    virtual void OnMoveEventA(Handle<> task);
    virtual void OnMoveEventB(Handle<> task);
    virtual void ReturnHome(Handle<> task);
    virtual void LeaveHome(Handle<> task);
    // Drops the Tasks; stays busy while carrying and is marked returning. Returns busy.
    virtual bool Recall();
    virtual void DeliverCargo(Handle<> task);

    bool IsCarrying() const;
    // Books or carries a payout: the amounts of the row's profit set times the profit multiplier.
    void ShowResourceGain(const ObjectInfo& profit, Handle<> source, bool show);
    // The "+N" texts of the cargo's non-zero amounts, stacked down from the unit's top edge.
    void ShowGainTexts(const int32_t amounts[5]);

    // Footprints in snow while walking: at each (key frame, sign) the animation reaches, one of the
    // code sign x (facing + 1) at the unit's anchor point.
    void LeaveFootprints(Task& step, std::initializer_list<std::pair<int32_t, int32_t>> frames);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallWaitEvent(__BaseClass__* target, Handle<> task);
    static int32_t CallMoveEventA(__BaseClass__* target, Handle<> task);
    static int32_t CallMoveEventB(__BaseClass__* target, Handle<> task);
    static int32_t CallDeliverCargo(__BaseClass__* target, Handle<> task);

    // The one paddle countdown of all units (seconds left of the last paddle sound).
    static inline float paddleCountdown = 0.0f;

    ObjectInfo cargo;
    ImageTableRef bagImage;
    Handle<ParticlesObject> collectEffect;
    Handle<ParticlesObject> runDust;
    Handle<ParticlesObject> walkDust;
    SoundRef enterSound;
    SoundRef leaveSound;
    SoundRef collectSound;
    SoundRef collectBuildingSound;
    bool busy = false;
    bool outside = false;
    bool showBag = false;
    float waitTime = 0.0f;
    PoolString landName;
    bool returning = false;
    float idleTimer = -1.0f;

private:
    // The level books the cargo's profit; the cargo is emptied.
    void BookCargo();
    void UpdateDust(Task* step, float factor);
    void UpdateWater(Task& step, int32_t kind, float dt);
};
} // namespace Game

// A second counted handle to the slot when the object is a worker, a druid or another human.
Handle<Game::Human> CastToHuman(int32_t slot, __BaseClass__* object);
