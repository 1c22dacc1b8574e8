/*
 * Exercises the slider control, which is built from a prefix naming its cap, track and indicator
 * images; the fixture registers those six images with known sizes. One test checks the size, the
 * clamped start value, how pointer x maps onto the value with a single click sound and one change
 * callback per press or move, and that creation with a missing image throws without leaving
 * objects alive. The other traces the pixel rounding of each drawn piece.
 */
#include "game/gui/Slider.h"

#include "core/ThrowsZero.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Game::Slider;

struct SlideListener : Game::GameObject
{
    // Records the slider's value at each change, so the test gets one entry per OnMouseDown or
    // OnMouseMove.
    void OnChange(Handle<> sender) { values.push_back(static_cast<Slider*>(sender.Get())->value); }
    std::vector<float> values;
};

class SliderTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AddImage("s\\slider_begin", 0.0f, 0.0f, 10.0f, 12.0f);
        AddImage("s\\slider_end", 0.0f, 0.0f, 10.0f, 12.0f);
        AddImage("s\\slider_empty", 0.0f, 0.0f, 100.0f, 8.0f);
        AddImage("s\\slider_full", 0.0f, 0.0f, 100.0f, 6.0f);
        AddImage("s\\indicator", 0.0f, 0.0f, 12.0f, 20.0f);
        AddImage("s\\indicator_over", 0.0f, 0.0f, 12.0f, 20.0f);
    }
};

TEST_F(SliderTest, PointsGiveValuesClampedAtTheCaps)
{
    Handle<Slider> slider = CreateSlider(0.25f, "s");
    EXPECT_EQ(slider->value, 0.25f);
    // 120 is the two 10-wide caps plus the 100-wide empty track; the height is the indicator's 20.
    EXPECT_EQ(slider->width, 120.0f);
    EXPECT_EQ(slider->height, 20.0f);
    EXPECT_EQ(CreateSlider(1.5f, "s\\")->value, 0.0f);
    EXPECT_EQ(CreateSlider(1.0f, "s")->value, 1.0f);

    Handle<SlideListener> listener = CreateObject<SlideListener>();
    slider->onChange = MakeCallback<SlideListener, &SlideListener::OnChange>(listener);
    slider->x = 40.0f;
    const int plays = Plays();
    slider->OnMouseDown({49.9f, 1000.0f}, 0); // left cap
    EXPECT_EQ(Plays() - plays, 1);
    // With x at 40 the track spans 50 to 150 after the left cap, so 100 gives 0.5. Points past
    // either end clamp to 0 or 1, and a repeated value is still reported.
    const float xs[] = {50.0f, 100.0f, 150.0f, 150.5f, 159.0f, -50.0f, 500.0f, 500.0f};
    for (float px : xs)
        slider->OnMouseMove({px, -40.0f}, 0);
    EXPECT_EQ(Plays() - plays, 1);
    EXPECT_EQ(listener->values, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f}));

    const int32_t live = gMemoryManager->liveCount;
    AddImage("broken\\slider_begin", 0.0f, 0.0f, 1.0f, 1.0f);
    // Only the begin image exists for this prefix; the live count check below shows the failed
    // creation leaves no object alive.
    EXPECT_TRUE(ThrowsZero([] { CreateSlider(0.5f, "broken"); }));
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(SliderTest, TheFilledPartIsCutToTheRoundedValue)
{
    Handle<Slider> slider = CreateSlider(0.374f, "s");
    slider->x = 0.5f;
    slider->y = 10.0f;
    slider->hoverBlend = 1.0f;
    slider->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].x, 0.0f);                                    // R(0.5)
    EXPECT_EQ(boxes[1].x, 110.0f);                                  // R(110.5): halves go down
    EXPECT_EQ(boxes[2], (guitest::GuiTest::Box{10, 16, 100, 8, boxes[2].colour})); // ty = R(10 + 10 - 4)
    EXPECT_EQ(boxes[3], (guitest::GuiTest::Box{10, 17, 37, 6, boxes[3].colour}));  // R(37.4) columns
    EXPECT_EQ(boxes[4].x, 37.0f);                                   // R(0.5 + 10 + 37 - 6 - 4)
    EXPECT_EQ(boxes[4].y, 10.0f);
    EXPECT_EQ(boxes[5].x, boxes[4].x);
}
} // namespace
