/*
 * Holds the easing, pixel snapping and start-bar maker used by several screens.
 */
#include "game/screens/ScreenHelpers.h"

#include "core/Maths.h"
#include "game/gui/ProgressBar.h"

namespace Game
{
float EaseInOutSine(float t)
{
    if (t == 1.0f)
        return 1.0f;
    if (t == 0.0f)
        return 0.0f;
    // Shifting the sine by a half pi maps 0..1 onto -1..1; e.g. t = 0.5 gives (0 + 1) / 2 = 0.5.
    return (mathSin(t * kPi - kHalfPi) + 1.0f) / 2.0f;
}

float Snap(float v)
{
    const float down = mathFloor(v);
    return v - down > 0.5f ? mathCeil(v) : down;
}
} // namespace Game

Handle<Game::ProgressBar> CreateStartBar(int32_t startValue, uint8_t shown)
{
    Handle<Game::ProgressBar> bar = CreateProgressBar("data\\images\\StartScreen\\start_screen_bar", shown);
    bar->SetValue(float(startValue));
    return bar;
}
