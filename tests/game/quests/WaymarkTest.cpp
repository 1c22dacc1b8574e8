/*
 * Tests the waymark sign. SetUp gives the sign pictures of widths 20, 21 and 22 for variants 0 to
 * 2, a balance row, goal 58 and two translated texts. PutSign places a sign of one variant. Order
 * updates the sign, clicks it and returns the first worker's step of the job that click queued.
 * Each test then pushes that step through start, progress and finish with the shared fixture. It
 * checks the goal counter, the popup window and what later presses do.
 */
#include "game/quests/Waymark.h"

#include "game/hud/GoalItem.h"
#include "game/level/MapObjectInfo.h"

#include "QuestObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class WaymarkTest : public questtest::QuestObjectTest
{
public:
    void SetUp() override
    {
        QuestObjectTest::SetUp();
        // Variant v's picture is 20 + v wide, so a variant-0 sign is 20 wide. Variants outside 0
        // to 2, such as 7 or -1, get no picture.
        for (int32_t v = 0; v < 3; ++v)
            AddImage("data\\images\\objects\\waymarks\\waymark_" + std::to_string(v), 4, 2, 20.0f + float(v),
                     30);
        // The tests read a 2 s reading step from this row and see one wood leave the stock per
        // order.
        Row("waymark", 1, 2.0f, 1, 0, 0);
        Goal(58, 3);
        // Four words of 50 pixels with 10 between: two to a line at 150.
        Translate("waymark_0_text", u"aaaaa aaaaa aaaaa aaaaa");
        // A short text for variant 1, the decor case.
        Translate("waymark_1_text", u"bb");
    }

    Waymark& PutSign(int32_t variant, bool decor = false)
    {
        ObjectEditor* kind = Kind(variant);
        GameObjectEditor* placement = Placement();
        // The decor flag rides on the placement. A decor sign still shows its text but never
        // counts toward goal 58.
        placement->decor = decor;
        return Put(CreateWaymark(kind), kind, placement);
    }

    // The sign ordered by a click (its ready flags from an update first) and the first worker's
    // reading step.
    Task& Order(Waymark& sign)
    {
        // The job count before the click locates the new job at index before, whatever jobs are
        // already queued.
        const int32_t before = Workers().jobs.Count();
        sign.Update(0.01f);
        // The point (305, 205) lies inside the sign's box, which is drawn at (304, 202) and is 20
        // by 30.
        sign.OnMouseDown({305.0f, 205.0f}, 0);
        EXPECT_EQ(Workers().jobs.Count(), before + 1);
        auto* job = dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(before).Get());
        return StepOf(*job, 0, 0);
    }

    // Fires only the start hook with the step's own handle. Progress and finish come from the
    // fixture.
    static void Start(Task& step) { step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle)); }
};

