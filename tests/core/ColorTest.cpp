/*
 * Tests Color's four blend functions and the MultiplyColors and WithAlpha helpers. The blend
 * checks cover exact results at both ends and truncated channel values at fixed midway points; the
 * helper checks cover per-channel multiplication and how the alpha factor is turned into a byte.
 */
#include "core/Color.h"

#include <gtest/gtest.h>

namespace
{
using BlendFn = Color (*)(const Color&, const Color&, float);

const Color kStart{{10, 200, 0, 255}};
const Color kTarget{{250, 20, 128, 0}};

TEST(Color, EveryBlendIsExactAtBothEnds)
{
    // At t = 0 every blend must return the start exactly and at t = 1 the target, alpha included,
    // even though alpha falls from 255 to 0.
    for (BlendFn blend :
         {&Color::Blend, &Color::BlendEaseInSine, &Color::BlendEaseInSineFromEnd, &Color::BlendEaseInOutSine})
    {
        EXPECT_EQ(blend(kStart, kTarget, 0.0f), kStart);
        EXPECT_EQ(blend(kStart, kTarget, 1.0f), kTarget);
    }
}

// One channel from 0 to 200 and one from 200 to 0, values truncated toward zero.
TEST(Color, MidwayValues)
{
    const Color from{{0, 200, 0, 0}};
    const Color to{{200, 0, 0, 0}};
    const struct
    {
        BlendFn blend;
        float t;
        // Byte 0 rises from 0 to 200 and byte 1 falls from 200 to 0; for linear at 0.25, 200 *
        // 0.25 = 50 and 200 - 50 = 150.
        uint8_t rising, falling;
    } cases[] = {
        {&Color::Blend, 0.5f, 100, 100},
        {&Color::Blend, 0.25f, 50, 150},
        {&Color::BlendEaseInSine, 0.5f, 141, 58},         // 200 sin(pi / 4) = 141.42
        {&Color::BlendEaseInSineFromEnd, 0.5f, 58, 141},  // 200 - 200 sin(pi / 4) = 58.58
        {&Color::BlendEaseInSineFromEnd, 0.25f, 15, 184}, // 200 - 200 sin(3 pi / 8) = 15.22
        {&Color::BlendEaseInOutSine, 0.5f, 100, 100},
        {&Color::BlendEaseInOutSine, 0.25f, 29, 170}, // (1 - cos(pi / 4)) / 2 = 0.1464
    };
    for (const auto& c : cases)
    {
        const Color r = c.blend(from, to, c.t);
        EXPECT_EQ(r.bytes[0], c.rising) << c.t;
        EXPECT_EQ(r.bytes[1], c.falling) << c.t;
    }
}
} // namespace

TEST(ColorTest, MultiplyColorsAndWithAlpha)
{
    const Color c{{200, 100, 255, 128}};
    EXPECT_EQ(MultiplyColors(c, Color{{255, 255, 255, 255}}), c);
    // Channels multiply and divide by 255, truncated: red 200 * 128 / 255 = 100.39 gives 100,
    // alpha 128 * 255 / 255 stays 128.
    EXPECT_EQ(MultiplyColors(c, Color{{128, 0, 51, 255}}), (Color{{100, 0, 51, 128}}));
    struct Case
    {
        float factor;
        uint8_t alpha;
    };
    // (int(f * 255) & 255) * 128 / 255; a factor of 2 wraps to 254.
    for (const Case& k : {Case{1.0f, 128}, Case{0.5f, 63}, Case{0.0f, 0}, Case{2.0f, 127}})
    {
        // Only alpha changes; for a factor of 0.5, int(127.5) = 127 and 127 * 128 / 255 = 63.75
        // gives 63, while red stays 200.
        const Color w = Color::WithAlpha(c, k.factor);
        EXPECT_EQ(w.bytes[3], k.alpha) << k.factor;
        EXPECT_EQ(w.bytes[0], 200);
    }
}
