#pragma once

#include "core/Color.h"

#include <cstdint>

// A timed colour: from start to target as t runs from 0 to 1, eased by mode.
struct AnimatedColor
{
    Color target{{255, 255, 255, 255}};
    Color start{{255, 255, 255, 255}};
    float t = 1.0f;
    float duration = 1.0f;
    int32_t mode = 2;
};
