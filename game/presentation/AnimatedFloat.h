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

// The owner's clock of a timed value (float or colour): t moves by dt over the duration, at most
// to 1; a still value (duration 0) stands at 1.
template <class Animated> void AdvanceAnimated(Animated& value, float dt)
{
    if (value.duration == 0.0f)
    {
        value.t = 1.0f;
        return;
    }
    value.t += dt / value.duration;
    if (value.t > 1.0f)
        value.t = 1.0f;
}

// Glides on from wherever the value stands now.
inline void RetargetAnimated(AnimatedFloat& value, float to)
{
    value.start = value.Value();
    value.target = to;
    value.t = 0.0f;
}
