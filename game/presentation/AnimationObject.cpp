/*
 * A placed game object that shows a named animation in a chosen colour. Snap, run at construction
 * and by UpdateBounds, and Draw keep one rule: the animation's origin sits at the placement
 * record's point, while x, y, width and height hold the drawn box around it.
 */
#include "game/presentation/AnimationObject.h"

#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

namespace Game
{
AnimationObject::AnimationObject(const PoolString& name)
{
    Init(name);
}

AnimationObject::AnimationObject(const PoolString& name, ByCopy)
{
    InitCopy(name);
}

void AnimationObject::Init(const PoolString& name)
{
    animation = CreateNamedAnimation(name);
    colour = Color{{255, 255, 255, 255}};
    Snap();
}

void AnimationObject::InitCopy(const PoolString& name)
{
    Init(name);
}

Animation* AnimationObject::GetAnimation() const
{
    return static_cast<Animation*>(animation.Get());
}

void AnimationObject::Snap()
{
    Animation* a = GetAnimation();
    AnimationResource* resource = a ? a->resource.Get() : nullptr;
    // Example: a record at (100, 200) and a box at (-20, -50), 40 by 60, give x 80, y 150, width
    // 40, height 60; without a record x and y stay as set.
    if (placementRecord)
    {
        x = float(placementRecord->x) + (resource ? resource->box.x : 0.0f);
        y = float(placementRecord->y) + (resource ? resource->box.y : 0.0f);
    }
    if (resource)
    {
        width = resource->box.width;
        height = resource->box.height;
    }
}

void AnimationObject::Draw(RenderQueue& queue)
{
    Animation* a = GetAnimation();
    if (!a || !a->resource)
        return;
    // Drawing from the record's point keeps the frames inside the box Snap computed; without a
    // record, x and y serve as the origin.
    const FloatPoint origin = placementRecord ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                              : FloatPoint(x, y);
    a->Draw(queue, origin, colour);
}
} // namespace Game

Handle<Game::AnimationObject> CreateAnimationObject(const PoolString& imagePath)
{
    return CreateObject<Game::AnimationObject>(imagePath);
}
