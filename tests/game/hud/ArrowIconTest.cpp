/*
 * Checks the arrow icon's timing and drawing. After Show's delay the alpha rises, holds and falls
 * back to zero. While shown the icon bobs, and it starts hiding once the level is completed.
 */
#include "game/hud/ArrowIcon.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;

class ArrowIconTest : public hudtest::HudTest
{
};

TEST_F(ArrowIconTest, FadesInAfterTheDelayHoldsThreeSecondsAndFadesOut)
{
    Handle<ArrowIcon> arrow = CreateArrowIcon();
    EXPECT_EQ(arrow->layer, 501);
    EXPECT_EQ(arrow->width, 20.0f);
    arrow->Show(2.0f, FloatPoint(100, 200));
    float t = 0.0f, fadeIn = -1.0f, full = -1.0f, fadeOut = -1.0f, gone = -1.0f, last = 0.0f;
    // Steps 0.017 s frames until shown clears, noting when alpha first rises above 0, first
    // reaches 1 and first falls.
    for (int i = 0; i < 500 && gone < 0.0f; ++i)
    {
        arrow->Update(0.017f);
        t += 0.017f;
        if (fadeIn < 0.0f && arrow->alpha > 0.0f)
            fadeIn = t;
        if (full < 0.0f && arrow->alpha == 1.0f)
            full = t;
        if (fadeOut < 0.0f && arrow->alpha < last)
            fadeOut = t;
        if (!arrow->shown)
            gone = t;
        last = arrow->alpha;
        if (i == 150)
        {
            // A second show in the cycle changes nothing.
            arrow->Show(0.0f, FloatPoint(5, 5));
            EXPECT_EQ(arrow->x, 100.0f);
        }
    }
    // Two frames of slack, since each phase is only sampled once per frame.
    const float step = 0.035f;
    EXPECT_NEAR(fadeIn, 2.0f, step);
    EXPECT_NEAR(full, 2.0f + 1.0f / 3.0f, step);
    EXPECT_NEAR(fadeOut, 5.0f, step);
    EXPECT_NEAR(gone, 5.0f + 1.0f / 3.0f, step);
    EXPECT_EQ(arrow->alpha, 0.0f);
}

TEST_F(ArrowIconTest, BobsWhileShownAndHidesWhenTheLevelIsWon)
{
    Handle<ArrowIcon> arrow = CreateArrowIcon();
    arrow->Show(0.0f, FloatPoint(100, 200));
    for (int i = 0; i < 60; ++i)
        arrow->Update(0.017f);
    ASSERT_EQ(arrow->alpha, 1.0f);
    arrow->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Drawn 1 right and 2 down from the shown point, plus a 10-pixel sine bob at 3 radians per
    // second of shownTime.
    EXPECT_EQ(boxes[0].x, 101.0f);
    EXPECT_NEAR(boxes[0].y, 202.0f + 10.0f * std::sin(3.0f * arrow->shownTime), 1e-3);

    level->completed = true;
    arrow->Update(0.017f);
    EXPECT_EQ(arrow->shown, 0);
    const float before = arrow->alpha;
    arrow->Update(0.1f);
    // Once hiding, alpha falls by 4 per second, so 0.1 s takes 0.4; a full second leaves it
    // clamped at 0, and nothing is drawn.
    EXPECT_NEAR(arrow->alpha, before - 0.4f, 1e-5);
    arrow->Update(1.0f);
    EXPECT_EQ(arrow->alpha, 0.0f);
    arrow->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
}
} // namespace
