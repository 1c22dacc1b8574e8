/*
 * Tests for the progress bar made from a named set of images: value clamping, which side caps are
 * drawn, the fill edge drawn by a fraction of a pixel, the show fade, and the caption's blend and
 * pulse. SetUp registers empty and full caps of different widths, 6 and 7, so a box width shows
 * which cap was drawn, along with a shine, the empty body and a full body offset 2 down and 16
 * high, plus the caption font under the name the bar loads. A last argument of 1 makes a bar shown
 * with fadeAlpha 1; 0 keeps it at 0 until shown.
 */
#include "game/gui/ProgressBar.h"

#include "core/ThrowsZero.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::ProgressBar;
using guitest::Argb;

class ProgressBarTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        side_empty = AddImage("bar\\progress_bar_side_empty", 0.0f, 0.0f, 6.0f, 20.0f);
        side_full = AddImage("bar\\progress_bar_side_full", 0.0f, 0.0f, 7.0f, 20.0f);
        AddImage("bar\\progress_bar_shine", 0.0f, 0.0f, 3.0f, 3.0f);
        AddImage("bar\\progress_bar_empty", 0.0f, 0.0f, 100.0f, 20.0f);
        AddImage("bar\\progress_bar_full", 0.0f, 2.0f, 100.0f, 16.0f);
        FontRef captionFont(new FontResource(PoolString("fonts\\two.font")));
        captionFont->image = font->image;
        FontTable.Insert(PoolString("data\\fonts\\condara18bold.font"), captionFont.Get());
    }
    AnimationResource* side_empty = nullptr;
    AnimationResource* side_full = nullptr;
};

TEST_F(ProgressBarTest, ValuesClampAndTheCapsFollowThem)
{
    Handle<ProgressBar> bar = CreateProgressBar("bar", 1);
    // 112 is 6 + 100 + 6: the body between two empty caps.
    EXPECT_EQ(bar->width, 112.0f);
    EXPECT_EQ(bar->height, 20.0f);
    EXPECT_EQ(bar->fadeAlpha, 1.0f);
    bar->SetValue(1.5f);
    EXPECT_EQ(bar->value, 1.0f);
    bar->SetValue(-0.2f);
    EXPECT_EQ(bar->value, 0.0f);

    const struct
    {
        float value;
        float left, right; // cap widths: 6 empty, 7 full
    } cases[] = {{0.0f, 6, 6}, {0.5f, 7, 6}, {1.0f, 7, 7}};
    // The left cap turns full as soon as there is any fill, the right one only at 1.0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value);
        bar->Draw(*queue);
        const auto boxes = Boxes();
        ASSERT_GE(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].w, c.left);
        EXPECT_EQ(std::fabs(boxes[1].w), c.right); // mirrored
    }

    const int32_t live = gMemoryManager->liveCount;
    // A name with no images throws the int 0 and leaves no live objects behind.
    EXPECT_TRUE(ThrowsZero([] { CreateProgressBar("nothing", 1); }));
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(ProgressBarTest, TheFillEdgeIsDrawnByFractionsOfAPixel)
{
    // A prefix that already ends in a separator works as well.
    Handle<ProgressBar> bar = CreateProgressBar("bar\\", 1);
    bar->x = 10.0f;
    bar->SetValue(0.374f);
    bar->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    // At 0.374 the fill starts after the 7 px full cap at x 17, y 2 from the image offset, and is
    // 37 whole pixels wide; the remaining 0.4 of a pixel is a 1 px box at 54.
    EXPECT_EQ(boxes[3], (guitest::GuiTest::Box{17, 2, 37, 16, Argb(255, 255, 255, 255)}));
    EXPECT_EQ(boxes[4].x, 54.0f);
    EXPECT_EQ(boxes[4].w, 1.0f);
    EXPECT_EQ(boxes[4].colour >> 24, 102u); // int(0.4 x 255)
}

TEST_F(ProgressBarTest, AHiddenBarFadesInWhenShown)
{
    Handle<ProgressBar> bar = CreateProgressBar("bar", 0);
    // A hidden bar's fade stays at 0; once shown it rises by 6 per second, so 0.1 s gives 0.6 and
    // 0.17 s reaches 1.
    bar->Update(0.1f);
    EXPECT_EQ(bar->fadeAlpha, 0.0f);
    bar->shown = true;
    bar->Update(0.1f);
    EXPECT_FLOAT_EQ(bar->fadeAlpha, 0.6f);
    bar->Update(0.07f);
    EXPECT_EQ(bar->fadeAlpha, 1.0f);
}

TEST_F(ProgressBarTest, CaptionsFadeAndPulse)
{
    Handle<ProgressBar> bar = CreateProgressBar("bar", 1);
    bar->showCaption = true;
    bar->SetValue(0.5f);
    bar->Update(0.2f);
    // At half value the caption blend rises by 3 per second: 0.2 s gives 0.6; at full value it
    // falls by the same rate to 0.3.
    EXPECT_FLOAT_EQ(bar->captionBlend, 0.6f);
    bar->SetValue(1.0f);
    bar->Update(0.1f);
    EXPECT_FLOAT_EQ(bar->captionBlend, 0.3f);
    EXPECT_FLOAT_EQ(bar->pulsePhase, 0.6f);
    // "loading" (7 characters, 70 wide) centred over the fill after the full cap: 7 + (100 - 70) / 2;
    // the first glyph drawn is its "a", the fourth character.
    bar->Draw(*queue);
    auto boxes = Boxes();
    ASSERT_GT(boxes.size(), 4u);
    EXPECT_EQ(boxes[4].x, 52.0f);
    EXPECT_EQ(boxes[4].colour >> 24, 76u); // int(0.3 x 255)

    // With promptWhenFull set, a full bar's caption alpha follows (sin(pulsePhase) + 1) / 2.
    bar->promptWhenFull = true;
    bar->Draw(*queue);
    boxes = Boxes();
    ASSERT_GT(boxes.size(), 4u);
    EXPECT_EQ(boxes[4].colour >> 24, uint32_t((std::sin(0.6f) + 1.0f) / 2.0f * 255.0f));
}
} // namespace
