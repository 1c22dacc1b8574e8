/*
 * Tests for the pop-up window: Layout sizes its frame around rows of text items and a column of
 * controls and places it beside an anchor object, held inside the screen edges. Update moves the
 * frame's four size glides, fades the window by its lifetime and closing flag, and keeps newly
 * shown items hidden until the glides end. Draw and mouse input are checked against the current
 * screen's state. SetUp builds the start curves and pop-up images and makes a 40 x 60 anchor at
 * (500, 300). TearDown drops the anchor and resets the wide-screen offset one case sets. Item
 * appends a two-character text item to the first row, making that row when there is none.
 */
#include "game/gui/PopUpWindow.h"

#include "core/ThrowsZero.h"
#include "game/app/StartTables.h"
#include "game/app/VideoMode.h"
#include "game/gui/Label.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Game::GameObject;
using Game::PopUpWindow;

class PopUpWindowTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        BuildStartCurves();
        PutPopUpImages();
        anchor = CreateObject<GameObject>();
        Place(500.0f, 300.0f);
    }
    void TearDown() override
    {
        anchor = Handle<GameObject>();
        WideScreenOffset = 0;
        GuiTest::TearDown();
    }

    void Place(float x, float y)
    {
        // Only the position changes between calls; the anchor stays 40 x 60.
        anchor->x = x;
        anchor->y = y;
        anchor->width = 40.0f;
        anchor->height = 60.0f;
    }

    static std::vector<float> Targets(const PopUpWindow& p)
    {
        // Targets come in the order x, y, width, height.
        return {p.frameX.target, p.frameY.target, p.frameWidth.target, p.frameHeight.target};
    }

    Handle<Game::TextInfo> Item(PopUpWindow& p, float x, float y)
    {
        if (p.rows.Count() == 0)
            p.rows.Append(Game::PopUpRow());
        Handle<Game::TextInfo> item = CreateTextInfoWithFont(PoolWString(u"ab"), font, FloatPoint(x, y),
                                                             prestest::Rgba(0, 0, 0, 255));
        p.rows.At(0).Append(item);
        return item;
    }

    Handle<GameObject> anchor;
};

TEST_F(PopUpWindowTest, LayoutSizesTheFrameAroundTheContentAndPlacesItAtTheAnchor)
{
    Handle<PopUpWindow> empty = CreatePopUpWindow();
    EXPECT_FALSE(empty->hittable);
    EXPECT_EQ(empty->layer, 502);
    // An empty window centres on the anchor, x 500 + 40 / 2 = 520, with its top at the anchor's y
    // of 300 and a zero size.
    empty->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(Targets(*empty.Get()), (std::vector<float>{520, 300, 0, 0}));

    // Close button 20 x 16: two heights and 20, the button top right inside the corner.
    Handle<PopUpWindow> closable = CreateClosablePopUpWindow(-99.0f, 1);
    // The height 52 is 16 + 16 + 20, so the frame rises to 300 - 52 = 248, and the button is
    // placed 10 lower at 258, at x 488.
    EXPECT_TRUE(closable->hittable);
    closable->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(Targets(*closable.Get()), (std::vector<float>{520, 248, 0, 52}));
    EXPECT_EQ(closable->closeButton->y, 258.0f);
    EXPECT_EQ(closable->closeButton->x, 488.0f);

    // An item at (-30, -10): the union with the origin grows left and up.
    Handle<PopUpWindow> grown = CreatePopUpWindow();
    // With dy -20 the item gives a frame 35 by 39 centred at 520, so x is 520 - 17.5 = 502.5, with
    // its top at 241.
    Item(*grown.Get(), -30.0f, -10.0f);
    grown->Layout(0.0f, -20.0f, anchor);
    EXPECT_EQ(Targets(*grown.Get()), (std::vector<float>{502.5f, 241, 35, 39}));

    // A touch rectangle and hot spot move the anchor point and top.
    Game::ObjectEditor record;
    // With this record and dy 0 the frame moves to x 492.5 and y 271. The record lives on the
    // stack, so the anchor's pointer to it is cleared before the test ends.
    record.touchY = 10.0f;
    record.touchWidth = 5.0f;
    record.touchHeight = 20.0f;
    record.hotSpotX = 0.25f;
    anchor->editorRecord = &record;
    grown->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(grown->frameX.target, 492.5f);
    EXPECT_EQ(grown->frameY.target, 271.0f);
    anchor->editorRecord = nullptr;

    // Near the top: under the anchor at -dy.
    Place(500.0f, 30.0f);
    // There is no room above an anchor at y 30, so the frame goes under it at 30 + 60 + 20 = 110.
    empty->Layout(0.0f, -20.0f, anchor);
    EXPECT_EQ(empty->frameY.target, 110.0f);

    // The sides: pulled back to the right edge (rounded) on the truncated edge; left at -o.
    Place(1010.0f, 300.0f);
    // A 35-wide frame would pass the right edge, so it is pulled back to 1024 - 35 = 989.
    grown->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(grown->frameX.target, 989.0f);
    Place(1007.1f - 20.0f, 300.0f);
    // Here the frame ends less than a pixel past 1024 and is left in place.
    grown->Layout(0.0f, 0.0f, anchor);
    EXPECT_GT(grown->frameX.target + 35.0f, 1024.0f);
    EXPECT_LT(grown->frameX.target + 35.0f, 1025.0f);
    // With a wide-screen offset of 10 the left limit becomes -10.
    WideScreenOffset = 10;
    Place(-40.0f, 300.0f);
    grown->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(grown->frameX.target, -10.0f);

    // No anchor: the int 0 and nothing changed.
    const std::vector<float> before = Targets(*grown.Get());
    // A null anchor makes Layout throw the int 0 before any target is changed.
    EXPECT_TRUE(ThrowsZero([&] { grown->Layout(0.0f, 0.0f, Handle<GameObject>()); }));
    EXPECT_EQ(Targets(*grown.Get()), before);
}

