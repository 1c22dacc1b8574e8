/*
 * Float wrappers that run the double-precision standard functions, with half-down rounding,
 * rectangle overlap, a full-turn angle between directions and a closed-form cubic solver built on
 * them.
 */
#include "core/Maths.h"

#include <cmath>

float mathSin(float x)
{
    return static_cast<float>(std::sin(static_cast<double>(x)));
}

float mathCos(float x)
{
    return static_cast<float>(std::cos(static_cast<double>(x)));
}

float mathAcos(float x)
{
    return static_cast<float>(std::acos(static_cast<double>(x)));
}

float mathSqrt(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

float mathFloor(float x)
{
    return static_cast<float>(std::floor(static_cast<double>(x)));
}

float mathCeil(float x)
{
    return static_cast<float>(std::ceil(static_cast<double>(x)));
}

float RoundHalfDown(float x)
{
    const float f = mathFloor(x);
    // The distance from the floor lies in [0, 1), and only more than one half rounds up: 2.7 gives
    // 3, 2.5 stays 2.
    if (std::fabs(x - f) > 0.5f)
        return mathCeil(x);
    return f;
}

FloatRect IntersectRects(const FloatRect& a, const FloatRect& b)
{
    const float left = a.x > b.x ? a.x : b.x;
    const float top = a.y > b.y ? a.y : b.y;
    const float aRight = a.x + a.width;
    const float bRight = b.x + b.width;
    const float width = (aRight < bRight ? aRight : bRight) - left;
    // Returns before the height is computed when the x ranges are disjoint: a.x 0, width 2 against
    // b.x 3 gives width -1 and all zeros.
    if (width < 0)
        return {};
    const float aBottom = a.y + a.height;
    const float bBottom = b.y + b.height;
    const float height = (aBottom < bBottom ? aBottom : bBottom) - top;
    if (height < 0)
        return {};
    return {left, top, width, height};
}

float AngleBetween(const FloatPoint& a, const FloatPoint& b)
{
    const float lengthA = mathSqrt(a.x * a.x + a.y * a.y);
    const float lengthB = mathSqrt(b.x * b.x + b.y * b.y);
    float c = (a.x * b.x + a.y * b.y) / (lengthB * lengthA);
    // Rounding can push the quotient just past ±1, where acos has no real value, so it is clamped.
    if (c < -1.0f)
        c = -1.0f;
    if (c > 1.0f)
        c = 1.0f;
    const float angle = mathAcos(c);
    // For a = (1, 0) and b = (0, 1) the term is 1, so the result is 2 pi - pi/2.
    if (a.x * b.y + b.x * a.y > 0)
        return kTwoPi - angle;
    return angle;
}

int32_t SolveCubic(double* roots, double a, double b, double c)
{
    if (!roots)
        return -1;
    const double q = (a * a - 3.0 * b) / 9.0;
    const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double q3 = q * q * q;
    const double aThird = a / 3.0;
    // q^3 > r^2 means three distinct real roots, all taken from the cosine form.
    if (q3 > r * r)
    {
        const double twoPi = static_cast<double>(kTwoPi);
        const double theta = std::acos(r / std::sqrt(q3));
        const double m = -2.0 * std::sqrt(q);
        roots[0] = m * std::cos(theta / 3.0) - aThird;
        roots[1] = m * std::cos((theta + twoPi) / 3.0) - aThird;
        roots[2] = m * std::cos((theta - twoPi) / 3.0) - aThird;
        return 3;
    }
    const double epsilon = static_cast<double>(1e-5f);
    const double sign = r > 0 ? 1.0 : -1.0;
    // The cube root is taken of a non-negative number and given the sign opposite to r: x^3 - 1
    // has q 0 and r -0.5, so bigA 1, bigB 0, roots 1 and -0.5 ± 0.866i, and the result is 1.
    const double bigA = -sign * std::pow(std::sqrt(r * r - q3) + std::fabs(r), 1.0 / 3.0);
    const double bigB = std::fabs(bigA) > epsilon ? q / bigA : 0.0;
    roots[0] = (bigA + bigB) - aThird;
    roots[1] = -(bigA + bigB) / 2.0 - aThird;
    roots[2] = std::fabs(bigA - bigB) * std::sqrt(3.0) / 2.0;
    return std::fabs(roots[2]) < epsilon ? 2 : 1;
}