TEST_F(WaymarkTest, AReadSignShowsItsTextForThreeSecondsCountsTheWayAndTakesNoMorePresses)
{
    Waymark& sign = PutSign(0);
    EXPECT_EQ(std::string(sign.InfoKey.CStr()), "waymark_0");
    EXPECT_EQ(std::string(sign.textKey.CStr()), "waymark_0_text");
    EXPECT_EQ(sign.Info, game->objects.FindRow("waymark"));
    EXPECT_EQ(sign.goalLink.Get(), &Item(58));
    EXPECT_TRUE(sign.unread);
    EXPECT_EQ(sign.width, 20.0f);
    device.ClearLog();
    sign.Draw(*queue);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{304.0f, 202.0f, 20.0f, 30.0f, 0xFFFFFFFFu}}));

    // A right press on the order before any reading cancels it and refunds the wood.
    Order(sign);
    // Ordering took one wood of the five.
    EXPECT_EQ(Amount(Level::WoodCounter), 4);
    // Button -1 is the right press. It works only while no reading has begun.
    sign.OnMouseDown({305.0f, 205.0f}, -1);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    EXPECT_EQ(Amount(Level::WoodCounter), 5);
    EXPECT_EQ(sign.WorkTimer, -1.0f);

    // The hover window goes when the reading starts.
    sign.OnMouseEnter();
    // Entering and then one update opens the hover window, which is held in InfoWindow.
    sign.Update(0.01f);
    const Handle<> hoverWindow = sign.InfoWindow;
    ASSERT_NE(hoverWindow.Get(), nullptr);
    Task& read = Order(sign);
    EXPECT_EQ(Name(read), "action");
    EXPECT_EQ(read.workFlag, 1);
    EXPECT_EQ(read.duration, 2.0f);
    // Starting the read makes the sign unselectable, stops its hover glow and takes the hover
    // window off the level.
    Start(read);
    EXPECT_FALSE(sign.NormalSelectable);
    EXPECT_FALSE(sign.glowOnHover);
    EXPECT_EQ(sign.InfoWindow.Get(), nullptr);
    EXPECT_LT(level->objects.IndexOf(hoverWindow), 0);
    // 0.5 s of the 2 s step gives 0.25 for both readProgress and WorkTimer.
    Progress(read, 0.5f);
    EXPECT_EQ(sign.readProgress, 0.25f);
    EXPECT_EQ(sign.WorkTimer, 0.25f);

    // Finishing clears unread, adds one to goal 58 and drops the goal link. It then opens a text
    // window that lasts about 3 s.
    Finish(read);
    EXPECT_EQ(sign.readProgress, 1.0f);
    EXPECT_EQ(sign.WorkTimer, -1.0f);
    EXPECT_FALSE(sign.unread);
    EXPECT_EQ(Item(58).counter, 1);
    EXPECT_EQ(sign.goalLink.Get(), nullptr);
    PopUpWindow* window = Window(sign.InfoWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_GE(level->objects.IndexOf(sign.InfoWindow), 0);
    EXPECT_TRUE(window->shown);
    EXPECT_NEAR(window->lifetime, 3.0f, 0.01f);
    ASSERT_EQ(window->rows.Count(), 1);
    ASSERT_EQ(window->rows.ItemAt(0).Count(), 1);
    TextInfo& text = *window->rows.ItemAt(0).At(0).Get();
    EXPECT_TRUE(text.colour.target == questtest::kTitle);
    EXPECT_LE(text.text->width, 150);
    // The four 50-pixel words wrap two to a line under the 150 limit, so the text is two lines
    // tall.
    EXPECT_EQ(text.text->height, 2 * CreateFormattedText(PoolWString(u"a"), font)->height);

    // Read: a press starts nothing any more.
    sign.OnMouseDown({305.0f, 205.0f}, 0);
    // The count stays at one, so the press queued no second job.
    EXPECT_EQ(Workers().jobs.Count(), 1);
    // 180 updates of 0.017 s make about 3.06 s, which outlasts the 3 s lifetime.
    for (int i = 0; i < 180; ++i)
        window->Update(0.017f);
    EXPECT_FALSE(window->shown);
    // A later window of the read sign stays.
    sign.ShowInfoWindows(-1.0f);
    EXPECT_EQ(Window(sign.InfoWindow)->lifetime, -99.0f);
}

TEST_F(WaymarkTest, ScenerySignsShowTheirTextWithoutCountingAndUnknownVariantsStillCount)
{
    const struct
    {
        int32_t variant;
        bool decor;
        bool counts;
        bool picture;
    } cases[] = {{1, true, false, true}, {7, false, true, false}, {-1, false, true, false}};
    // Goal 58's counter is shared by every sign in the loop, so the expected count builds up case
    // by case.
    int32_t counted = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.variant));
        Waymark& sign = PutSign(c.variant, c.decor);
        EXPECT_EQ(sign.image.Get() != nullptr, c.picture);
        // Signs without a picture have empty keys and draw nothing, yet they can still be ordered
        // and read.
        if (!c.picture)
        {
            EXPECT_EQ(sign.InfoKey.Length(), 0);
            EXPECT_EQ(sign.textKey.Length(), 0);
            device.ClearLog();
            sign.Draw(*queue);
            EXPECT_TRUE(Boxes().empty());
        }
        Task& read = Order(sign);
        Start(read);
        Finish(read);
        counted += c.counts ? 1 : 0;
        EXPECT_EQ(Item(58).counter, counted);
        // Only a sign that does not count keeps its goal link after reading.
        EXPECT_EQ(sign.goalLink.Get() != nullptr, !c.counts);
        ASSERT_NE(Window(sign.InfoWindow), nullptr);
        EXPECT_TRUE(Window(sign.InfoWindow)->shown);
    }
}

TEST_F(WaymarkTest, TheDemolitionModeKeepsPressesFromTheSign)
{
    Waymark& sign = PutSign(0);
    gui->demolitionMode = 1;
    // In demolition mode a press queues nothing. Once the mode is cleared, Order finds a new job
    // again.
    sign.OnMouseDown({305.0f, 205.0f}, 0);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    gui->demolitionMode = 0;
    Order(sign);
}
} // namespace
