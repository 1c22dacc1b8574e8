/*
 * Tests the Dialog widget over the support fixture, which makes a current game screen and a frame
 * set of twelve images of different sizes. It covers the default size and how oversized frames
 * grow it, creation failing when a frame image is missing, and the open value animating between 0
 * and 1. It also covers the modal stack with its focus and button switching, the Escape latch, and
 * the exact quads Draw emits for the dim, glow, shadow, frame, content, children and overlay. The
 * draw test rebuilds every expected corner from the image sizes with Expected and compares them
 * one by one.
 */
#include "game/gui/Dialog.h"

#include "core/ThrowsZero.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Game::Button;
using Game::Dialog;
using guitest::FrameQuad;

// A square of a colour of its own at its place: what a child draws.
class Marker : public Game::Control
{
public:
    // Draws a 3 × 3 square at its own x and y, and its red channel identifies it among the quads.
    explicit Marker(uint8_t red) : red(red) {}
    void Draw(RenderQueue& queue) override
    {
        Game::FillRect(queue, FloatRect{x, y, 3.0f, 3.0f}, Color{{red, 0, 0, 255}});
    }
    uint8_t red;
};

// A dialog that marks where its content and overlay are drawn.
class MarkedDialog : public Dialog
{
public:
    // Content and overlay draw at fixed points, so their quads show the frame they are drawn in.
    // The expected list puts them at (1, 2) and (4, 5), not shifted by the dialog's position,
    // while the child lands at X + 10, Y + 20.
    void DrawContent(RenderQueue& queue) override
    {
        Game::FillRect(queue, FloatRect{1.0f, 2.0f, 3.0f, 3.0f}, Color{{0, 10, 0, 255}});
    }
    void DrawOverlay(RenderQueue& queue) override
    {
        Game::FillRect(queue, FloatRect{4.0f, 5.0f, 3.0f, 3.0f}, Color{{0, 20, 0, 255}});
    }
};

class DialogTest : public guitest::DialogTest
{
protected:
    Handle<Dialog> Modal()
    {
        Handle<Dialog> dialog = CreateObject<Dialog>();
        dialog->modal = true;
        return dialog;
    }
    // Packs alpha into the top byte over white RGB to match the quad colours, so White(127) is
    // 0x7FFFFFFF.
    static uint32_t White(uint8_t alpha) { return uint32_t(alpha) << 24 | 0xFFFFFFu; }
};

TEST_F(DialogTest, StartsClosedAtTheDefaultSizeAndFailsWithoutAFrameImage)
{
    Handle<Dialog> dialog = CreateObject<Dialog>();
    EXPECT_EQ(dialog->width, 1024.0f);
    EXPECT_EQ(dialog->height, 768.0f);
    EXPECT_EQ(dialog->layer, 600);
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_FALSE(dialog->hittable);
    EXPECT_TRUE(dialog->takesFocus);
    EXPECT_EQ(dialog->lightAlpha, 1.0f);

    // Frames larger than the screen set the size.
    dialog = Handle<Dialog>();
    // The table is refilled with two oversized images. The expected 1060 × 790 matches 1000 plus
    // twice the top corner's width of 30, and 740 plus the corner heights 26 and 24.
    ClearAnimationTable();
    for (const guitest::FrameImage& image : guitest::kDialogFrame)
    {
        const std::string name = image.name;
        PutImage("data\\images\\gui\\dialog_window\\" + name, name == "dialog_border_top" ? 1000.0f : image.w,
                 name == "dialog_side_weave" ? 740.0f : image.h);
    }
    dialog = CreateObject<Dialog>();
    EXPECT_EQ(dialog->width, 1060.0f);
    EXPECT_EQ(dialog->height, 790.0f);

    ClearAnimationTable();
    // missing takes only 0 and 11, the first and last images of the set. Each run registers the
    // other eleven at 4 × 4 and expects creation to throw zero with no object left alive.
    for (int missing = 0; missing < 12; missing += 11)
    {
        for (int i = 0; i < 12; ++i)
            if (i != missing)
                PutImage(std::string("data\\images\\gui\\dialog_window\\") + guitest::kDialogFrame[i].name, 4,
                         4);
        const int32_t live = gMemoryManager->liveCount;
        EXPECT_TRUE(ThrowsZero([] { CreateObject<Dialog>(); }));
        EXPECT_EQ(gMemoryManager->liveCount, live);
        ClearAnimationTable();
    }
}