TEST_F(PopUpWindowTest, ControlsStackUnderTheRowsAndHiddenOnesAddNoSize)
{
    Handle<PopUpWindow> p = CreatePopUpWindow();
    Handle<Game::Control> hidden = CreateObject<Game::Control>();
    hidden->shown = false;
    hidden->width = 200.0f;
    hidden->height = 30.0f;
    Handle<Game::Control> kept = CreateObject<Game::Control>();
    kept->width = 50.0f;
    kept->height = 20.0f;
    p->controls.Append(hidden);
    p->controls.Append(kept);
    p->Layout(0.0f, 0.0f, anchor);
    // Width: 20 + 50 + the wider corner (14); height: 20 + 10.
    EXPECT_EQ(Targets(*p.Get()), (std::vector<float>{478, 270, 84, 30}));
    // The hidden control is still placed but adds no height; the kept one takes the next slot.
    EXPECT_EQ(hidden->y, 270.0f);       // fy + 10 - 10
    EXPECT_EQ(kept->y, 310.0f);         // the hidden one's slot: 30 + 10
    EXPECT_EQ(kept->x, 495.0f);         // centred
    // Both are centred on the frame's middle, 478 + 84 / 2 = 520: 520 - 100 = 420 and 520 - 25 =
    // 495.
    EXPECT_EQ(hidden->x, 420.0f);
}

TEST_F(PopUpWindowTest, TheFirstLayoutJumpsAndLaterOnesGlideFromWhereTheFrameIs)
{
    Handle<PopUpWindow> p = CreatePopUpWindow();
    Item(*p.Get(), 0.0f, 0.0f);
    // The first layout jumps: the glide is already at t 1 and the width reads its target.
    p->Layout(0.0f, 0.0f, anchor);
    EXPECT_EQ(p->frameWidth.t, 1.0f);
    EXPECT_EQ(p->frameWidth.Value(), 50.0f); // from 0 to the item's 15 + 35
    Item(*p.Get(), 100.0f, 0.0f);
    p->Layout(0.0f, 0.0f, anchor);
    // A later layout glides from the current width of 50 to the new 150.
    EXPECT_EQ(p->frameWidth.start, 50.0f);
    EXPECT_EQ(p->frameWidth.target, 150.0f);
    // The height target is unchanged, so its glide is not restarted.
    EXPECT_EQ(p->frameHeight.t, 1.0f); // unchanged: left alone
    p->Update(0.125f);
    const float mid = p->frameWidth.Value();
    EXPECT_GT(mid, 50.0f);
    EXPECT_LT(mid, 150.0f);
    p->rows.At(0).RemoveAt(1);
    p->Layout(0.0f, 0.0f, anchor);
    // A layout made mid glide starts again from the value reached, with t back at 0.
    EXPECT_EQ(p->frameWidth.start, mid);
    EXPECT_EQ(p->frameWidth.t, 0.0f);
    p->Update(0.25f);
    // The glide back to 50 is over within 0.25 s.
    EXPECT_EQ(p->width, 50.0f);
}

