#include "game/level/RadialProgress.h"

#include "game/presentation/RenderQueue.h"

#include "game/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RadialProgressTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // A 40 x 20 frame placed 5 right and 7 down, cut from the top left of a 64 x 64 sheet.
        AddImage("radial", 5.0f, 7.0f, 40.0f, 20.0f);
        image = CreateNamedAnimation(PoolString("radial"));
    }
    void TearDown() override
    {
        image = Handle<Game::Animation>();
        GuiTest::TearDown();
    }

    std::vector<host::RecordedDraw> Draw(float fraction)
    {
        DrawRadialProgress(*queue, 100.0f, 50.0f, fraction, image, Color{{10, 20, 30, 200}});
        queue->Flush();
        grFlush();
        std::vector<host::RecordedDraw> draws = device.draws;
        device.ClearLog();
        return draws;
    }

    Handle<Game::Animation> image;
};

TEST_F(RadialProgressTest, NothingAtZeroTheWholeFrameFromOne)
{
    const struct
    {
        float fraction;
        size_t vertices;
    } cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 15}, {1.0f, 21}, {2.0f, 21}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fraction);
        const auto draws = Draw(c.fraction);
        if (c.vertices == 0)
        {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        // One texture bind, one batch.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NE(draws[0].textures[0], host::GpuTexture{});
        EXPECT_EQ(draws[0].vertices.size(), c.vertices);
    }
    // From one up the band has no width: the moved vertices sit on the ray.
    const auto full = Draw(1.0f);
    const auto& v = full[0].vertices;
    EXPECT_NEAR(v[17].x, v[16].x, 0.001f);
    EXPECT_NEAR(v[17].y, v[16].y, 0.001f);
    // The last base triangle ends back at twelve o'clock.
    EXPECT_NEAR(v[13].x, 125.0f, 0.01f);
    EXPECT_NEAR(v[13].y, 57.0f, 0.01f);
}

TEST_F(RadialProgressTest, HalfShowsTheRightHalfWithAFadingBandAlongTheBottomMiddle)
{
    const auto draws = Draw(0.5f);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices;
    ASSERT_EQ(v.size(), 15u);
    // Unit points of the frame; the band is 3 / 20 of the unit square to the left of the ray.
    const float b = 3.0f / 20.0f;
    const struct
    {
        float u, v;
        bool faded;
    } expected[] = {
        {0.5f, 0, false},    {1, 0, false},          {0.5f, 0.5f, false}, // 1
        {1, 0, false},       {1, 1, false},          {0.5f, 0.5f, false}, // 2
        {1, 1, false},       {0.5f, 1, false},       {0.5f, 0.5f, false}, // 3, ending mid-bottom
        {0.5f, 0.5f, false}, {0.5f, 1, false},       {0.5f - b, 1, true}, // band
        {0.5f - b, 1, true}, {0.5f - b, 0.5f, true}, {0.5f, 0.5f, false},
    };
    for (size_t i = 0; i < v.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].x, 105.0f + expected[i].u * 40.0f, 0.01f);
        EXPECT_NEAR(v[i].y, 57.0f + expected[i].v * 20.0f, 0.01f);
        // Texture coordinates follow the frame's rectangle on its sheet.
        EXPECT_NEAR(v[i].u0, expected[i].u * 40.0f / 64.0f, 0.001f);
        EXPECT_NEAR(v[i].v0, expected[i].v * 20.0f / 64.0f, 0.001f);
        EXPECT_EQ(v[i].diffuse >> 24, expected[i].faded ? 0u : 200u);
        EXPECT_EQ(v[i].diffuse & 0xFFFFFFu, 0x0A141Eu);
    }
    // The band is 6 pixels wide across the width, where it would be 3 across the height.
    EXPECT_NEAR(v[10].x - v[11].x, 6.0f, 0.01f);
}

TEST_F(RadialProgressTest, TheBandGrowsInOverTheFirstRadians)
{
    const auto draws = Draw(0.01f);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices;
    // One base triangle and the band, nearly without width.
    ASSERT_EQ(v.size(), 9u);
    EXPECT_NEAR(v[5].x, v[4].x, 0.05f);
    EXPECT_NEAR(v[5].y, v[4].y, 0.05f);
}
} // namespace
