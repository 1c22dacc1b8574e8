#include "game/presentation/Curve.h"

#include "core/ThrowsZero.h"

#include <gtest/gtest.h>

namespace
{
Curve TwoKeys(int32_t endMode, int32_t defaultMode = 2)
{
    Curve curve(16, defaultMode);
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(1.0f, 1.0f, endMode);
    return curve;
}

TEST(CurveTest, ValuesByModeAndTime)
{
    struct Case
    {
        int32_t endMode;
        float t;
        float expected;
    };
    const Case cases[] = {
        {4, -0.5f, 0.0f},       // before the first key
        {4, 0.5f, 0.5f},        // ease in and out: the midpoint
        {4, 2.0f, 1.0f},        // after the last key
        {-1, 0.5f, 0.70710677f}, // the default mode 2
        {2, 0.5f, 0.70710677f},
        {3, 0.5f, 0.29289323f},  // mirrored
        {3, 0.0f, 0.0f},
        {3, 1.0f, 1.0f},
        {0, 0.25f, 0.25f},
        {1, 0.25f, 0.25f},
        {5, 0.25f, 0.25f},
        {7, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoKeys(c.endMode).Evaluate(c.t), c.expected) << "mode " << c.endMode << " at " << c.t;
    // A negative mode takes whatever the curve's default is.
    EXPECT_EQ(TwoKeys(-1, 1).Evaluate(0.25f), 0.25f);
    EXPECT_EQ(TwoKeys(-1, 4).Evaluate(0.5f), 0.5f);
}

TEST(CurveTest, KeysAndSegments)
{
    Curve single;
    single.AddKey(3.5f, 0.2f);
    for (float t : {-10.0f, 0.0f, 0.2f, 0.7f, 10.0f})
        EXPECT_EQ(single.Evaluate(t), 3.5f);

    // Added out of order, the keys are sorted; exactly on an inner key the next segment starts.
    Curve curve(16, 1);
    curve.AddKey(1.0f, 1.0f);
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(5.0f, 0.5f);
    ASSERT_EQ(curve.keys.Count(), 3);
    EXPECT_EQ(curve.keys.At(1).time, 0.5f);
    const CurveSegment on = curve.FindSegment(0.5f);
    EXPECT_EQ(&on.from, &curve.keys.At(1));
    EXPECT_EQ(&on.to, &curve.keys.At(2));
    EXPECT_EQ(on.fraction, 0.0f);
    EXPECT_EQ(on.mode, 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.25f), 2.5f);

    // Two keys with one time: the earlier ends the segment below it, the later rules from it on.
    Curve tie(16, 1);
    tie.keys.Append(CurveKey{0.0f, 0.0f, -1});
    tie.keys.Append(CurveKey{1.0f, 0.5f, -1});
    tie.keys.Append(CurveKey{2.0f, 0.5f, -1});
    tie.keys.Append(CurveKey{3.0f, 1.0f, -1});
    EXPECT_EQ(tie.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(tie.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(tie.Evaluate(0.75f), 2.5f);

    // Clear keeps the growth step and the default mode.
    curve.Clear();
    EXPECT_EQ(curve.keys.Count(), 0);
    EXPECT_EQ(curve.keys.GrowthStep(), 16);
    EXPECT_EQ(curve.defaultMode, 1);
    EXPECT_TRUE(ThrowsZero([&] { curve.Evaluate(0.0f); }));
    EXPECT_TRUE(ThrowsZero([&] { curve.FindSegment(0.0f); }));
}

TEST(CurveTest, BlendsReturnTheEndsExactly)
{
    const CurveKey a{0.1f, 0.0f, -1};
    const CurveKey b{0.3f, 1.0f, -1};
    EXPECT_EQ(BlendEaseInOutSine(a, b, 1.0f), 0.3f);
    EXPECT_EQ(BlendEaseInOutSine(a, b, 0.0f), 0.1f);
    EXPECT_FLOAT_EQ(BlendEaseInOutSine(a, b, 0.5f), 0.2f);
    EXPECT_EQ(BlendEaseInSine(a, b, 1.0f), 0.3f);
    EXPECT_EQ(BlendEaseInSine(a, b, 0.0f), 0.1f);
}
} // namespace
