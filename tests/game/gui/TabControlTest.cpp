#include "game/gui/TabControl.h"

#include "game/presentation/RenderQueue.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::TabControl;
using Game::TabItem;

std::vector<std::string>* gPresses = nullptr;

// A page control that records the presses it gets.
class Recorder : public Game::Control
{
public:
    explicit Recorder(const char* name) : name(name) {}
    void OnMouseDown(const FloatPoint& p, int32_t) override
    {
        gPresses->push_back(name + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    std::string name;
};

class TabControlTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gPresses = &presses;
        // Tabs 40 x 30 (selected 44 x 31), the side border 6 wide.
        const struct
        {
            const char* name;
            float w, h;
        } images[] = {{"tab", 40, 30},
                      {"tab_selected", 44, 31},
                      {"main_border_side", 6, 20},
                      {"main_border_top", 8, 5},
                      {"main_border_top_corner", 9, 7},
                      {"main_border_bot", 8, 4},
                      {"main_border_bot_corner", 10, 6}};
        for (const auto& i : images)
            AddImage(std::string("data\\images\\gui\\shop\\") + i.name, 0.0f, 0.0f, i.w, i.h);
        tabs = CreateTabControl();
        tabs->x = 100.0f;
        tabs->y = 50.0f;
        tabs->width = 300.0f;
        tabs->height = 200.0f;
    }
    void TearDown() override
    {
        gPresses = nullptr;
        tabs = Handle<TabControl>();
        GuiTest::TearDown();
    }

    // A page with its header at x and a recording control covering it.
    Handle<TabItem> Page(float headerX, const char* name)
    {
        Handle<TabItem> page = CreateTabItem();
        page->headerRect.x = headerX;
        Handle<Recorder> recorder = CreateObject<Recorder>(name);
        recorder->width = 1000.0f;
        recorder->height = 1000.0f;
        recorder->x = -500.0f;
        recorder->y = -500.0f;
        page->AddChild(recorder);
        tabs->AddChild(page);
        return page;
    }

    Handle<TabControl> tabs;
    std::vector<std::string> presses;
};

TEST_F(TabControlTest, TheFirstUpdateSelectsTheFirstPageAndFitsEveryPage)
{
    Handle<TabItem> first = CreateTabItem();
    EXPECT_EQ(first->headerRect.x, 16.0f);
    EXPECT_EQ(first->headerRect.y, 3.0f);
    EXPECT_EQ(first->headerRect.width, 40.0f);
    EXPECT_EQ(first->headerRect.height, 30.0f);
    tabs->AddChild(first);
    Handle<TabItem> second = Page(66.0f, "second");
    EXPECT_EQ(tabs->selectedTab.Get(), nullptr);
    tabs->Update(0.017f);
    EXPECT_EQ(tabs->selectedTab.Slot(), first.Slot());
    EXPECT_EQ(second->width, 300.0f);
    EXPECT_EQ(second->x, 0.0f);

    // A first child that is not a page selects none.
    Handle<TabControl> other = CreateTabControl();
    other->AddChild(CreateObject<Recorder>("plain"));
    Handle<TabItem> page = CreateTabItem();
    other->AddChild(page);
    other->Update(0.017f);
    EXPECT_EQ(other->selectedTab.Get(), nullptr);
}

TEST_F(TabControlTest, HeadersSelectPagesAndThePressStillReachesThePage)
{
    Handle<TabItem> first = Page(16.0f, "first");
    Handle<TabItem> second = Page(66.0f, "second");
    tabs->Update(0.017f);
    // On the second header: selected, and the press goes on to it relative to the control.
    tabs->OnMouseDown(FloatPoint(170.0f, 60.0f), 0);
    EXPECT_EQ(tabs->selectedTab.Slot(), second.Slot());
    // The header test has no lower bound: far above the tabs still hits.
    tabs->OnMouseDown(FloatPoint(120.0f, -400.0f), 0);
    EXPECT_EQ(tabs->selectedTab.Slot(), first.Slot());
    // A press on the selected page's own header changes nothing and still reaches it.
    tabs->OnMouseDown(FloatPoint(120.0f, 60.0f), 0);
    EXPECT_EQ(tabs->selectedTab.Slot(), first.Slot());
    // Below the headers: the selected page keeps it all.
    tabs->OnMouseDown(FloatPoint(170.0f, 90.0f), 0);
    EXPECT_EQ(tabs->selectedTab.Slot(), first.Slot());
    EXPECT_EQ(presses,
              (std::vector<std::string>{"second 70,10", "first 20,-450", "first 20,10", "first 70,40"}));
}

TEST_F(TabControlTest, TheOtherHeadersFirstThenTheSelectedPageAndItsHeader)
{
    Handle<TabItem> first = Page(16.0f, "first");
    Handle<TabItem> second = Page(66.0f, "second");
    Handle<TabItem> third = Page(116.0f, "third");
    tabs->Update(0.017f);
    tabs->OnMouseDown(FloatPoint(190.0f, 60.0f), 0);
    ASSERT_EQ(tabs->selectedTab.Slot(), second.Slot());
    tabs->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_GE(boxes.size(), 4u);
    // The two other tabs at their rounded header x, 3 down, moved with the control.
    EXPECT_EQ(boxes[0], (guitest::GuiTest::Box{116, 53, 40, 30, boxes[0].colour}));
    EXPECT_EQ(boxes[1], (guitest::GuiTest::Box{216, 53, 40, 30, boxes[1].colour}));
    // Then the page body (7, 42, w - 10, h - tab height - 10) in its colour.
    EXPECT_EQ(boxes[2], (guitest::GuiTest::Box{107, 92, 290, 160, guitest::Argb(230, 169, 182, 185)}));
    // The selected tab last of all.
    EXPECT_EQ(boxes.back(), (guitest::GuiTest::Box{166, 53, 44, 31, boxes.back().colour}));
}
} // namespace
