/*
 * Checks that a label's width and height come from its laid-out text, that re-wrapping keeps its
 * position, and that it fades its alpha over its fade time while drawing at whole-pixel
 * coordinates.
 */
#include "game/gui/Label.h"

#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Game::Label;
using guitest::Argb;

class LabelTest : public guitest::GuiTest
{
};

TEST_F(LabelTest, SizeFollowsTheLaidOutText)
{
    EXPECT_EQ(CreateEmptyLabel(font, prestest::Rgba(0, 0, 0, 255))->width, 0.0f);
    EXPECT_EQ(CreateLabelWithColor(PoolWString(), prestest::Rgba(0, 0, 0, 255))->height, 0.0f);
    Handle<Label> label = CreateLabel(PoolWString(u"ab ab ab"), font, prestest::Rgba(1, 2, 3, 255));
    // "ab ab ab" is eight characters, so 80 wide means 10 pixels each, on one 32-high row.
    EXPECT_EQ(label->width, 80.0f);
    EXPECT_EQ(label->height, 32.0f);
    label->x = 7.0f;
    // Wrapped at 30 pixels, each "ab" goes on its own row: three rows of 32 give 96.
    label->SetText(PoolWString(u"ab ab ab"), 30);
    EXPECT_LE(label->width, 30.0f);
    EXPECT_EQ(label->height, 96.0f);
    EXPECT_EQ(label->x, 7.0f);
    Handle<Label> ansi = CreateLabelFromAnsi(PoolString("ab"));
    EXPECT_EQ(ansi->text, PoolWString(u"ab"));
    EXPECT_EQ(ansi->colour, prestest::Rgba(0, 0, 0, 255));
    EXPECT_EQ(ansi->font.Get(), font.Get());
}

TEST_F(LabelTest, FadesOutInItsFadeTimeAndDrawsAtItsIntegerPlace)
{
    Handle<Label> label = CreateLabel(PoolWString(u"a"), font, prestest::Rgba(10, 20, 30, 200));
    label->x = 5.7f;
    label->y = 3.2f;
    label->Draw(*queue);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The fractional 5.7 and 3.2 are dropped to 5 and 3, not rounded.
    EXPECT_EQ(boxes[0].x, 5.0f);
    EXPECT_EQ(boxes[0].y, 3.0f);
    EXPECT_EQ(boxes[0].colour, Argb(200, 10, 20, 30));

    label->fadeTime = 0.5f;
    label->showTarget = false;
    // A quarter second of a half-second fade takes alpha from 1 down to 0.5.
    label->Update(0.25f);
    EXPECT_FLOAT_EQ(label->alpha, 0.5f);
    label->Draw(*queue);
    boxes = Boxes();
    EXPECT_EQ(boxes[0].colour, Argb(99, 10, 20, 30)); // 127 x 200 / 255
    label->Update(0.25f);
    EXPECT_EQ(label->alpha, 0.0f);
    // Alpha stops at 0, and on the way back it stops at 1 after a step longer than the fade.
    label->Update(0.25f);
    EXPECT_EQ(label->alpha, 0.0f);
    label->showTarget = true;
    label->Update(1.0f);
    EXPECT_EQ(label->alpha, 1.0f);
}
} // namespace
