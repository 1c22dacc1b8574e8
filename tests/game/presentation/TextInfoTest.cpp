/*
 * Tests TextInfo on the shared text drawing fixture, built either from a string, font, offset and
 * colour or from an icon in the animation table, which is shown in white. Its alpha fades between
 * shown and hidden over 0.25 and restarts from its current value when toggled back. Draw adds its
 * offset to the given origin and scales the colour's alpha by the faded alpha.
 */
#include "game/presentation/TextInfo.h"

#include "game/presentation/TextTestSupport.h"

#include <gtest/gtest.h>

using Game::TextInfo;
using prestest::Argb;
using prestest::Rgba;

namespace
{
using TextInfoTest = prestest::TextDrawTest;
} // namespace

TEST_F(TextInfoTest, StartsShownAtItsPlace)
{
    Handle<TextInfo> info =
        CreateObject<TextInfo>(PoolWString(u"ab"), font, FloatPoint(40.0f, 50.0f), Rgba(10, 20, 30, 255));
    ASSERT_NE(info->text.Get(), nullptr);
    // Two glyphs of 10 pixels each.
    EXPECT_EQ(info->text->width, 20);
    EXPECT_TRUE(info->shown);
    EXPECT_EQ(info->offsetX.Value(), 40.0f);
    EXPECT_EQ(info->offsetY.Value(), 50.0f);
    EXPECT_EQ(info->alpha.Value(), 1.0f);
    EXPECT_EQ(info->alpha.duration, 0.25f);
    EXPECT_EQ(info->colour.duration, 1.0f);
    EXPECT_EQ(info->colour.mode, 2);
    EXPECT_EQ(info->colour.Value(), Rgba(10, 20, 30, 255));
    EXPECT_EQ(info->margins.left, 0);
}

TEST_F(TextInfoTest, HidingAndShowingAgainTurnsBackWithoutAJump)
{
    Handle<TextInfo> info = CreateObject<TextInfo>(PoolWString(u"a"), font, FloatPoint(0.0f, 0.0f), Rgba(1, 1, 1, 255));
    info->shown = false;
    // 0.1 into a 0.25 fade leaves alpha only part of the way to 0.
    info->Update(0.1f);
    const float half = info->alpha.Value();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_EQ(info->alpha.target, 0.0f);

    info->shown = true;
    info->Update(0.0f);
    EXPECT_EQ(info->alpha.start, half);
    EXPECT_EQ(info->alpha.target, 1.0f);
    EXPECT_EQ(info->alpha.Value(), half);
    // 20 * 0.017 = 0.34 exceeds the 0.25 duration, so the fade ends at exactly 1.
    for (int i = 0; i < 20; ++i)
        info->Update(0.017f);
    EXPECT_EQ(info->alpha.Value(), 1.0f);
}

TEST_F(TextInfoTest, DrawsAtItsOffsetFadedByItsAlpha)
{
    Handle<TextInfo> info =
        CreateObject<TextInfo>(PoolWString(u"a"), font, FloatPoint(10.0f, 20.0f), Rgba(100, 50, 25, 200));
    info->alpha.target = 0.5f;
    // Offset (10, 20) plus origin (1, 2) places the quad at (11, 22).
    info->Draw(*queue, FloatPoint(1.0f, 2.0f));
    // (int(0.5 * 255) & 255) * 200 / 255 = 99.
    EXPECT_EQ(Quads(), (std::vector<Quad>{{11.0f, 22.0f, Argb(99, 100, 50, 25)}}));
}

TEST_F(TextInfoTest, AnIconInWhite)
{
    AddIcon("icons\\star");
    Handle<TextInfo> info = CreateObject<TextInfo>(PoolString("icons\\star"), FloatPoint(5.0f, 6.0f));
    EXPECT_EQ(info->text.Get(), nullptr);
    ASSERT_NE(info->icon.Get(), nullptr);
    EXPECT_EQ(info->colour.Value(), Rgba(255, 255, 255, 255));
    info->Draw(*queue, FloatPoint(1.0f, 1.0f));
    EXPECT_EQ(Quads(), (std::vector<Quad>{{6.0f, 7.0f, Argb(255, 255, 255, 255)}}));
    // An icon key missing from the table throws 0.
    EXPECT_TRUE(ThrowsZero([&] { CreateObject<TextInfo>(PoolString("icons\\none"), FloatPoint()); }));
}
