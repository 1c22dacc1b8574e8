#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// A hint arrow that a level object pops up above itself: it fades in after a delay, bobs for about
// three seconds, fades out and hides itself.
class ArrowIcon : public GameObject
{
public:
    ArrowIcon();

    // The constructor body.
    void Init();

    // Ignored while the arrow is in its show cycle.
    void Show(float delay, const FloatPoint& point);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> image;
    // In the show cycle; an owner may clear it to fade the arrow out.
    uint8_t shown = 0;
    float alpha = 0.0f;
    // Seconds before the fade-in starts.
    float delay = 0.0f;
    // Seconds since the fade-in started; drives the bobbing.
    float shownTime = 0.0f;
};
} // namespace Game

Handle<Game::ArrowIcon> CreateArrowIcon();
