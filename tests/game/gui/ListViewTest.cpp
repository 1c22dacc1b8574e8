/*
 * Drives a list view through its input handlers and Update, checking where scrolling stops, which
 * inputs select rows and notify the onSelect listener, how bad indices and empty names are
 * ignored, and that Draw clips to the list rectangle and then restores the viewport. The fixture
 * wires onSelect to a listener that logs the selected index at each call, so the log shows exactly
 * which operations notify.
 */
#include "game/gui/ListView.h"

#include "game/app/VideoMode.h"
#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Game::ListView;

// Records the list's selectedIndex each time onSelect fires; the sender is cast to ListView, so it
// must only be wired to a list.
struct SelectListener : Game::GameObject
{
    void OnSelect(Handle<> sender)
    {
        selections.push_back(static_cast<ListView*>(sender.Get())->selectedIndex);
    }
    std::vector<int32_t> selections;
};

// Rows of the default font are 32 high; the list is 200 x 200 with rows from 20 below its top.
class ListViewTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const char* name : {"text_field_corner", "text_field_border", "text_field_background"})
            AddImage(std::string("data\\images\\gui\\dialog_window\\") + name, 0.0f, 0.0f, 4.0f, 4.0f);
        list = CreateListView();
        listener = CreateObject<SelectListener>();
        list->onSelect = MakeCallback<SelectListener, &SelectListener::OnSelect>(listener);
    }
    void TearDown() override
    {
        // The wide-screen globals are shared state set by the clip test; resetting them keeps
        // later tests unshifted.
        WideScreenFlag = 0;
        WideScreenOffset = 0;
        list = Handle<ListView>();
        listener = Handle<SelectListener>();
        GuiTest::TearDown();
    }

    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            list->AddItem(PoolWString(i % 2 == 0 ? u"ab" : u"ba"));
    }
    void Settle()
    {
        // 400 steps of 0.017 s are 6.8 s, so any glide started by a test has ended before its
        // checks.
        for (int i = 0; i < 400; ++i)
            list->Update(0.017f);
    }

    Handle<ListView> list;
    Handle<SelectListener> listener;
};

TEST_F(ListViewTest, RowsThatFitNeverScroll)
{
    Fill(3);
    // Three rows take 96 pixels of the 180 below the 20-pixel header, so neither the wheel nor the
    // keys move the content.
    list->OnMouseWheel(-3.0f);
    list->OnKeyDown(40, 0);
    list->OnKeyDown(40, 0);
    Settle();
    EXPECT_EQ(list->scrollOffset, 0.0f);
    EXPECT_EQ(list->pendingScroll, 0.0f);
    EXPECT_EQ(list->selectedIndex, 2);
}

TEST_F(ListViewTest, ScrollingStopsAtTheFirstAndTheLastRow)
{
    Fill(10);
    list->OnMouseWheel(2.0f);
    Settle();
    EXPECT_EQ(list->scrollOffset, 0.0f);
    list->OnMouseWheel(-20.0f);
    Settle();
    // The content's bottom meets the rectangle's: 200 - 320.
    EXPECT_FLOAT_EQ(list->scrollOffset, -120.0f);
    EXPECT_EQ(list->pendingScroll, 0.0f);

    // SelectText glides: one step of 0.017 s covers about a tenth of the way.
    list->OnMouseWheel(20.0f);
    Settle();
    // The second argument decides whether onSelect fires: "ab" with 0 adds nothing to the log, and
    // "ba" with 1 selects row 1 and logs it.
    EXPECT_TRUE(list->SelectText(PoolWString(u"ab"), 0));
    EXPECT_TRUE(list->SelectText(PoolWString(u"ba"), 1));
    EXPECT_EQ(list->selectedIndex, 1);
    EXPECT_EQ(listener->selections, std::vector<int32_t>{1});
    list->SetSelectedIndex(0, 0);
    list->pendingScroll = 0.0f;
    list->AddItem(PoolWString(u"bb"));
    EXPECT_TRUE(list->SelectText(PoolWString(u"bb"), 0));
    // Row 10's top lies 10 x 32 = 320 below the first row's, so the pending scroll brings that row
    // to the top.
    EXPECT_EQ(list->pendingScroll, -320.0f);
    list->Update(0.017f);
    EXPECT_NEAR(list->scrollOffset / -320.0f, 0.102f, 0.001f);
    EXPECT_FALSE(list->SelectText(PoolWString(u"aa"), 1));

    // Without smooth scrolling the row is reached at once and nothing is left pending.
    list->smoothScroll = false;
    EXPECT_TRUE(list->SelectText(PoolWString(u"ba"), 0));
    EXPECT_EQ(list->scrollOffset, -32.0f);
    EXPECT_EQ(list->pendingScroll, 0.0f);
}

TEST_F(ListViewTest, KeysAtTheEndsScrollWithoutANewSelection)
{
    Fill(10);
    // Key 38 moves up and key 40 moves down; at the ends they only queue one row of scroll, and
    // the listener hears nothing.
    list->OnKeyDown(38, 0);
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_EQ(list->pendingScroll, 32.0f);
    list->SetSelectedIndex(9, 0);
    list->pendingScroll = 0.0f;
    list->OnKeyDown(40, 0);
    EXPECT_EQ(list->selectedIndex, 9);
    EXPECT_EQ(list->pendingScroll, -32.0f);
    EXPECT_TRUE(listener->selections.empty());
    // Moving up from row 9 is a real change, so it selects row 8 and notifies.
    list->OnKeyDown(38, 0);
    EXPECT_EQ(listener->selections, std::vector<int32_t>{8});
}

