#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// The rock over the village of level 23. Once its trigger is set (the repair of the bridge that
// brings it down) the level locks its input, waits for every worker to be home, shakes, and the
// rock falls along the level's line, wrecking the buildings it sweeps over; it lands, tips over
// and fades while rubble fades in, and the level's stone heaps come to light.
class Rock : public MapObject
{
public:
    Rock();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Wrecks every standing building that the rock's ten-pixel strip meets, an edge included.
    void HitBuildings();
    // Once: the first road woods of the level, when it is the level's stone heap, appears.
    void RevealStones();
    // Once, while the rock falls and the level shakes: the road woods goal gains 1.
    void AdvanceGoal();
    // Once: the road woods goal gains 1; the landing gives it when no shake did.
    void GiveGoal();

    Handle<> emitter1;
    Handle<> emitter2;
    Handle<> emitter3;
    Handle<> picture;
    // Seconds of the fall while falling, then the 0..1 clock of the landing.
    float progress = 0.0f;
    FloatPoint start;
    FloatPoint end;
    // How far off its line the falling rock is drawn, on each axis.
    FloatPoint amplitude;
    // Set by the bridge that brings the rock down; cleared when the fall ends.
    bool triggered = false;
    float fallTime = 0.0f;
    // Where the picture is drawn.
    FloatPoint position;
    // Seconds since the trigger, never reset.
    float triggerTimer = 0.0f;
    // Runs down to 0; the input stays locked until it has.
    float hold = 3.0f;
    bool stonesRevealed = false;
    Handle<> patches;
    // The level's buildings when the rock was made.
    PoolArray<Handle<>> buildings{16};
    bool goalAdvanced = false;
    bool firstShake = false;
    bool falling = false;
};
} // namespace Game

Handle<Game::Rock> CreateRock();
Handle<Game::Rock> CastToRock(int32_t slot, __BaseClass__* object);