TEST_F(PopUpWindowTest, FadesLifetimesClosingAndItemsWaitingForTheFrame)
{
    Handle<PopUpWindow> p = CreateTimedPopUpWindow(3.0f);
    // The lifetime runs even before the window is shown.
    p->Update(2.5f); // counted while not shown
    p->shown = true;
    // The fade rises by 0.5 in 0.025 s, so it is full after 0.05 s.
    p->Update(0.025f);
    EXPECT_FLOAT_EQ(p->fade, 0.5f);
    p->Update(0.025f);
    EXPECT_EQ(p->fade, 1.0f);
    p->lifetime = 0.25f;
    p->Update(0.125f);
    EXPECT_TRUE(p->shown);
    p->Update(0.125f); // 3.0 s counted
    EXPECT_FALSE(p->shown);
    p->Update(0.05f);
    EXPECT_EQ(p->fade, 0.0f);

    Handle<PopUpWindow> forever = CreatePopUpWindow();
    // A window made without a lifetime stays shown after 100 s of updates.
    forever->shown = true;
    for (int i = 0; i < 10; ++i)
        forever->Update(10.0f);
    EXPECT_TRUE(forever->shown);

    // Closing freezes the items and clears both flags once the fade is out.
    Handle<Game::TextInfo> item = Item(*forever.Get(), 0.0f, 0.0f);
    // Closing stops the items' own fades: the hidden item keeps alpha target 1.
    forever->Layout(0.0f, 0.0f, anchor);
    item->shown = false;
    forever->closing = true;
    forever->Update(0.025f);
    EXPECT_EQ(item->alpha.target, 1.0f);
    EXPECT_TRUE(forever->shown);
    forever->Update(0.025f);
    // Once the fade is out both shown and closing are false.
    EXPECT_FALSE(forever->shown);
    EXPECT_FALSE(forever->closing);

    // A new item waits at alpha 0 until both size glides have ended.
    Handle<Game::TextInfo> late = Item(*forever.Get(), 50.0f, 40.0f);
    // The late item is held at alpha 0 with a finished glide before Layout starts the frame
    // glides.
    late->alpha.start = late->alpha.target = 0.0f;
    late->alpha.t = 1.0f;
    late->shown = true;
    forever->Layout(0.0f, 0.0f, anchor);
    forever->Update(0.2f);
    EXPECT_EQ(late->alpha.Value(), 0.0f);
    forever->Update(0.05f);
    EXPECT_EQ(late->alpha.Value(), 0.0f); // the glides end in this step
    forever->Update(0.05f);
    // Only on the update after the glides end does the late item start to fade in.
    EXPECT_GT(late->alpha.Value(), 0.0f);
}

TEST_F(PopUpWindowTest, DrawingAndInput)
{
    Handle<Game::GameScreen> screen = CreateObject<Game::GameScreen>();
    game->currentScreen = screen;
    Handle<PopUpWindow> p = CreateClosablePopUpWindow(-99.0f, 1);
    int clicks = 0;
    struct Owner : GameObject
    {
        void Click(Handle<>) { ++*count; }
        int* count = nullptr;
    };
    Handle<Owner> owner = CreateObject<Owner>();
    owner->count = &clicks;
    p->closeButton->onClick = MakeCallback<Owner, &Owner::Click>(owner);
    Handle<Game::Control> control = CreateObject<Game::Control>();
    control->width = 40.0f;
    control->height = 20.0f;
    p->controls.Append(control);
    p->Layout(0.0f, 0.0f, anchor);
    p->shown = true;
    p->Update(1.0f);

    const Transform2D before = Transform2D::Scale(1.0f);
    queue->transform2D = before;
    for (int blocked = 0; blocked < 2; ++blocked)
    {
        // A quake on the screen, and then restricted input, each stop the window from drawing.
        screen->quakeActive = blocked == 0;
        screen->inputRestricted = blocked == 1;
        p->Draw(*queue);
        EXPECT_TRUE(Boxes().empty());
    }
    screen->inputRestricted = false;
    p->Draw(*queue);
    EXPECT_FALSE(Boxes().empty());
    // Drawing restores the queue's transform and leaves the tint white.
    EXPECT_EQ(0, std::memcmp(queue->transform2D.m, before.m, sizeof before.m));
    EXPECT_EQ(queue->tint, prestest::Rgba(255, 255, 255, 255));

    // A press on the close button reaches it alone; the release clicks it.
    const FloatPoint onButton(p->closeButton->x + 1.0f, p->closeButton->y + 1.0f);
    // The control is put under the close button to show that a press reaches the button alone.
    control->x = p->closeButton->x;
    control->y = p->closeButton->y;
    p->OnMouseDown(onButton, 0);
    EXPECT_EQ(p->captured.Slot(), p->closeButton.Slot());
    p->OnMouseUp(onButton, 0);
    EXPECT_EQ(clicks, 1);
    // The release clears the capture.
    EXPECT_EQ(p->captured.Slot(), 0);

    p->shown = false;
    // Hidden and faded out after 1 s, the window draws nothing.
    p->Update(1.0f);
    p->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    game->currentScreen = Handle<>();
}
} // namespace
