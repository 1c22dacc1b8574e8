/*
 * Turns rows of an animation table into oriented animations with eight direction slots and
 * registers them on a unit by name. MakeAnimationSet picks by the row's kind: it loads a whole
 * folder, fills the eight slots from five images with mirroring, or repeats one image.
 * AddAnimationSets calls it for each named row.
 */
#include "game/units/AnimationSets.h"

#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
namespace
{
// The mirror flag is passed on as the animation's mode.
Handle<> Image(const std::string& name, uint8_t mirrored)
{
    return CreateAnimationWithMode(PoolString(name.c_str()), mirrored);
}
} // namespace

Handle<OrientedAnimation> MakeAnimationSet(const AnimationSet& set)
{
    Handle<OrientedAnimation> made;
    // The path is copied into a std::string so that the direction suffixes can be appended.
    const std::string path = set.path;
    switch (set.kind)
    {
    case AnimationSet::Folder:
        made = CreateObject<OrientedAnimation>(PoolString(set.path));
        break;
    case AnimationSet::FiveWest:
    case AnimationSet::FiveEast:
    {
        made = CreateOrientedAnimation();
        PoolArray<Handle<>>& d = made->directions;
        // The slots are 0 n, 1 nw mirrored, 2 side, 3 sw mirrored, 4 s, 5 sw, 6 side, 7 nw. For
        // FiveEast, slot 2 is "…e" unmirrored and slot 6 is the same image mirrored; FiveWest
        // swaps those two flags.
        const bool west = set.kind == AnimationSet::FiveWest;
        const std::string side = path + (west ? "w" : "e");
        d.At(0) = Image(path + "n", 0);
        d.At(1) = Image(path + "nw", 1);
        d.At(2) = Image(side, west ? 1 : 0);
        d.At(3) = Image(path + "sw", 1);
        d.At(4) = Image(path + "s", 0);
        d.At(5) = Image(path + "sw", 0);
        d.At(6) = Image(side, west ? 0 : 1);
        d.At(7) = Image(path + "nw", 0);
        break;
    }
    case AnimationSet::Single:
    case AnimationSet::SingleMirroredWest:
    {
        made = CreateOrientedAnimation();
        const bool mirrorWest = set.kind == AnimationSet::SingleMirroredWest;
        for (int32_t i = 0; i < 8; ++i)
        {
            // Slots 0, 5, 6 and 7 are mirrored.
            const bool mirrored = mirrorWest && (i == 0 || i >= 5);
            made->directions.At(i) = Image(path, mirrored ? 1 : 0);
        }
        break;
    }
    }
    // A frame time of 0 keeps the animation's own.
    if (set.frameTime > 0.0f)
        made->SetFrameTime(set.frameTime);
    return made;
}

void AddAnimationSets(ActiveObject& unit, const AnimationSet* sets, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (sets[i].name != nullptr)
            unit.animations.Insert(PoolString(sets[i].name), MakeAnimationSet(sets[i]));
}
} // namespace Game
