#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/AnimationSets.h"
#include "game/units/Human.h"

#include <cstdint>

namespace Game
{
// The village's magic user: casts and digs for the druid jobs and lives in its druid hut (the
// main building when it has none).
class Druid : public Human
{
public:
    explicit Druid(Handle<> hut);

    // The constructor body.
    void Init(Handle<> hut);

    void ReleaseLinks() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void ResetWorkRecord() override;
    void OnArrive(Handle<> task) override;
    void ApplySpeed() override;
    void Wait(float seconds) override;
    void MoveTo(const PoolString& name) override;
    void ReturnHome(Handle<> task) override;
    void LeaveHome(Handle<> task) override;
    bool Recall() override;

    static const AnimationSet kAnimationSets[7];
    static const AnimationSet kCastEffectSet;

    Handle<> hut;
    Handle<OrientedAnimation> runAnim;
    Handle<OrientedAnimation> castEffect;
    SoundRef castSound;
    SoundRef firstCastSound;
    bool castStarted = false;
    SoundRef digSound;
};

// The wait both villagers share: waitTime and busy set, and a unit-only Task added to the pending
// Task whose start fires the wait event.
void WaitWithTask(Human& unit, float seconds);
// The way back both villagers share once recalled: the home's work points freed and a walk to it
// that delivers the cargo at its end.
void HeadHome(Human& unit, const Handle<>& home);
} // namespace Game

Handle<Game::Druid> CreateDruid(const Handle<>& hut);

// A second counted handle to the slot when the object is a druid, else none.
Handle<Game::Druid> CastToDruid(int32_t slot, __BaseClass__* object);
