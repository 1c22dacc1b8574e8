#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/presentation/AnimationResource.h"

#include <cstdint>

namespace MetadataNative
{
class Animation;
}

namespace Game
{
// One playing sprite-sheet animation: a shared sheet and where the playback stands.
class Animation : public __BaseClass__
{
public:
    Animation(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY);
    // Bound to a metadata record: the sheet follows the record's name when it changes.
    explicit Animation(const MetadataNative::Animation* descriptor);
    // Keeps only the name, until animations load by name.
    explicit Animation(const char* name) : name(name) {}
    ~Animation() override = default;

    // Constructor bodies.
    void InitFromResource(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY);
    void Refresh();

    const MetadataNative::Animation* descriptor = nullptr;
    int32_t playMode = 0;
    int32_t seenChangeCount = 0;
    AnimationRef resource;
    float elapsed = 0.0f;
    float frameTime = 0.0f;
    uint8_t mirrorX = 0;
    uint8_t mirrorY = 0;
    int32_t frame = 0;
    int32_t previousFrame = 0;
    int32_t cycleCount = 0;
    int32_t repeatCount = 0;
    PoolString name;
};
} // namespace Game

// Creates an animation by name; the returned slot carries the new block's
// one reference.
int32_t CreateAnimationByName(const char* name);