TEST_F(DialogTest, OpenValueRisesAndFallsThreePerSecondAndReversesWithoutAJump)
{
    Handle<Dialog> dialog = CreateObject<Dialog>();
    dialog->Open();
    // The rate is three per second, so 0.1 s gives 0.3. After Close, 0.05 s takes it back down to
    // 0.15, and reopening climbs from there, with no jump to either end.
    dialog->Update(0.1f);
    EXPECT_FLOAT_EQ(dialog->openValue, 0.3f);
    dialog->Close();
    dialog->Update(0.05f);
    EXPECT_FLOAT_EQ(dialog->openValue, 0.15f);
    dialog->Open();
    dialog->Update(0.05f);
    EXPECT_FLOAT_EQ(dialog->openValue, 0.3f);
    // Twenty steps of 0.017 s (0.34 s) exceed the 0.23 s still needed, so the value clamps at
    // exactly 1, and likewise at 0 on closing.
    for (int i = 0; i < 20; ++i)
        dialog->Update(0.017f);
    EXPECT_EQ(dialog->openValue, 1.0f);
    dialog->Close();
    for (int i = 0; i < 20; ++i)
        dialog->Update(0.017f);
    EXPECT_EQ(dialog->openValue, 0.0f);

    // From 0, a third of a second opens it fully.
    dialog->Open();
    dialog->Update(1.0f / 3.0f);
    EXPECT_EQ(dialog->openValue, 1.0f);
}

TEST_F(DialogTest, ModalDialogsStackTakeTheFocusAndSwitchTheirOwnButtons)
{
    Handle<Dialog> lower = Modal();
    Handle<Dialog> upper = Modal();
    Handle<Button> direct = CreateButton();
    Handle<Button> inner = CreateButton();
    // The Marker serves as a plain container, holding inner one level below lower, so only direct
    // is lower's own child.
    Handle<Game::Control> holder = CreateObject<Marker>(1);
    lower->AddChild(direct);
    lower->AddChild(holder);
    holder->AddChild(inner);
    direct->clickable = false;
    inner->clickable = false;
    auto stack = [&]
    {
        std::vector<int32_t> slots;
        for (int32_t i = 0; i < screen->modalStack.Count(); ++i)
            slots.push_back(screen->modalStack.ItemAt(i).Slot());
        return slots;
    };

    lower->Open();
    // Opening a modal dialog makes it hittable, pushes it on the screen's stack, gives it the
    // focus and makes its direct child buttons clickable. inner, a grandchild, is left alone.
    EXPECT_TRUE(lower->hittable);
    EXPECT_EQ(stack(), std::vector<int32_t>{lower.Slot()});
    EXPECT_EQ(game->focusObject.Slot(), lower.Slot());
    EXPECT_TRUE(direct->clickable);
    EXPECT_FALSE(inner->clickable);

    upper->Open();
    // A second Open of an open dialog does not push it twice.
    upper->Open();
    EXPECT_EQ(stack(), (std::vector<int32_t>{lower.Slot(), upper.Slot()}));
    EXPECT_EQ(game->focusObject.Slot(), upper.Slot());
    // The screen gives every point to the top.
    EXPECT_EQ(screen->HitTestObjects(FloatPoint(-500.0f, -500.0f)).Slot(), upper.Slot());

    // Closing the lower one leaves the focus on top.
    lower->Close();
    EXPECT_EQ(stack(), std::vector<int32_t>{upper.Slot()});
    EXPECT_EQ(game->focusObject.Slot(), upper.Slot());
    // Closing also makes its own buttons unclickable again, and the second Close leaves the stack
    // as it is.
    EXPECT_FALSE(direct->clickable);
    lower->Close();
    EXPECT_EQ(stack(), std::vector<int32_t>{upper.Slot()});

    // Reopening lower puts it on top with the focus, and closing it hands the focus back to upper.
    // Closing upper while lower is on top hands the focus to lower. Closing the last one empties
    // the stack and clears the focus.
    lower->Open();
    lower->Close();
    EXPECT_EQ(game->focusObject.Slot(), upper.Slot());
    lower->Open();
    upper->Close();
    EXPECT_EQ(game->focusObject.Slot(), lower.Slot());
    lower->Close();
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(game->focusObject.Slot(), 0);
    EXPECT_FALSE(lower->hittable);

    // Without the modal flag: no stack, no focus, no buttons; drawn without the dim.
    Handle<Dialog> plain = CreateObject<Dialog>();
    Handle<Button> own = CreateButton();
    own->clickable = false;
    plain->AddChild(own);
    Handle<> focus = CreateObject<Game::GameObject>();
    game->focusObject = focus;
    plain->Open();
    EXPECT_TRUE(plain->isOpen);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(game->focusObject.Slot(), focus.Slot());
    EXPECT_FALSE(own->clickable);
    // Forcing openValue to 1 draws at full opacity, so with the default lightAlpha of 1 the glow
    // comes out as White(255).
    plain->openValue = 1.0f;
    plain->Draw(*queue);
    // The first piece is the glow, not the dim.
    EXPECT_EQ(FrameQuads().at(0).colour, White(255));
    plain->Close();
    EXPECT_EQ(game->focusObject.Slot(), focus.Slot());
}

