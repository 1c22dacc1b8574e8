#pragma once

#include <cstdint>

// The game's one random generator. Its state is the block manager's random seed, seeded once at
// start-up from the millisecond clock; other code steps the same state with RandomStep.

// s = s * 214013 + 2531011 (mod 2^32); returns the new state.
uint32_t RandomStep();

// Both bounds included, in either order. Equal bounds return a without stepping. The whole int32
// range cannot be expressed (the range size would be 2^32) and throws the int 0.
int32_t RandomInt(int32_t a, int32_t b);
// Between the bounds, in either order; equal bounds still step.
float RandomFloat(float a, float b);
double RandomDouble(double a, double b);
