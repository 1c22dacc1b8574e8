#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/AnimationSets.h"
#include "game/units/Human.h"

#include <cstdint>

namespace Game
{
// The player's villager: lives in the main building, builds, demolishes, chops, picks, gathers,
// pours water and carries resources home.
class Worker : public Human
{
public:
    Worker();

    // The constructor body.
    void Init();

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

    // The named animations, in the order they are made.
    static const AnimationSet kAnimationSets[17];
    static const AnimationSet kOnlyBoatSet;

    Handle<OrientedAnimation> runAnim;
    Handle<OrientedAnimation> carryAnim;
    SoundRef buildSound;
    SoundRef chopSound;
    SoundRef grabSound;
    SoundRef grabBerrySound;
    SoundRef demolishSound;
    SoundRef mineSound;
    Handle<OrientedAnimation> onlyBoatAnim;
    Handle<OrientedAnimation> pourAnim;

private:
    void PlayToolSounds(Task& step);
};

// The steps whose arrival makes a villager drop what it carries.
bool IsWorkStep(const PoolString& name);
} // namespace Game

Handle<Game::Worker> CreateWorker();
