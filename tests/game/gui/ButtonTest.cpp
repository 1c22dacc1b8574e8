/*
 * Exercises Button's pointer handling, highlight fading, blinking, template loading and layered
 * drawing. Owner counts clicks and keeps the last sender's slot. Plain builds a 40 x 20 button at
 * (10, 20) whose onClick goes to the owner. Steps advances a button in 0.017 s updates. The
 * pointer tests replay a table of press, drag and release events and compare clicks, pressed,
 * toggledOn and the number of sounds played. The drawing tests read the recorded boxes for order,
 * width, position and colour.
 */
#include "game/gui/Button.h"

#include "core/ThrowsZero.h"
#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::Button;
using guitest::Argb;

// Counts the clicks, entries and exits it is told about.
struct Owner : Game::GameObject
{
    void OnClick(Handle<> sender)
    {
        ++clicks;
        // Keeps the sender's slot so a test can check that the click came from its own button.
        lastSender = sender.Slot();
    }
    int clicks = 0;
    int32_t lastSender = 0;
};

class ButtonTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        owner = CreateObject<Owner>();
    }
    void TearDown() override
    {
        owner = Handle<Owner>();
        GuiTest::TearDown();
    }

    // A plain button at (10, 20), 40 x 20, clicking the owner.
    Handle<Button> Plain()
    {
        Handle<Button> b = CreateButton();
        b->x = 10.0f;
        b->y = 20.0f;
        b->width = 40.0f;
        b->height = 20.0f;
        b->onClick = MakeCallback<Owner, &Owner::OnClick>(owner);
        return b;
    }

    static void Steps(Button& b, int n)
    {
        for (int i = 0; i < n; ++i)
            b.Update(0.017f);
    }

    Handle<Owner> owner;
};

TEST_F(ButtonTest, PointerSequences)
{
    struct Step
    {
        char op; // d press, m drag, u release
        float x, y;
    };
    const Step in{'d', 20.0f, 30.0f};
    // Each case sets toggle, clickable and enabled, then replays its steps on a fresh button. The
    // expected plays are counted from the case's start.
    const struct
    {
        const char* name;
        bool toggle, clickable, enabled;
        std::vector<Step> steps;
        int clicks, pressed, toggledOn, plays;
    } cases[] = {
        {"drag out and release outside", false, true, true, {in, {'m', 100, 30}, {'u', 100, 30}}, 0, 0, 0, 1},
        {"drag out", false, true, true, {in, {'m', 50, 30}}, 0, 0, 0, 1},
        {"out and back in", false, true, true, {in, {'m', 5, 30}, {'m', 49, 39}, {'u', 49, 39}}, 1, 0, 0, 1},
        {"not clickable", false, false, true, {in, {'u', 20, 30}}, 0, 0, 0, 1},
        {"disabled", false, true, false, {in, {'m', 25, 30}, {'u', 20, 30}}, 0, 0, 0, 0},
        {"toggle latches", true, true, true, {in, {'u', 20, 30}}, 1, 1, 1, 1},
        {"toggle releases inside", true, true, true, {in, {'u', 20, 30}, in, {'m', 100, 100}, {'u', 20, 30}}, 2, 0, 0, 2},
        {"latched, release outside", true, true, true, {in, {'u', 20, 30}, in, {'m', 100, 100}, {'u', 100, 30}}, 1, 1, 1,
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The owner is shared by all cases, so its count is reset per case.
        owner->clicks = 0;
        const int plays = Plays();
        Handle<Button> b = Plain();
        b->isToggle = c.toggle;
        b->clickable = c.clickable;
        b->enabled = c.enabled;
        for (const Step& s : c.steps)
        {
            const FloatPoint p(s.x, s.y);
            if (s.op == 'd')
                b->OnMouseDown(p, 0);
            else if (s.op == 'm')
                b->OnMouseMove(p, 0);
            else
                b->OnMouseUp(p, 0);
        }
        EXPECT_EQ(owner->clicks, c.clicks);
        EXPECT_EQ(b->pressed, c.pressed);
        EXPECT_EQ(b->toggledOn, c.toggledOn != 0);
        EXPECT_EQ(Plays() - plays, c.plays);
        if (c.clicks > 0)
        {
            EXPECT_EQ(owner->lastSender, b.Slot());
        }
    }
}

TEST_F(ButtonTest, ADisabledButtonHidesAndFadesItsHighlightsWithinASixthOfASecond)
{
    Handle<Button> b = Plain();
    b->OnMouseEnter();
    b->OnMouseDown({20.0f, 30.0f}, 0);
    // After 20 updates both the over and pressed highlights are fully on.
    Steps(*b.Get(), 20);
    EXPECT_EQ(b->overBlend, 1.0f);
    EXPECT_EQ(b->pressedBlend, 1.0f);
    b->enabled = false;
    b->Update(0.017f);
    // Disabling hides the button from hits on the next update. The remaining updates show both
    // highlights gone within 0.17 s.
    EXPECT_FALSE(b->hittable);
    Steps(*b.Get(), 9); // 10 x 0.017 = 0.17 s
    EXPECT_EQ(b->overBlend, 0.0f);
    EXPECT_EQ(b->pressedBlend, 0.0f);
    b->enabled = true;
    b->Update(0.017f);
    EXPECT_TRUE(b->hittable);
}

TEST_F(ButtonTest, ABlinkShowsTheHighlightTwiceAndASecondBlinkRunsFully)
{
    Handle<Button> b = Plain();
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        b->blinking = true;
        float ended = -1.0f;
        for (int i = 0; i < 100 && b->blinking; ++i)
        {
            const float t = b->blinkTime;
            b->Update(0.017f);
            // The highlight shows before 0.5 s and between 0.7 s and 1.2 s. It is off from 0.5 s
            // to 0.7 s and after 1.4 s, and the range from 1.2 s to 1.4 s is not checked.
            if (t < 0.5f || (t > 0.7f && t <= 1.2f))
            {
                EXPECT_TRUE(b->hovered) << t;
            }
            else if (t <= 0.7f || t > 1.4f)
            {
                EXPECT_FALSE(b->hovered) << t;
            }
            if (!b->blinking)
                ended = t;
        }
        // The blink ends on the first update starting past 1.4 s, so within one 0.017 s step of
        // it.
        EXPECT_GT(ended, 1.4f);
        EXPECT_LT(ended, 1.4f + 0.018f);
    }
}

