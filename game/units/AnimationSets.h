#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

#include <cstdint>

namespace Game
{
class ActiveObject;
class OrientedAnimation;

// How one named animation of a villager is made from the animation table.
struct AnimationSet
{
    enum Kind : uint8_t
    {
        // The eight directions of a folder (OrientedAnimation::Load).
        Folder,
        // Five images "n", "nw", <side>, "sw", "s" of a folder; the side image faces w ("w") or e ("e").
        FiveWest,
        FiveEast,
        // One image in all eight directions.
        Single,
        // One image, mirrored for n, sw, w and nw.
        SingleMirroredWest,
    };
    const char* name;
    Kind kind;
    const char* path;
    // Seconds per frame; 0 keeps the animation's own.
    float frameTime;
};

// Builds the set; an image missing from the animation table throws the int 0.
Handle<OrientedAnimation> MakeAnimationSet(const AnimationSet& set);
// Builds every named set of the table into the unit's animations (a set without a name is skipped).
void AddAnimationSets(ActiveObject& unit, const AnimationSet* sets, int32_t count);
} // namespace Game
