#include "core/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
TEST(Maths, RoundHalfDown)
{
    const struct
    {
        float in, out;
    } cases[] = {{2.5f, 2.0f},   {2.6f, 3.0f},   {-2.5f, -3.0f}, {-0.5f, -1.0f}, {0.49f, 0.0f},
                 {-2.4f, -2.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f},   {0.5f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfDown(c.in), c.out) << c.in;
}

TEST(Maths, WrappersGoThroughDouble)
{
    // Inputs where the single-precision functions land one unit off the double result rounded
    // to float; the expected values are that rounding, worked out beforehand.
    EXPECT_EQ(mathSin(0x1.a4ac2p-5f), 0x1.a47cccp-5f); // sinf: 0x1.a47ccep-5
    EXPECT_EQ(mathCos(0x1.5671cep-6f), 0x1.ffe35ep-1f); // cosf: 0x1.ffe36p-1
    EXPECT_EQ(mathAcos(0x1.5fb368p-7f), 0x1.8f604ap+0f); // acosf: 0x1.8f604cp+0
    EXPECT_EQ(mathSqrt(2.0f), 0x1.6a09e6p+0f);
    EXPECT_EQ(mathAcos(0.0f), kHalfPi);
    EXPECT_EQ(mathFloor(-1.5f), -2.0f);
    EXPECT_EQ(mathCeil(-1.5f), -1.0f);
    EXPECT_EQ(mathCos(0.0f), 1.0f);
}

TEST(Maths, IntersectRects)
{
    const struct
    {
        FloatRect a, b, out;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}}, // touching edge: empty, not zeros
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},  // apart horizontally
        {{0, 0, 10, 10}, {2, 12, 5, 5}, {0, 0, 0, 0}},  // apart vertically
        {{0, 0, 10, 10}, {2, 3, 4, 20}, {2, 3, 4, 7}},
        {{5, 5, 2, 2}, {0, 0, 10, 10}, {5, 5, 2, 2}}, // inside
        {{-4, -4, 6, 6}, {-1, 0, 6, 1}, {-1, 0, 3, 1}},
    };
    for (const auto& c : cases)
    {
        const FloatRect r = IntersectRects(c.a, c.b);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.width, c.out.width);
        EXPECT_EQ(r.height, c.out.height);
    }
}

TEST(Maths, AngleBetween)
{
    const struct
    {
        FloatPoint a, b;
        float angle;
    } cases[] = {
        {{1, 0}, {0, 1}, kTwoPi - kHalfPi},
        {{1, 0}, {0, -1}, kHalfPi},
        {{1, 0}, {1, 0}, 0.0f},
        {{1, 0}, {-3, 0}, kPi},
        {{0, 1}, {1, 0}, kTwoPi - kHalfPi}, // the side test adds the cross terms
        {{2, 2}, {1, 1}, 6.2831855f},       // c rounds to 1 and the terms add up to > 0
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AngleBetween(c.a, c.b), c.angle)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST(Maths, SolveCubic)
{
    double roots[3] = {};
    // (x - 1)(x - 2)(x - 3); 2 pi enters as a float, so the roots are close, not exact.
    ASSERT_EQ(SolveCubic(roots, -6, 11, -6), 3);
    std::sort(roots, roots + 3);
    EXPECT_NEAR(roots[0], 1.0, 1e-6);
    EXPECT_NEAR(roots[1], 2.0, 1e-6);
    EXPECT_NEAR(roots[2], 3.0, 1e-6);

    ASSERT_EQ(SolveCubic(roots, 0, 0, -1), 1); // x^3 - 1: one real root, two complex
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
    EXPECT_NEAR(roots[1], -0.5, 1e-12);
    EXPECT_NEAR(roots[2], std::sqrt(3.0) / 2, 1e-12);

    ASSERT_EQ(SolveCubic(roots, -1, -1, 1), 2); // (x - 1)^2 (x + 1)
    EXPECT_NEAR(roots[0], -1.0, 1e-6);
    EXPECT_NEAR(roots[1], 1.0, 1e-6);

    ASSERT_EQ(SolveCubic(roots, 3, 3, 1), 2); // (x + 1)^3: Q = R = 0
    EXPECT_NEAR(roots[0], -1.0, 1e-12);

    EXPECT_EQ(SolveCubic(nullptr, 1, 2, 3), -1);
}
} // namespace