TEST_F(ListViewTest, ClicksSelectRowsOnlyAndAZeroWideStripNeverDrags)
{
    Fill(3);
    list->x = 100.0f;
    list->y = 50.0f;
    // Rows start at 50 + 20: the second row spans 102..134.
    list->OnMouseDown(FloatPoint(150.0f, 110.0f), 0);
    EXPECT_EQ(list->selectedIndex, 1);
    EXPECT_EQ(listener->selections, std::vector<int32_t>{1});
    // Points on the edges: y 60 is in the 20-pixel header, y 166 is where the third row ends (70 +
    // 3 x 32), and x 300 is the right edge (100 + 200); none selects, and the drag of 30 after
    // each press scrolls nothing.
    for (const FloatPoint p : {FloatPoint(150.0f, 60.0f), FloatPoint(150.0f, 166.0f),
                               FloatPoint(300.0f, 110.0f), FloatPoint(300.0f, 60.0f)})
    {
        list->OnMouseDown(p, 0);
        list->OnMouseMove(FloatPoint(p.x, p.y + 30.0f), 0);
        list->OnMouseUp(p, 0);
    }
    EXPECT_EQ(listener->selections.size(), 1u);
    EXPECT_FALSE(list->dragging);
    EXPECT_EQ(list->pendingScroll, 0.0f);
}

TEST_F(ListViewTest, BadIndicesAndEmptyRowsChangeNothing)
{
    Fill(2);
    list->RemoveItem(2);
    list->RemoveItem(-1);
    list->SetSelectedIndex(5, 1);
    list->SetSelectedIndex(-2, 1);
    EXPECT_EQ(list->items.Count(), 2);
    EXPECT_EQ(list->selectedIndex, 0);
    // A damaged profile file's empty name is left out.
    list->AddItem(PoolWString());
    EXPECT_EQ(list->items.Count(), 2);
    EXPECT_EQ(list->rowTexts.Count(), 2);
    // Of the calls with 1 as the second argument, only this one reaches the listener: -1 clears
    // the selection, while 5 and -2 are dropped.
    list->SetSelectedIndex(-1, 1);
    EXPECT_EQ(list->GetSelectedText(), PoolWString());
    list->RemoveItem(0);
    EXPECT_EQ(list->items.Count(), 1);
    list->SetSelectedIndex(0, 0);
    EXPECT_EQ(list->GetSelectedText(), PoolWString(u"ba"));
    EXPECT_TRUE(listener->selections.size() == 1u);
}

TEST_F(ListViewTest, TheClipIsSetAndRestoredWithTheWideShift)
{
    WideScreenFlag = 1;
    WideScreenOffset = 100;
    Fill(2);
    list->x = 30.4f;
    list->y = 40.6f;
    list->listRect = FloatRect{5.0f, 6.0f, 150.0f, 120.0f};
    const int32_t savedX = queue->viewportX, savedY = queue->viewportY;
    const int32_t savedW = queue->viewportW, savedH = queue->viewportH;
    // What the device is given for a rectangle, shift included.
    auto given = [&](int32_t x, int32_t y, int32_t w, int32_t h)
    {
        device.ClearLog();
        queue->SetViewport(x, y, w, h);
        std::vector<std::array<int64_t, 6>> out;
        for (const auto& call : device.calls)
            if (call.op == host::GpuOp::SetViewport)
                out.push_back(call.a);
        return out;
    };
    // R(35.4), R(46.6).
    const auto clip = given(35, 47, 150, 120);
    // Restoring the saved rectangle here puts the queue back before Draw, and it also records what
    // a restore looks like.
    const auto restored = given(savedX, savedY, savedW, savedH);
    ASSERT_EQ(clip.size(), 1u);
    device.ClearLog();
    list->Draw(*queue);
    std::vector<std::array<int64_t, 6>> viewports;
    for (const auto& call : device.calls)
        if (call.op == host::GpuOp::SetViewport)
            viewports.push_back(call.a);
    // Draw sets exactly two viewports: the clip first, then the saved one.
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports.front(), clip.front());
    EXPECT_EQ(viewports.back(), restored.front());
    EXPECT_EQ(queue->viewportX, savedX);
    EXPECT_EQ(queue->viewportW, savedW);

    // Inside a parent the rectangle moves with it.
    Handle<Game::Control> parent = CreateObject<Game::Control>();
    parent->x = 10.0f;
    parent->y = 20.0f;
    parent->AddChild(list);
    // The parent's 10 and 20 add to the list's place: 45.4 and 66.6 round to 45 and 67.
    const auto moved = given(45, 67, 150, 120);
    device.ClearLog();
    list->Draw(*queue);
    for (const auto& call : device.calls)
        if (call.op == host::GpuOp::SetViewport)
        {
            EXPECT_EQ(call.a, moved.front());
            break;
        }
}
} // namespace
