/*
 * Holds eight direction animations for one object and plays the current one from a single shared
 * clock. Load looks up five named directions in a folder and fills the other three slots from se,
 * e and ne in mode 1. Update selects the direction that HasReachedFrame and Draw then act on.
 */
#include "game/presentation/OrientedAnimation.h"

#include "game/presentation/Animation.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
OrientedAnimation::OrientedAnimation()
{
    InitDirections();
    direction = 4;
}

OrientedAnimation::OrientedAnimation(const PoolString& folder)
{
    Load(folder);
}

void OrientedAnimation::InitDirections()
{
    directions.Clear();
    for (int32_t i = 0; i < 8; ++i)
        directions.Append(Handle<>());
}

Animation* OrientedAnimation::Direction(int32_t d) const
{
    return static_cast<Animation*>(directions.At(d).Get());
}

void OrientedAnimation::Load(const PoolString& folder)
{
    InitDirections();
    clock = 0.0f;
    direction = 4;
    PoolString path = folder;
    // A backslash is added unless the folder already ends in one, so "a\" and "a" give the same
    // names.
    if (path.Length() == 0 || path.CStr()[path.Length() - 1] != '\\')
        path.AppendChar('\\');
    const char* const names[5] = {"n", "ne", "e", "se", "s"};
    ResourceTableRef<AnimationResource> found[5];
    bool any = false;
    for (int32_t i = 0; i < 5; ++i)
    {
        found[i] = GetAnimation(PoolString::Concat(path, PoolString(names[i])));
        // Only a folder missing all five directions throws; a partial set still loads.
        any = any || found[i];
    }
    // The text made for this failure ("Не найдена ориентированная анимация" and the folder) is
    // never shown.
    if (!any)
        throw 0;
    for (int32_t i = 0; i < 5; ++i)
        directions.At(i) = CreateAnimationFromResource(found[i].Get());
    directions.At(5) = CreateAnimationFromResourceWithMode(found[3].Get(), 1);
    directions.At(6) = CreateAnimationFromResourceWithMode(found[2].Get(), 1);
    directions.At(7) = CreateAnimationFromResourceWithMode(found[1].Get(), 1);
}

void OrientedAnimation::Reset()
{
    for (int32_t i = 0; i < directions.Count(); ++i)
        if (Animation* a = Direction(i))
            a->Reset();
    clock = 0.0f;
}

void OrientedAnimation::SetFrameTime(float seconds)
{
    for (int32_t i = 0; i < directions.Count(); ++i)
        if (Animation* a = Direction(i))
            a->frameTime = seconds;
}

void OrientedAnimation::Update(float dt, int32_t d)
{
    if (d < 0 || d > 7)
        throw 0;
    direction = d;
    Animation* a = Direction(d);
    // The chosen animation takes the shared clock before advancing, so a turn in mid-step keeps
    // the timeline.
    a->elapsed = clock;
    clock += dt;
    a->Advance(dt);
}

bool OrientedAnimation::HasReachedFrame(int32_t f)
{
    const Animation* a = Direction(direction);
    // True only on the update that moves the current direction onto frame f, not while it stays
    // there.
    return a->frame == f && a->frame != a->previousFrame;
}

void OrientedAnimation::Draw(RenderQueue& queue, FloatPoint p)
{
    Animation* a = Direction(direction);
    if (!a->resource)
        return;
    a->Draw(queue, p, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::OrientedAnimation> CreateOrientedAnimation()
{
    return CreateObject<Game::OrientedAnimation>();
}
