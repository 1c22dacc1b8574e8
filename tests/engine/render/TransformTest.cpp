/*
 * Drives the render module's viewport, projection and transform-stack calls against a recording
 * device, checking both the game-side values they report and what reaches the device. The viewport
 * test derives the device rectangle from the letter-box scale and offset. The projection test
 * reads the device's flat matrix. The transform tests need grBeginScene before any change takes
 * effect, and close the scene with grCloseScene.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/Transform.h"

#include <cstring>

using host::GpuOp;

namespace
{

Matrix4 Translation(float x, float y)
{
    return Matrix4::TranslationXYZ(x, y, 0.0f);
}

bool Same(const Matrix4& a, const Matrix4& b)
{
    // Bitwise comparison: a pop must give back exactly the same floats, not merely close ones.
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

std::array<int64_t, 4> LastDeviceViewport(const host::RecordingDevice& d)
{
    // Returns {-1,-1,-1,-1} when no viewport call was recorded, so a missing call fails the
    // comparison instead of reading an empty log.
    auto vps = d.CallsOf(GpuOp::SetViewport);
    if (vps.empty())
        return {-1, -1, -1, -1};
    auto& a = vps.back().a;
    return {a[0], a[1], a[2], a[3]};
}

TEST_F(RenderTest, ViewportIsCheckedClampedAndLetterBoxed)
{
    device.config.desktop = {1878, 1152, 60, host::gpufmt::X8R8G8B8};
    ASSERT_EQ(Init(1024, 768, 1.0f, true), 0);
    ASSERT_FLOAT_EQ(grGetLetterBox().scaleX, 1.5f);
    // A 1152-pixel-high desktop over 768 logical rows gives scale 1.5; the 1024 × 1.5 = 1536-wide
    // picture is centred in 1878, leaving (1878 − 1536) / 2 = 171 on the left.
    ASSERT_EQ(grGetLetterBox().offsetX, 171);

    EXPECT_EQ(grSetViewport(0, 0, 1024, 768), 0);
    // The game's corner pair (0,0)-(1024,768) reaches the device as x, y, width, height: 171 + 0 ×
    // 1.5, 0, 1024 × 1.5, 768 × 1.5.
    EXPECT_EQ(LastDeviceViewport(device), (std::array<int64_t, 4>{171, 0, 1536, 1152}));

    struct Case
    {
        int x1, y1, x2, y2;
        std::array<int, 4> game;
    } cases[] = {
        {10, 10, 5, 20, {0, 0, 1024, 768}},     // inverted: refused, nothing changes
        {-50, 0, 2000, 768, {0, 0, 1024, 768}}, // clamped to the logical screen
        {100, 50, 300, 250, {100, 50, 300, 250}},
    };
    for (const Case& c : cases)
    {
        // Resetting to the full screen first shows that an inverted request leaves the full screen
        // in place, not the previous case's viewport.
        grSetViewport(0, 0, 1024, 768);
        device.ClearLog();
        grSetViewport(c.x1, c.y1, c.x2, c.y2);
        std::array<int, 4> got;
        grGetViewport(&got[0], &got[1], &got[2], &got[3]);
        EXPECT_EQ(got, c.game) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }
    // Only the last case reaches the device after the log was cleared: 171 + 100 × 1.5 = 321, 50 ×
    // 1.5 = 75, and (300 − 100) × 1.5 = (250 − 50) × 1.5 = 300 for width and height.
    EXPECT_EQ(LastDeviceViewport(device), (std::array<int64_t, 4>{321, 75, 300, 300}));
}

TEST_F(RenderTest, ProjectionIsOrthographicWithHalfPixelShift)
{
    ASSERT_EQ(Init(1024, 768), 0);
    grSetViewport(0, 0, 1024, 768);
    // The device matrix is flat, with the translation in elements 12 to 14; the extra −1/1024 and
    // +1/768 there are the half-pixel shift, one pixel being 2/1024 and 2/768 of clip space.
    const auto& p = device.projection;
    EXPECT_FLOAT_EQ(p[0], 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(p[5], -2.0f / 768.0f);
    EXPECT_FLOAT_EQ(p[10], 1.0f);
    EXPECT_FLOAT_EQ(p[12], -1.0f - 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(p[13], 1.0f + 1.0f / 768.0f);
    EXPECT_FLOAT_EQ(p[14], 0.0f);
    EXPECT_FLOAT_EQ(p[15], 1.0f);
    EXPECT_FLOAT_EQ(p[1] + p[2] + p[3] + p[4] + p[6] + p[7] + p[8] + p[9] + p[11], 0.0f);

    Matrix4 o = grOrthoMatrix(10, 30, 50, 40, 0, 2);
    // x spans 10 to 30, giving scale 2/20 = 0.1 and offset −(10 + 30)/20 = −2; y spans 50 to 40,
    // giving magnitude 2/10 = 0.2 with a negative sign and offset (50 + 40)/10 = 9; z spans 0 to
    // 2, giving 1/2.
    EXPECT_FLOAT_EQ(o.m[0][0], 0.1f);
    EXPECT_FLOAT_EQ(o.m[1][1], -0.2f);
    EXPECT_FLOAT_EQ(o.m[2][2], 0.5f);
    EXPECT_FLOAT_EQ(o.m[3][0], -2.0f);
    EXPECT_FLOAT_EQ(o.m[3][1], 9.0f);
}

TEST_F(RenderTest, TransformsNeedAScene)
{
    ASSERT_EQ(Init(), 0);
    Matrix4 before;
    grGetTransform(before);
    EXPECT_EQ(grSetTransform(Translation(5, 5)), 0);
    Matrix4 after;
    grGetTransform(after);
    EXPECT_TRUE(Same(after, before));

    int depth = grGetTransformDepth();
    grPushTransform();
    grPopTransform(); // outside a scene the depth still goes down
    EXPECT_EQ(grGetTransformDepth(), depth);
}

TEST_F(RenderTest, PushMultiplyPopRestoresExactly)
{
    ASSERT_EQ(Init(), 0);
    ASSERT_TRUE(grBeginScene());
    Matrix4 start = Translation(0.1f, 0.3f);
    start.m[0][0] = 0.7f;
    EXPECT_EQ(grSetTransform(start), 1);
    grPushTransform();
    grMultTransform(Translation(10, 20));
    Matrix4 moved;
    grGetTransform(moved);
    // the argument acts first: scale then translate stays as start's scale, plus the shift
    EXPECT_FLOAT_EQ(moved.m[3][0], 10.0f * 0.7f + 0.1f);
    // world[12] is the flat form of m[3][0], so the device received the multiplied matrix at once.
    EXPECT_FLOAT_EQ(device.world[12], moved.m[3][0]);
    grPopTransform();
    Matrix4 restored;
    grGetTransform(restored);
    EXPECT_TRUE(Same(restored, start));
    EXPECT_EQ(device.world[0], 0.7f);
    grCloseScene();
}

TEST_F(RenderTest, TransformStackRefusesOverflowAndUnderflow)
{
    ASSERT_EQ(Init(), 0);
    ASSERT_TRUE(grBeginScene());
    // Drains whatever the scene started with, so the stack is known to be empty before the
    // underflow check.
    while (grGetTransformDepth() > 0)
        grPopTransform();
    log.clear();
    grPopTransform();
    EXPECT_EQ(grGetTransformDepth(), 0);
    EXPECT_NE(log.find("empty"), std::string::npos);

    for (int i = 0; i < grTransformStackSize; ++i)
    {
        grSetTransform(Translation(float(i), 0));
        grPushTransform();
    }
    log.clear();
    grSetTransform(Translation(99, 0));
    // One push past the capacity is refused and logged, and the 99 translation is not saved, so
    // the pops below return exactly the pushed 0 … size − 1 in reverse.
    grPushTransform();
    EXPECT_EQ(grGetTransformDepth(), grTransformStackSize);
    EXPECT_NE(log.find("full"), std::string::npos);
    for (int i = grTransformStackSize - 1; i >= 0; --i)
    {
        grPopTransform();
        Matrix4 m;
        grGetTransform(m);
        EXPECT_EQ(m.m[3][0], float(i));
    }
    grCloseScene();
}

} // namespace