TEST_F(ButtonTest, TemplatesGiveImagesPlaceAndLook)
{
    AnimationResource* normal = AddImage("t\\normal", 5.0f, 6.0f, 40.0f, 20.0f);
    AnimationResource* pressed = AddImage("t\\pressed", 0.0f, 0.0f, 8.0f, 8.0f);
    // A path with or without a trailing backslash finds the same images.
    for (const char* path : {"t", "t\\"})
    {
        SCOPED_TRACE(path);
        Handle<Button> b = CreateButton(path, 0);
        // Only the pressed layer has its own image here. The over and inactive layers fall back to
        // the normal one.
        EXPECT_EQ(b->normalImage->resource.Get(), normal);
        EXPECT_EQ(b->overImage->resource.Get(), normal);
        EXPECT_EQ(b->inactiveImage->resource.Get(), normal);
        EXPECT_EQ(b->pressedImage->resource.Get(), pressed);
        // Position and size come from the normal image's offset (5, 6) and its 40 x 20 size.
        EXPECT_EQ((std::vector<float>{b->x, b->y, b->width, b->height}), (std::vector<float>{5, 6, 40, 20}));
        EXPECT_EQ(b->font.Get(), font.Get());
        EXPECT_EQ(b->textOffsetY, 0);
        EXPECT_TRUE(b->clickable && b->enabled && b->hittable && !b->takesFocus);
    }

    FontRef menuFont(new FontResource(PoolString("fonts\\two.font")));
    FontTable.Insert(PoolString("data\\fonts\\myriadpro24regular05.font"), menuFont.Get());
    AddImage("data\\images\\gui\\large_menu_button\\normal", 0.0f, 0.0f, 10.0f, 10.0f);
    Handle<Button> menu = CreateButton("data\\images\\gui\\large_menu_button", 0);
    EXPECT_EQ(menu->font.Get(), menuFont.Get());
    // Only this exact path gets the registered menu font, an offset of -5 and this colour. The
    // same path with a trailing backslash keeps the defaults.
    EXPECT_EQ(menu->textOffsetY, -5);
    EXPECT_EQ(menu->textColour, prestest::Rgba(78, 31, 3, 255));
    Handle<Button> slash = CreateButton("data\\images\\gui\\large_menu_button\\", 0);
    EXPECT_EQ(slash->font.Get(), font.Get());
    EXPECT_EQ(slash->textOffsetY, 0);
    EXPECT_EQ(slash->textColour, prestest::Rgba(0, 0, 0, 255));

    // Without "normal": the int 0, nothing left behind, an existing button unchanged.
    const int32_t live = gMemoryManager->liveCount;
    EXPECT_TRUE(ThrowsZero([] { CreateButton("missing", 0); }));
    EXPECT_EQ(gMemoryManager->liveCount, live);
    // The second argument 1 makes the button a toggle, which the failed reload leaves as it was.
    Handle<Button> kept = CreateButton("t", 1);
    EXPECT_TRUE(ThrowsZero([&] { kept->LoadTemplate("missing", 0); }));
    EXPECT_EQ(kept->x, 5.0f);
    EXPECT_TRUE(kept->isToggle);
    EXPECT_EQ(kept->normalImage->resource.Get(), normal);
}

