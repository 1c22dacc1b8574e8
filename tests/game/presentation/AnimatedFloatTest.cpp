/*
 * Checks the value that AnimatedFloat produces at chosen points of each easing mode and with a
 * zero duration, always easing from 10 to 20 as set up by Make.
 */
#include <gtest/gtest.h>

#include "core/Maths.h"
#include "game/presentation/AnimatedFloat.h"

namespace
{
// With a start of 10 and a target of 20, each expected value reads as 10 plus a share of 10.
AnimatedFloat Make(int32_t mode, float t, float duration = 1.0f)
{
    AnimatedFloat f;
    f.start = 10.0f;
    f.target = 20.0f;
    f.mode = mode;
    f.t = t;
    f.duration = duration;
    return f;
}
} // namespace

TEST(AnimatedFloatTest, ModesAtTheirPoints)
{
    struct Case
    {
        int32_t mode;
        float t;
        float expected;
    };
    // sin(π/4) ≈ 0.7071, so the sine ease gives ≈ 17.07 at halfway.
    const float easeIn = 10.0f + 10.0f * mathSin(0.25f * kPi);
    const Case cases[] = {
        {1, 0.25f, 12.5f},
        {1, 1.0f, 20.0f},
        {2, 0.5f, easeIn},
        {2, 0.0f, 10.0f},
        {2, 1.0f, 20.0f},
        {3, 0.5f, 20.0f + (10.0f - 20.0f) * mathSin(0.5f * kPi * 0.5f)},
        {3, 0.0f, 10.0f},
        {3, 1.0f, 20.0f},
        {4, 0.5f, 15.0f},
        {4, 1.0f, 20.0f},
        // Mode 2 is no case of its own: every unlisted mode eases the same way.
        {0, 0.5f, easeIn},
        {7, 0.5f, easeIn},
        {-1, 0.5f, easeIn},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Make(c.mode, c.t).Value(), c.expected) << c.mode << " " << c.t;
}

// For each of modes 1 to 4, a zero duration at t 0 yields the target 20 rather than the start.
TEST(AnimatedFloatTest, DurationZeroStandsAtTheTarget)
{
    for (int32_t mode : {1, 2, 3, 4})
        EXPECT_EQ(Make(mode, 0.0f, 0.0f).Value(), 20.0f);
}
