#pragma once

#include <cstdint>

// A timed float: from start to target as t runs from 0 to 1, eased by mode. Users advance t
// themselves and retarget by setting start to the current value and t to 0.
struct AnimatedFloat
{
    float target = 0.0f;
    float start = 0.0f;
    float t = 1.0f;
    // Seconds; 0 means the value stands at its target.
    float duration = 1.0f;
    int32_t mode = 2;

    float Value() const;
};
