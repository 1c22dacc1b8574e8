/*
 * Tests the goals strip through the HudTest fixture. Each test fills the level's goal row with
 * Goal, builds the panel with MakePanel, then drives Update or Step and checks the panel's items,
 * counters, summary and drawn boxes. The tests cover which open goals get the three shown places
 * and how they glide into their slots. They also check that the type-to-index table stays
 * consistent after sorting, when the level counts as won, how the strip spans the wide-screen side
 * bands, and which of the two time panels a level creates.
 */
#include "game/hud/GoalsPanel.h"

#include "core/Random.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/metadata/views/LevelViews.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;
using hudtest::Narrow;

class GoalsPanelTest : public hudtest::HudTest
{
protected:
    // Types of the shown items, in display order.
    std::vector<int32_t> Shown()
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < panel->items.Count(); ++i)
        {
            // The items array holds untyped handles, so the cast goes through GameObject before
            // reaching GoalItem.
            auto* item = static_cast<GoalItem*>(static_cast<GameObject*>(panel->items.At(i).Get()));
            if (item->shown)
                out.push_back(item->goalType);
        }
        return out;
    }

    // Advances one frame: the panel first, then every item, one for each of the GoalTypeCount
    // types.
    void Step(float dt)
    {
        panel->Update(dt);
        for (int32_t t = 0; t < GoalTypeCount; ++t)
            Item(t).Update(dt);
    }
};

TEST_F(GoalsPanelTest, ShowsTheThreeFirstOpenGoalsAndClosesGapsByGliding)
{
    GoalsPanel& goals = MakePanel();
    // The orders 5, 1, 9 and 3 rank the shown places as LongBridge, Deck, Bridge, which leaves
    // Stair open but outside the three places.
    Goal(GoalBridge, 1, 5);
    Goal(GoalLongBridge, 1, 1);
    Goal(GoalStair, 1, 9);
    Goal(GoalDeck, 1, 3);
    // Locked goals are not shown even with room in the strip.
    Goal(GoalTree, 1, 0, {GoalBridge});
    // Every other type gets target 0 and an order above 100, so none of them counts towards
    // openCount.
    for (int32_t t = 0; t < GoalTypeCount; ++t)
        if (t < GoalBridge || t > GoalTree)
            Goal(t, 0, 100 + t);
    for (int32_t t = GoalBridge; t <= GoalTree; ++t)
    {
        // A two-letter text gives each slot a known width: with the 10-wide test font "ab" is 20,
        // so the second slot is 256 + 20 + 40.
        Item(t).textKey = PoolString("ab");
        Item(t).UpdateText();
    }
    goals.SortItems();
    EXPECT_EQ(Shown(), (std::vector<int32_t>{GoalLongBridge, GoalDeck, GoalBridge}));
    // Five open goals: the four shown or waiting, plus the locked Tree.
    EXPECT_EQ(goals.openCount, 5);
    EXPECT_EQ(goals.doneCount, 0);
    // Started at their slots from 256 on, 40 apart beyond each text.
    const float first = 256.0f;
    const float second = first + 20.0f + 40.0f;
    EXPECT_EQ(Item(GoalLongBridge).slideX.Value(), first);
    EXPECT_EQ(Item(GoalDeck).slideX.Value(), second);
    EXPECT_EQ(Item(GoalLongBridge).fade.Value(), 1.0f);
    EXPECT_EQ(Item(GoalStair).fade.Value(), 0.0f);
    EXPECT_EQ(Item(GoalStair).layer, -101);
    // The drawn position is slideX plus the goal_token frame offset, 2 in x and 3 in y.
    EXPECT_EQ(Item(GoalDeck).x, second + 2.0f);
    EXPECT_EQ(Item(GoalDeck).y, 748.0f + 3.0f);

    Item(GoalLongBridge).AddProgressFrom(1, Handle<>());
    // Completing the goal only launches a token, so the shown list stays the same until LandTokens
    // lets it arrive.
    Step(0.017f);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{GoalLongBridge, GoalDeck, GoalBridge}));
    LandTokens();
    Step(0.017f);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{GoalDeck, GoalBridge, GoalStair}));
    EXPECT_EQ(goals.doneCount, 1);
    // The deck glides left towards the first slot; the newcomer stands at its slot at once.
    const float deck = Item(GoalDeck).slideX.Value();
    EXPECT_LT(deck, second);
    EXPECT_GT(deck, first);
    EXPECT_EQ(Item(GoalDeck).slideX.target, first);
    // 300 frames of 0.017 s give the glide about five seconds to settle within half a pixel.
    for (int i = 0; i < 300; ++i)
        Step(0.017f);
    EXPECT_NEAR(Item(GoalDeck).slideX.Value(), first, 0.5f);

    // A goal without a slot takes a shown place and slides off to the right, then stops rising.
    Item(GoalStair).noSlot = true;
    // Setting noSlot moves the target 256 past its slot on the next step. The check after 20 more
    // steps keeps it below the 1024 strip plus that 256.
    const float before = Item(GoalStair).slideX.target;
    Step(0.017f);
    EXPECT_EQ(Item(GoalStair).slideX.target, before + 256.0f);
    for (int i = 0; i < 20; ++i)
        Step(0.017f);
    EXPECT_LT(Item(GoalStair).slideX.target, 1024.0f + 256.0f + 1.0f);
}