TEST_F(ButtonTest, LayersAreDrawnInOrderWithTheCaptionCentred)
{
    AddImage("t\\normal", 5.0f, 6.0f, 40.0f, 20.0f);
    AddImage("t\\over", 5.0f, 6.0f, 41.0f, 20.0f);
    AddImage("t\\pressed", 5.0f, 6.0f, 42.0f, 20.0f);
    AddImage("t\\innactive", 5.0f, 6.0f, 43.0f, 20.0f);
    Handle<Button> b = CreateButton("t", 0);
    b->x = 100.5f;
    b->y = 200.0f;
    b->text = PoolWString(u"ab");
    b->OnMouseEnter();
    b->OnMouseDown({110.0f, 210.0f}, 0);
    // 0.1 s brings both blends to 0.6, drawn as alpha 153 (0.6 x 255).
    b->Update(0.1f); // blends 0.6
    queue->gradientMode = 1;
    queue->gradientA = queue->gradientB = prestest::Rgba(255, 255, 255, 255);
    b->Draw(*queue);
    // Draw leaves the queue's gradient mode as it found it.
    EXPECT_EQ(queue->gradientMode, 1);
    queue->gradientMode = 0;
    const auto boxes = Boxes();
    // Images at the button's place (moved by the frame offset); glyphs "a", "b" (each with its
    // light backing in the normal layer) at x = 100 + (40 - 20) / 2 = 110 and y = 200 + (20 - 32) / 2.
    std::vector<float> widths;
    for (const auto& q : boxes)
        widths.push_back(q.w);
    // The order is the normal image (40), then a backing (11.5) and glyph (10) for each letter.
    // Next come the over image (41) and both glyphs, then the pressed image (42) and both glyphs.
    ASSERT_EQ(widths, (std::vector<float>{40, 11.5f, 10, 11.5f, 10, 41, 10, 10, 42, 10, 10}));
    EXPECT_EQ(boxes[0].x, 100.5f);
    EXPECT_EQ(boxes[0].y, 200.0f);
    EXPECT_EQ(boxes[0].colour, Argb(255, 255, 255, 255));
    EXPECT_EQ(boxes[2].x, 110.0f);
    // 194 is 200 + (20 - 32) / 2: the caption is centred on the button's height.
    EXPECT_EQ(boxes[2].y, 194.0f);
    EXPECT_EQ(boxes[5].colour, Argb(153, 255, 255, 255));
    EXPECT_EQ(boxes[8].colour, Argb(153, 255, 255, 255));

    // Disabled: the inactive image as it is, or the normal one stretched in grey.
    b->enabled = false;
    b->overBlend = b->pressedBlend = 0.0f;
    b->text = PoolWString();
    b->Draw(*queue);
    auto disabled = Boxes();
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].w, 43.0f);
    // With the normal image as the inactive one, it is stretched to the button's width of 80 and
    // tinted grey.
    b->inactiveImage = b->normalImage;
    b->width = 80.0f;
    b->Draw(*queue);
    disabled = Boxes();
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].w, 80.0f);
    EXPECT_EQ(disabled[0].colour, Argb(255, 128, 128, 128));
}

TEST_F(ButtonTest, WithoutImagesPlainRectanglesAreDrawn)
{
    Handle<Button> b = Plain();
    b->pressed = 1;
    // A full second drives the pressed blend to its end, so the darker pressed rectangle is drawn
    // last, over the lighter base.
    b->Update(1.0f);
    b->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (guitest::GuiTest::Box{10, 20, 40, 20, Argb(255, 225, 225, 225)}));
    EXPECT_EQ(boxes.back(), (guitest::GuiTest::Box{10, 20, 40, 20, Argb(255, 96, 96, 96)}));
}
} // namespace
