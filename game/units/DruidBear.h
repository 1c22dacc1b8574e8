#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/FailedSearches.h"
#include "game/presentation/SoundResource.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// The druid's tame bear: plays on its playground now and then, runs to the treasure chests that
// come out on the level and digs at them until they are opened, then walks home.
class DruidBear : public ActiveObject
{
public:
    DruidBear();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    // Task callbacks.
    void PlayCall(Handle<> task);
    void OnDigDone(Handle<> task);
    void OnHomeReached(Handle<> task);

    Handle<> funAnim;
    Handle<Animation> butterflyAnim;
    SoundRef callSound;
    SoundRef runSound;
    SoundRef digSound;
    ChannelRef runChannel;
    ChannelRef digChannel;
    // Chests waiting for the bear, in the order they came out.
    PoolArray<Handle<>> treasures;
    // The searches for the treasures while none could be reached.
    FailedSearches treasureSearches;
    Handle<> digTarget;
    bool busy = false;
    bool atHome = true;
    bool funPending = false;
    float funTimer = 0.0f;
    // A hover starts play only once this is not above 0.
    float hoverCooldown = 0.0f;
    float digWait = 5.0f;

private:
    void UpdateSounds(float dt);
    void StartLoop(const SoundRef& sound, ChannelRef& channel);
    static void StopLoop(ChannelRef& channel);
};
} // namespace Game

Handle<Game::DruidBear> CreateDruidBear();
