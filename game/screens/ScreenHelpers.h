#pragma once
// Small makers and maths that several screens share.

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
class ProgressBar;

// Exactly 0 at 0 and 1 at 1 (the sine would miss them by a rounding), else a sine ease in and out.
float EaseInOutSine(float t);
// The nearest whole pixel, an exact half rounded down: 87.5 gives 87, 87.75 gives 88, -2.5 gives -3.
float Snap(float v);
} // namespace Game

// The loading bar of the start and briefing screens, on its own image folder.
Handle<Game::ProgressBar> CreateStartBar(int32_t startValue, uint8_t shown);
