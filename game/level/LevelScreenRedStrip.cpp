/*
 * Flashes the side bands left and right of the 1024 x 768 view in red, once for each pulse.
 */
#include "game/level/LevelScreenRedStrip.h"

#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
LevelScreenRedStrip::LevelScreenRedStrip()
{
    layer = 9800;
}

void LevelScreenRedStrip::Update(float dt)
{
    // Made with -1 flashes: counting down from there would flash for ever, so only a wrong
    // click's count starts it.
    if (pulses <= 0)
        return;
    if (rising)
    {
        // At 3 per second a flash takes about a third of a second to rise and the same to fall;
        // the count drops only at the end of the fall.
        intensity = std::clamp(intensity + 3.0f * dt, 0.0f, 1.0f);
        if (intensity == 1.0f)
            rising = false;
    }
    else
    {
        intensity = std::clamp(intensity - 3.0f * dt, 0.0f, 1.0f);
        if (intensity == 0.0f)
        {
            pulses -= 1;
            rising = true;
        }
    }
}

void LevelScreenRedStrip::Draw(RenderQueue& queue)
{
    // The alpha peaks at int(0.35 * 255) = 89.
    const int32_t alpha = int32_t(intensity * 0.35f * 255.0f) * 255 / 255;
    const Color red{{255, 0, 0, uint8_t(alpha)}};
    // Untextured strips 171 wide, just outside x = 0 and x = 1024.
    queue.DrawImageRect(nullptr, FloatRect{-171.0f, 0.0f, 171.0f, 768.0f}, FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, red);
    queue.DrawImageRect(nullptr, FloatRect{1024.0f, 0.0f, 171.0f, 768.0f}, FloatRect{0.0f, 0.0f, 1.0f, 1.0f}, red);
}
} // namespace Game

Handle<Game::LevelScreenRedStrip> CreateLevelScreenRedStrip()
{
    return CreateObject<Game::LevelScreenRedStrip>();
}
