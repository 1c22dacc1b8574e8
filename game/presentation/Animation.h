#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolString.h"
#include "game/presentation/AnimationResource.h"

#include <cstdint>

class RenderQueue;

namespace MetadataNative
{
class Animation;
}

namespace Game
{
// One playing sprite-sheet animation: a shared sheet and where the playback stands. Owners set the
// play mode, frame time, repeat count and mirror flags directly and advance it themselves.
class Animation : public __BaseClass__
{
public:
    Animation(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY);
    // Bound to a metadata record: the sheet follows the record's name when it changes.
    explicit Animation(const MetadataNative::Animation* descriptor);
    // The animation of the name; a name missing from the animation table throws the int 0.
    Animation(const PoolString& name, uint8_t mirrorX);
    ~Animation() override = default;

    // Constructor bodies.
    void InitByName(const PoolString& name, uint8_t mirrorX);
    void InitFromResource(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY);
    // Binds the resource again when the descriptor's change counter has moved.
    void Refresh();

    void Reset();
    void Advance(float dt)
    {
        previousFrame = frame;
        elapsed += dt;
        UpdateFrame();
    }
    // Frame and cycle count from the elapsed time.
    void UpdateFrame();
    // The last advance started a new pass.
    bool HasLooped() const;
    void Draw(RenderQueue& queue, FloatPoint position, Color colour);
    void DrawScaled(RenderQueue& queue, const FloatRect& rect, float angle, FloatPoint pivot, Color colour);
    // Only the lower fraction (0..1) of the current frame, its bottom edge where Draw puts it.
    void DrawBottomPart(RenderQueue& queue, FloatPoint position, float fraction, Color colour);

    const MetadataNative::Animation* descriptor = nullptr;
    int32_t playMode = 0; // 0 and 1 forwards, 2 backwards, 3 ping-pong, 4 ping-pong from the far end
    int32_t seenChangeCount = 0;
    AnimationRef resource;
    float elapsed = 0.0f;
    float frameTime = 0.0f;
    uint8_t mirrorX = 0;
    uint8_t mirrorY = 0;
    int32_t frame = 0;
    int32_t previousFrame = 0;
    int32_t cycleCount = 0;
    int32_t repeatCount = 0; // below 1: without end

private:
    FloatPoint Offset() const;
};
} // namespace Game

// Creators: each makes a Game::Animation in a block of the block manager.
// By name (a missing name throws the int 0); the returned slot carries the new block's one reference.
int32_t CreateAnimationByName(const char* name);
Handle<Game::Animation> CreateNamedAnimation(const PoolString& name);
// By name, mirrored horizontally when mode is 1.
Handle<Game::Animation> CreateAnimationWithMode(const PoolString& name, uint8_t mode);
// Over a resource, which may be none (the animation then draws nothing).
Handle<Game::Animation> CreateAnimationFromResource(AnimationResource* resource);
Handle<Game::Animation> CreateAnimationFromResourceWithMode(AnimationResource* resource, uint8_t mode);
Handle<Game::Animation> CreateAnimationFromRecord(const MetadataNative::Animation* descriptor);