TEST_F(DialogTest, EscapeTogglesOncePerPressAndAnyKeyArmsTheLatch)
{
    Handle<Dialog> dialog = Modal();
    struct Step
    {
        bool down;
        int32_t key;
        bool open;
    };
    // 27 is Escape. The first press opens, and held repeats change nothing until a release. A
    // press of another key also blocks Escape until some key is released: the eighth step is
    // ignored while key 65 is down, and the tenth, after its release, opens again.
    const Step steps[] = {
        {true, 27, true},   {true, 27, true},  {true, 27, true},  {false, 27, true},  {true, 27, false},
        {false, 27, false}, {true, 65, false}, {true, 27, false}, {false, 65, false}, {true, 27, true},
        {false, 27, true},  {true, 13, true},  {false, 13, true}, {true, 27, false},
    };
    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(n++);
        if (step.down)
            dialog->OnKeyDown(step.key, 0);
        else
            dialog->OnKeyUp(step.key, 0);
        EXPECT_EQ(dialog->isOpen, step.open);
    }
}

TEST_F(DialogTest, DrawsDimGlowShadowFrameContentChildrenAndOverlayByTheTables)
{
    Handle<MarkedDialog> dialog = CreateObject<MarkedDialog>();
    dialog->modal = true;
    // A fractional position and odd size make rounding visible: the glow uses the raw values,
    // while the shadow and frame use RoundHalfDown.
    const float X = 100.5f, Y = 50.25f, Wd = 401.0f, Hd = 301.0f;
    dialog->x = X;
    dialog->y = Y;
    dialog->width = Wd;
    dialog->height = Hd;
    // This scales the glow to alpha 127, that is 0.5 × 255 rounded down.
    dialog->lightAlpha = 0.5f;
    Handle<Marker> child = CreateObject<Marker>(77);
    child->x = 10.0f;
    child->y = 20.0f;
    dialog->AddChild(child);
    dialog->Open();
    dialog->openValue = 1.0f;

    const auto R = [](float v) { return RoundHalfDown(v); };
    const float pi = 3.1415927f, half = 1.5707964f;
    // Frame set indices: 0 shadow corner, 1 shadow, 2 background, 3 corner top, 4 corner bottom,
    // 5 border top, 6 border bottom, 7 side top, 8 side bottom, 9 weave, 10 corner light, 11 border light.
    const float a = R(W(10) / 2), b = R(H(10) / 2);
    const uint32_t glow = White(127), white = White(255);
    // The expected order is the dim, eight glow pieces, nine shadow pieces, twelve frame pieces,
    // then content, child and overlay: 33 quads. The dim is 1366 × 768 at x −171, centred on a
    // width of 1024, since (1024 − 1366) / 2 = −171.
    std::vector<FrameQuad> expected = {
        Expected(-171, 0, 1366, 768, 0, 0, 0, false, 127u << 24),
        // Glow, unrounded.
        Expected(X + a, Y - b, W(10), H(10), 0, 1, -half, false, glow),
        Expected(X + a, Y + Hd - b - H(10), W(10), H(10), 0, 1, pi, false, glow),
        Expected(X + Wd - a, Y - b, W(10), H(10), 0, 1, 0, false, glow),
        Expected(X + Wd - a, Y + Hd - b - H(10), W(10), H(10), 0, 1, half, false, glow),
        Expected(X + a, Y - b, Wd - W(10), H(11), 0, 0, 0, false, glow),
        Expected(X + Wd - a, Y + Hd + b, Wd - W(10), H(11), 0, 0, pi, false, glow),
        Expected(X + Wd + a, Y + b + 1, Hd - H(10), H(11), 0, 0, half, false, glow),
        Expected(X - a, Y + Hd - b, Hd - H(10), H(11), 0, 0, -half, false, glow),
    };
    // Shadow ring and body, rounded.
    const float iw = Wd - 2 * (W(0) + 2), ih = Hd - 2 * (H(0) + 2);
    const struct
    {
        float x, y, w, h, px, py, angle;
    } shadows[] = {
        {X + 2, Y + 2, W(0), H(0), 0.5f, 0.5f, -half},
        {X + Wd - W(0) - 2, Y + 2, W(0), H(0), 0.5f, 0.5f, 0},
        {X + Wd - W(0) - 2, Y + Hd - 2 - H(0), W(0), H(0), 0.5f, 0.5f, half},
        {X + 2, Y + Hd - 2 - H(0), W(0), H(0), 0.5f, 0.5f, pi},
        {X + 2 + W(0), Y + 2, iw, H(1), 0.5f, 0.5f, 0},
        {X + Wd - 2, Y + 2 + H(0), ih, H(1), 0, 0, half},
        {X + 2 + W(0), Y + Hd - 2 - H(0), iw, H(1), 0.5f, 0.5f, pi},
        {X + 2, Y + Hd - 2 - H(0), ih, H(1), 0, 0, -half},
        {X + 2 + W(0), Y + 2 + H(0), iw, ih, 0, 0, 0},
    };
    // Each shadow piece is turned about its pivot by a multiple of a quarter turn, so one corner
    // image and one edge image serve all four sides.
    for (const auto& s : shadows)
        expected.push_back(Expected(R(s.x), R(s.y), R(s.w), R(s.h), s.px, s.py, s.angle, false, white));
    // Frame: natural pieces at their own size, the rest stretched; all rounded.
    const float g = (Hd - H(3) - H(4) - H(9)) / 2;
    const struct
    {
        float x, y, w, h;
        bool mirror;
    } frame[] = {
        {X, Y, W(3), H(3), false},
        {X + Wd - W(3), Y, W(3), H(3), true},
        {X, Y + Hd - H(4), W(4), H(4), false},
        {X + Wd - W(4), Y + Hd - H(4), W(4), H(4), true},
        {X + W(3), Y, Wd - 2 * W(3), H(5), false},
        {X + W(4), Y + Hd - H(4) + 4, Wd - 2 * W(4), H(6), false},
        {X - 8, Y + (Hd - H(9)) / 2, W(9), H(9), false},
        {X + Wd - 13, Y + (Hd - H(9)) / 2, W(9), H(9), true},
        {X, Y + H(3), W(7), g, false},
        {X + Wd - W(7), Y + H(3), W(7), g, true},
        {X, Y + H(4) + H(9) + g, W(8), g, false},
        {X + Wd - W(8), Y + H(4) + H(9) + g, W(8), g, true},
    };
    // Mirrored entries swap their left and right corners in Expected, which is how the right-hand
    // pieces reuse the left-hand images.
    for (const auto& f : frame)
        expected.push_back(Expected(R(f.x), R(f.y), R(f.w), R(f.h), 0, 0, 0, f.mirror, white));
    expected.push_back(Expected(1, 2, 3, 3, 0, 0, 0, false, 0xFF000A00u));
    // The child's red 77 appears as 0x4D in the colour, and its position is shifted by the
    // dialog's X and Y.
    expected.push_back(Expected(X + 10, Y + 20, 3, 3, 0, 0, 0, false, 0xFF4D0000u));
    expected.push_back(Expected(4, 5, 3, 3, 0, 0, 0, false, 0xFF001400u));

    const Transform2D before = queue->transform2D;
    const Color tint = queue->tint;
    dialog->Draw(*queue);
    // Drawing leaves no preset selected and restores the transform and tint, which the checks
    // below confirm.
    EXPECT_EQ(queue->SelectedPreset(), nullptr);
    const std::vector<FrameQuad> quads = FrameQuads();
    ASSERT_EQ(quads.size(), expected.size());
    for (size_t i = 0; i < quads.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectQuad(expected[i], quads[i]);
    }
    EXPECT_EQ(std::memcmp(&before, &queue->transform2D, sizeof before), 0);
    EXPECT_EQ(queue->tint, tint);

    // Closing half way: the dim at the raw value, the frame faded by the eased value (0.5) and
    // grown by the closing curve about the centre.
    dialog->Close();
    dialog->openValue = 0.5f;
    dialog->Draw(*queue);
    const std::vector<FrameQuad> closing = FrameQuads();
    ASSERT_EQ(closing.size(), expected.size());
    ExpectQuad(Expected(-171, 0, 1366, 768, 0, 0, 0, false, 63u << 24), closing[0]);
    // The closing scale at eased 0.5 is 1.25 − 0.25 × sin(π/4) ≈ 1.073, applied about the dialog's
    // centre.
    const float s = 1.25f + (1.0f - 1.25f) * std::sin(0.5f * half);
    const float cx = X + Wd / 2, cy = Y + Hd / 2;
    // Index 18 is the first frame piece, the top-left corner, after the dim, eight glow and nine
    // shadow quads.
    FrameQuad grown = expected[18];
    for (int k = 0; k < 4; ++k)
    {
        grown.x[k] = cx + s * (grown.x[k] - cx);
        grown.y[k] = cy + s * (grown.y[k] - cy);
    }
    grown.colour = White(127);
    ExpectQuad(grown, closing[18]);
    // The glow fades by both factors: 0.5 × 0.5 × 255 = 63.75, emitted as 63.
    EXPECT_EQ(closing[1].colour, White(63));

    // Nothing at all once closed.
    dialog->openValue = 0.0f;
    dialog->Draw(*queue);
    // At 0, Draw emits nothing, not even the dim.
    EXPECT_TRUE(FrameQuads().empty());
}
} // namespace