TEST_F(GoalsPanelTest, SortingKeepsTheTypeTableTrue)
{
    GoalsPanel& goals = MakePanel();
    // A fixed seed makes the random orders, and so the sort, repeat between runs.
    gMemoryManager->randomSeed = 1234;
    for (int32_t t = 0; t < GoalTypeCount; ++t)
        Goal(t, 0, RandomInt(0, 60));
    goals.SortItems();
    for (int32_t t = 0; t < GoalTypeCount; ++t)
    {
        EXPECT_EQ(Item(t).goalType, t);
        // For every type, typeToIndex must point at the item whose handle is that type's own item
        // after the sort.
        EXPECT_EQ(goals.items.At(goals.typeToIndex.At(t)).Slot(), Item(t).ownHandle);
    }
    for (int32_t i = 1; i < goals.items.Count(); ++i)
        EXPECT_LE(GoalsPanel::CompareOrder(goals.items.At(i - 1), goals.items.At(i)), 0);
}

TEST_F(GoalsPanelTest, TheLevelIsWonWhenEveryGoalWithATargetIsComplete)
{
    GoalsPanel& goals = MakePanel();
    // No goal at all: never won, no summary.
    goals.Update(0.0f);
    EXPECT_FALSE(level->completed);
    goals.Draw(*queue);
    // With no goals the draw emits a single box, which is the strip without any items or summary.
    EXPECT_EQ(Boxes().size(), 1u);

    Goal(GoalBridge, 1);
    Goal(GoalStair, 2);
    goals.Update(0.0f);
    // The summary is the level header followed by the done count over the goals with a target.
    EXPECT_EQ(Narrow(goals.SummaryText()), Narrow(level->BuildHeaderText()) + " | goals summary 0/2: ");
    goals.Draw(*queue);
    EXPECT_GT(Boxes().size(), 1u);
    Item(GoalBridge).AddProgressFrom(1, Handle<>());
    Item(GoalStair).AddProgressFrom(2, Handle<>());
    LandTokens();
    goals.Update(0.0f);
    EXPECT_TRUE(level->completed);
    EXPECT_EQ(goals.openCount, 0);
    EXPECT_EQ(goals.doneCount, 2);
    goals.Draw(*queue);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(GoalsPanelTest, StripSpansTheSideBandsAndTheSummaryStandsAtItsLeft)
{
    // A 171-wide side band on each side makes the strip start at -171 and span 1024 + 2 × 171 =
    // 1366.
    WideScreenOffset = 171;
    GoalsPanel& goals = MakePanel();
    Goal(GoalBridge, 3);
    goals.Update(0.0f);
    goals.Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_GT(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, -171.0f);
    EXPECT_EQ(boxes[0].w, 1366.0f);
    EXPECT_EQ(boxes[0].y, 728.0f);
    EXPECT_EQ(boxes[0].h, 40.0f);
    for (size_t i = 1; i < boxes.size(); ++i)
    {
        EXPECT_GE(boxes[i].x, -171.0f);
        EXPECT_EQ(boxes[i].y, 748.0f);
    }
    // A shown item stands at its slot less the band.
    GoalItem& bridge = Item(GoalBridge);
    // One large step finishes any glide, so the drawn x is the final slideX less the band plus the
    // frame offset 2.
    bridge.Update(10.0f);
    bridge.Draw(*queue);
    const auto drawn = Boxes();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].x, bridge.slideX.Value() - 171.0f + 2.0f);
}

TEST_F(GoalsPanelTest, EachLevelHasOneTimePanelOnTheScreen)
{
    // Runs once for an ordinary level and once for a bonus level. The bonus flag decides which
    // time panel exists, and removing the goals panel must also take that time panel off the
    // level.
    for (const bool bonus : {false, true})
    {
        MetadataNative::gMetadata.Level.Level_Bonus_Settings.Level_Bonus = bonus;
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        GoalsPanel& goals = MakePanel();
        const Handle<>& made = bonus ? goals.timePanelBonus : goals.timePanel;
        const Handle<>& other = bonus ? goals.timePanel : goals.timePanelBonus;
        ASSERT_NE(made.Get(), nullptr);
        EXPECT_EQ(other.Get(), nullptr);
        EXPECT_GE(level->objects.IndexOf(made), 0);
        const Handle<> kept = made;
        level->RemoveObject(panel);
        EXPECT_LT(level->objects.IndexOf(kept), 0);
        // Clearing the metadata before the next pass lets it be rebuilt with the other bonus flag.
        level->metadata = Handle<>();
    }
}
} // namespace
