/*
 * Drives a hint arrow. Show starts one cycle, and while a cycle runs further calls do nothing.
 * Update waits out the delay, fades in at 3 per second for three seconds, fades out at the same
 * rate, then clears shown. A cleared arrow fades at 4 per second, and a completed level clears it.
 * Draw bobs the arrow by a sine of shownTime.
 */
#include "game/hud/ArrowIcon.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr float kHoldSeconds = 3.0f;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

bool LevelCompleted()
{
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    return level != nullptr && level->completed;
}
} // namespace

ArrowIcon::ArrowIcon()
{
    Init();
}

void ArrowIcon::Init()
{
    image = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    const FloatRect frame = FrameOf(image);
    x = frame.x;
    y = frame.y;
    width = frame.width;
    height = frame.height;
    layer = 501;
}

void ArrowIcon::Show(float wait, const FloatPoint& point)
{
    if (shown)
        return;
    shown = 1;
    alpha = 0.0f;
    shownTime = 0.0f;
    delay = wait;
    SetPosition(point);
}

void ArrowIcon::Update(float dt)
{
    if (!shown)
    {
        alpha = Clamp01(alpha - 4.0f * dt);
        return;
    }
    if (delay > 0.0f)
        delay -= dt;
    else
    {
        // Example: from 0 the arrow is opaque after 1/3 s; once past 3 s it clears within about
        // 1/3 s.
        alpha = Clamp01(alpha + (shownTime <= kHoldSeconds ? 3.0f : -3.0f) * dt);
        shownTime += dt;
        if (shownTime >= kHoldSeconds && alpha == 0.0f)
            shown = 0;
    }
    if (LevelCompleted())
        shown = 0;
}

void ArrowIcon::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    const Color colour{{255, 255, 255, uint8_t(alpha * 255.0f)}};
    // Bobs 10 px above and below y, repeating about every 2.1 s.
    image->Draw(queue, FloatPoint(x, y + 10.0f * std::sin(3.0f * shownTime)), colour);
}
} // namespace Game

Handle<Game::ArrowIcon> CreateArrowIcon()
{
    return CreateObject<Game::ArrowIcon>();
}
