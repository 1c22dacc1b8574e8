#pragma once
// Small makers and maths that several screens share.

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
class ProgressBar;

// Exactly 0 at 0 and 1 at 1 (the sine would miss them by a rounding), else a sine ease in and out.
float EaseInOutSine(float t);
} // namespace Game

// The loading bar of the start and briefing screens, on its own image folder.
Handle<Game::ProgressBar> CreateStartBar(int32_t startValue, uint8_t shown);
