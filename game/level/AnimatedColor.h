#pragma once

#include "core/Color.h"

#include <cstdint>

// A timed colour, the colour twin of AnimatedFloat: from start to target as t runs from 0 to 1,
// eased by mode (1 linear, 3 ease from the end, 4 ease in and out, any other the sine ease). The
// owner advances t.
struct AnimatedColor
{
    Color target{{255, 255, 255, 255}};
    Color start{{255, 255, 255, 255}};
    float t = 1.0f;
    // Seconds for a full blend; 0 makes the value the target whatever t holds.
    float duration = 1.0f;
    int32_t mode = 2;

    Color Value() const;
};
