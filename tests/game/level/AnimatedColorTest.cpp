/*
 * Checks AnimatedColor's blend from opaque black to opaque red: the red byte at three points of
 * progress for each mode, that green and alpha stay fixed, and that the ends and a zero duration
 * give the end colours.
 */
#include <gtest/gtest.h>

#include "game/level/AnimatedColor.h"

namespace
{
// Only start, target, mode and t are set here; duration keeps the value the type starts with,
// which the second test sets to 0.
AnimatedColor BlackToRed(int32_t mode, float t)
{
    AnimatedColor c;
    c.start = Color{{0, 0, 0, 255}};
    c.target = Color{{255, 0, 0, 255}};
    c.mode = mode;
    c.t = t;
    return c;
}
} // namespace

TEST(AnimatedColorTest, RedChannelByModeAndProgress)
{
    struct Case
    {
        int32_t mode;
        int reds[3]; // at t 0.25, 0.5, 0.75
    };
    // The mode 1 reds are 255 × t with the fraction dropped, so 0.25 gives 63.75, read as 63. Mode
    // 9 is expected to give exactly the mode 2 reds.
    const Case cases[] = {{1, {63, 127, 191}}, {2, {97, 180, 235}}, {3, {19, 74, 157}}, {4, {37, 127, 217}},
                          {9, {97, 180, 235}}};
    const float ts[3] = {0.25f, 0.5f, 0.75f};
    for (const Case& c : cases)
        for (int k = 0; k < 3; ++k)
        {
            const Color v = BlackToRed(c.mode, ts[k]).Value();
            EXPECT_EQ(v.bytes[0], c.reds[k]) << "mode " << c.mode << " t " << ts[k];
            // Channels whose ends are equal never change.
            EXPECT_EQ(v.bytes[1], 0);
            EXPECT_EQ(v.bytes[3], 255);
        }
}

TEST(AnimatedColorTest, EndsAndDurationZero)
{
    for (int32_t mode : {1, 2, 3, 4})
    {
        EXPECT_EQ(BlackToRed(mode, 0.0f).Value(), (Color{{0, 0, 0, 255}})) << mode;
        EXPECT_EQ(BlackToRed(mode, 1.0f).Value(), (Color{{255, 0, 0, 255}})) << mode;
        AnimatedColor still = BlackToRed(mode, 0.0f);
        still.duration = 0.0f;
        EXPECT_EQ(still.Value(), (Color{{255, 0, 0, 255}})) << mode;
    }
}
