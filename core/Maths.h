#pragma once

#include <cstdint>

// Float wrappers of the standard functions: the float is widened to double, the double-precision
// function applied, and the result narrowed again.
float mathSin(float x);
float mathCos(float x);
float mathAcos(float x);
float mathSqrt(float x);
float mathFloor(float x);
float mathCeil(float x);

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Rounds to the nearer integer; an exact half goes down: 2.5 -> 2, -2.5 -> -3.
float RoundHalfDown(float x);

struct FloatPoint
{
    FloatPoint() = default;
    FloatPoint(float x, float y) : x(x), y(y) {}

    float x = 0;
    float y = 0;
};

struct FloatRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The overlap of two rectangles. Rectangles that only touch give an empty rectangle at the
// touching edge; disjoint ones give all zeros.
FloatRect IntersectRects(const FloatRect& a, const FloatRect& b);

// The angle between two non-zero directions in [0, 2 pi). The side is decided by the sum of the
// two cross terms, a.x b.y + b.x a.y, as the game's objects have always been turned.
float AngleBetween(const FloatPoint& a, const FloatPoint& b);

// Real roots of x^3 + a x^2 + b x + c = 0. Returns 3 with three roots; otherwise roots[0] is the
// real root, roots[1] the real part and roots[2] the imaginary magnitude of the other two, and the
// result is 2 when those coincide as a real root, else 1. A null `roots` gives -1.
int32_t SolveCubic(double* roots, double a, double b, double c);
