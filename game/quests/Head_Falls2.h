#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/Delay.h"

#include <cstdint>

namespace Game
{
class Animation;

// The sand skull of level 18, drawn over the whole level. Once the altar wakes it, three jaws
// slide, four pours run their two sand streams in turn and three heaps fill one after another;
// the last full heap opens the cells under the skull and signals the level's gate.
class Head_Falls2 : public MapObject
{
public:
    Head_Falls2();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The values every sand skull shares, back to their idle state.
    static void ResetSharedSounds();
    // Shared by every sand skull: the begin sound has played in this sequence; the time until
    // the cycle sound may play again.
    static bool beginSoundPlayed;
    static float cycleSoundCountdown;

    // Set by the altar; nothing clears it.
    bool altarStarted = false;
    PoolArray<Delay> pourDelays{16};
    PoolArray<Delay> firstStreamTimes{16};
    PoolArray<Delay> secondStreamTimes{16};
    PoolArray<Delay> jawDelays{16};
    PoolArray<Delay> jawMoveTimes{16};
    PoolArray<FloatPoint> jawShakes{16};
    PoolArray<FloatPoint> jawStarts{16};
    PoolArray<Handle<>> firstStreams{16};
    PoolArray<Handle<>> secondStreams{16};
    PoolArray<Handle<>> headImages{16};
    PoolArray<Handle<>> jawImages{16};
    PoolArray<FloatPoint> jawEnds{16};
    PoolArray<Handle<>> sandImages{16};
    PoolArray<float> sandFill{16};
    FloatPoint sandPosition{0.0f, 0.0f};
    Delay sandDelay;
    // Only its length counts: it sets the fill rate.
    Delay sandTime;
    float sandFillRate = 0.0f;
    Handle<> pathImage1;
    Handle<> pathImage2;
    Handle<> pathImage3;
    SoundRef cycleSound;
};
} // namespace Game

Handle<Game::Head_Falls2> CreateHead_Falls2();
