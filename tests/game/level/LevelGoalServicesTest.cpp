/*
 * Tests Level's goal services on a prepared panel: a runner dropping the quest item, the win and
 * resource codes, goal counters following the stocks, and a tip held back on level eleven. The
 * fixture builds five runners that share one kind record, plus a hidden fragment and a hidden
 * character, each tied to records the fixture owns. Each test wires these into the level's handles
 * and lists, then calls the level. Random draws are made repeatable by setting the memory
 * manager's seed, and SeedKeeping searches for a seed whose removal draws leave a chosen runner.
 */
#include "game/level/Level.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/app/TypedCodes.h"
#include "game/gui/InfoManager.h"
#include "game/metadata/InfoWindow.h"
#include "game/metadata/views/LevelViews.h"
#include "game/quests/Fragment.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/hud/HudTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace Game;

class LevelGoalServicesTest : public hudtest::HudTest
{
protected:
    // Runners 40 x 30 whose kind's first work point is (5, 7), at x = 0, 100, 200, ...
    void SetUp() override
    {
        HudTest::SetUp();
        // The revealed fragment's sparkle.
        GuiTest::Put("data/particles/collect_resource.pyro", prestest::Effect(0.3f));
        fileForgetListings();
        MakePanel();
        // The work point is what a reveal anchors to, so runner i's anchor is (100 i + 5, 200 +
        // 7).
        runnerKind.workerPoints.Append(WorkPoint{5, 7, 0, false});
        for (int32_t i = 0; i < 5; ++i)
        {
            runners.push_back(CreateRandomGenerationNPC(1));
            runners.back()->editorRecord = &runnerKind;
            Place(runners.back(), {100.0f * float(i), 200.0f, 40.0f, 30.0f});
        }
        fragmentKind.variant = 10;
        fragment = CreateFragment(&fragmentKind);
        // The fragment carries fragmentPlace so the tests can read where the reveal put it; it
        // starts off screen at (-30, -30).
        fragment->editorRecord = &fragmentKind;
        fragment->placementRecord = &fragmentPlace;
        fragment->shown = false;
        Place(fragment, {-30, -30, 20, 10});
        testkit::PutAnimation("data\\images\\gui\\NPCDialog\\quest");
        child = CreateStaticNPC(nullptr);
        child->placementRecord = &childPlace;
        // The character is set up the same way: hidden, off screen, and reporting its position
        // through childPlace.
        child->visible = false;
        Place(child, {-30, -30, 8, 6});
    }
    void TearDown() override
    {
        // The level's handles and lists are emptied first so no reference to the runners, fragment
        // or character outlives the test. The record pointers are then nulled because they point
        // into fixture members.
        level->runnerFragment = Handle<>();
        level->runnerNpc = Handle<>();
        level->npcRunners.Clear();
        level->fragmentRunners.Clear();
        for (auto& r : runners)
            r->editorRecord = nullptr;
        runners.clear();
        fragment->editorRecord = nullptr;
        fragment->placementRecord = nullptr;
        child->placementRecord = nullptr;
        fragment = Handle<Fragment>();
        child = Handle<StaticNPC>();
        HudTest::TearDown();
    }

    // Replaces the list with the first n runners, so n must not exceed the five made in SetUp.
    void Fill(PoolArray<Handle<>>& list, int32_t n)
    {
        list.Clear();
        for (int32_t i = 0; i < n; ++i)
            list.Append(runners[size_t(i)]);
    }

    // A seed whose draws, removing entries of a list of `count` until one is left, keep entry `kept`.
    static uint32_t SeedKeeping(int32_t count, int32_t kept)
    {
        // Tries seeds from 1 upward. For each seed it replays one RandomInt(0, size - 1) removal
        // per round until a single entry is left, which for a count of 3 is two draws. The search
        // leaves randomSeed changed, so callers assign the returned seed afterwards. It matches
        // the level only while the level draws in this same order.
        for (uint32_t seed = 1;; ++seed)
        {
            gMemoryManager->randomSeed = seed;
            std::vector<int32_t> left;
            for (int32_t i = 0; i < count; ++i)
                left.push_back(i);
            while (left.size() > 1)
                left.erase(left.begin() + RandomInt(0, int32_t(left.size()) - 1));
            if (left[0] == kept)
                return seed;
        }
    }

    // Shared by all five runners; its single work point offsets every reveal.
    ObjectEditor runnerKind;
    ObjectEditor fragmentKind;
    // These receive the positions the reveals write, and the assertions read them back.
    GameObjectEditor fragmentPlace;
    GameObjectEditor childPlace;
    std::vector<Handle<RandomGenerationNPC>> runners;
    Handle<Fragment> fragment;
    Handle<StaticNPC> child;
};

TEST_F(LevelGoalServicesTest, NothingWithoutTheFragmentOrTheCharacter)
{
    // Goal 119 is active, but first neither handle is set, then only the fragment, then only the
    // character. Each call must leave the runner active, the list at two and the fragment hidden.
    Goal(119, 1);
    Fill(level->fragmentRunners, 2);
    level->DropRunnerQuestItem(runners[0]);
    EXPECT_TRUE(runners[0]->active);
    level->runnerFragment = fragment;
    level->DropRunnerQuestItem(runners[0]);
    EXPECT_TRUE(runners[0]->active);
    EXPECT_EQ(level->fragmentRunners.Count(), 2);
    level->runnerFragment = Handle<>();
    level->runnerNpc = child;
    level->DropRunnerQuestItem(runners[0]);
    EXPECT_EQ(level->fragmentRunners.Count(), 2);
    EXPECT_FALSE(fragment->shown);
}

TEST_F(LevelGoalServicesTest, MoreThanThreeRunnersOnlyLetTheCallerLeave)
{
    level->runnerFragment = fragment;
    level->runnerNpc = child;
    Goal(119, 1);
    Fill(level->fragmentRunners, 4);
    // With four runners listed, the caller only leaves the list. The unchanged seed shows that no
    // draw was taken.
    gMemoryManager->randomSeed = 3;
    level->DropRunnerQuestItem(runners[2]);
    EXPECT_FALSE(runners[2]->active);
    EXPECT_EQ(gMemoryManager->randomSeed, 3u);
    ASSERT_EQ(level->fragmentRunners.Count(), 3);
    EXPECT_EQ(level->fragmentRunners.IndexOf(runners[2]), -1);
    EXPECT_FALSE(fragment->shown);
}

TEST_F(LevelGoalServicesTest, TheDrawnRunnerRevealsTheFragmentThenTheCharacter)
{
    level->runnerFragment = fragment;
    level->runnerNpc = child;
    Goal(119, 1);
    // Three left, and the draws keep the caller (the second entry): the fragment's centre on the
    // anchor (100 + 5, 200 + 7), so its corner at (95, 202).
    Fill(level->fragmentRunners, 3);
    gMemoryManager->randomSeed = SeedKeeping(3, 1);
    level->DropRunnerQuestItem(runners[1]);
    // Two removals bring the three entries down to one.
    ASSERT_EQ(level->fragmentRunners.Count(), 1);
    EXPECT_TRUE(fragment->shown);
    EXPECT_EQ(fragmentPlace.x, 95);
    EXPECT_EQ(fragmentPlace.y, 202);

    // The draws keep another runner: nothing is placed.
    fragment->shown = false;
    // Reset so that any placement made by this round would show as a change.
    fragmentPlace.x = -30;
    Fill(level->fragmentRunners, 3);
    gMemoryManager->randomSeed = SeedKeeping(3, 2);
    level->DropRunnerQuestItem(runners[1]);
    EXPECT_EQ(level->fragmentRunners.Count(), 1);
    EXPECT_FALSE(fragment->shown);
    EXPECT_EQ(fragmentPlace.x, -30);

    // The fragment's goal done, the character's active: twice its size off the anchor
    // (0 + 5 - 16, 200 + 7 - 12), and the runner leaves the fragment's list too.
    Goal(119, 0);
    Goal(116, 1);
    Fill(level->npcRunners, 2);
    Fill(level->fragmentRunners, 2);
    // Two entries need one draw, and this seed keeps runners[0], which is the caller.
    gMemoryManager->randomSeed = SeedKeeping(2, 0);
    level->DropRunnerQuestItem(runners[0]);
    ASSERT_EQ(level->npcRunners.Count(), 1);
    EXPECT_TRUE(child->visible);
    EXPECT_EQ(childPlace.x, -11);
    EXPECT_EQ(childPlace.y, 195);
    EXPECT_EQ(level->fragmentRunners.IndexOf(runners[0]), -1);
    EXPECT_FALSE(runners[0]->active);

    // A list already emptied by the other branch: nothing is read.
    child->visible = false;
    level->npcRunners.Clear();
    // With npcRunners emptied, dropping for runners[3] must leave the character hidden.
    level->DropRunnerQuestItem(runners[3]);
    EXPECT_FALSE(child->visible);
}

TEST_F(LevelGoalServicesTest, TheWinCodeSetsEveryGoalDoneWithItsTokenHome)
{
    Goal(20, 3);
    Goal(30, 250);
    // Type 77 is checked below although this test never sets it; every checked goal must end at
    // counter 100 and baseline 0, done, with its token arrived.
    level->OnTextCommand(PoolString(kCodeWinLevel));
    for (int32_t type : {20, 30, 77})
    {
        GoalItem& goal = Item(type);
        EXPECT_EQ(goal.counter, 100) << type;
        EXPECT_EQ(goal.baseline, 0);
        EXPECT_TRUE(goal.done);
        EXPECT_TRUE(goal.tokenArrived);
    }
    EXPECT_TRUE(Item(20).IsComplete());
}

// The panel's six counters, each at its base with an amount standing at its target.
void GiveCounters(GUI& gui, const std::vector<std::pair<int32_t, float>>& baseAndTarget)
{
    // Entries of baseAndTarget map in turn to food, wood, stone, silver, people and water, so the
    // vector needs at least six pairs, each given as base then amount.
    Handle<>* counters[6] = {&gui.foodCounter,   &gui.woodCounter,   &gui.stoneCounter,
                             &gui.silverCounter, &gui.peopleCounter, &gui.waterCounter};
    for (size_t i = 0; i < 6; ++i)
    {
        Handle<ValueObject> counter = CreateValueObject(Handle<>(), 0, FontRef(), "Level\\GUI\\Value", 103);
        counter->baseAmount = baseAndTarget[i].first;
        // Start and target take the same amount.
        counter->amount = AnimatedFloat{baseAndTarget[i].second, baseAndTarget[i].second, 1.0f, 1.0f, 2};
        *counters[i] = counter;
    }
}

TEST_F(LevelGoalServicesTest, TheResourceCodeFillsTheFiveStocksTo999AndResetsTheBonusBar)
{
    // Silver (5, 1200.25) needs 994.25 to stand at 999; stone (999, 0) is already there; water's
    // base is negative.
    GiveCounters(*gui.Get(), {{100, 20.6f}, {0, 0.0f}, {999, 0.0f}, {5, 1200.25f}, {3, 2.0f}, {-10, 0.5f}});
    MetadataNative::gMetadata.Level.BonusBarMaxTime = 60;
    level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
    const std::string bars = "data\\images\\gui\\progress_bar\\bonus_bar\\";
    for (const char* part : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine",
                             "progress_bar_empty", "progress_bar_full"})
        AddImage(bars + part, 0, 0, 20, 20);
    // The bar's slide target is checked against BonusBarMaxTime (60), so the metadata and the
    // bar's images are set before the bar is made.
    Handle<BonusBar> bar = CreateBonusBar(PoolArray<Handle<>>());
    gui->bonusBar = bar;
    // Half way into an easing: the display starts from the value it shows now.
    ValueObject& food = level->Counter(Level::FoodCounter);
    food.amount = AnimatedFloat{20.6f, 10.0f, 0.5f, 1.0f, 2};
    const float shown = food.amount.Value();
    level->OnTextCommand(PoolString(kCodeResources));
    // Food has base 100, so its amount goes to 999 − 100 = 899 plus the kept fraction .6, giving
    // 899.6. It eases from the value shown mid-easing, with t back at 0.
    EXPECT_FLOAT_EQ(food.amount.target, 899.6f);
    EXPECT_EQ(food.amount.start, shown);
    EXPECT_EQ(food.amount.t, 0.0f);
    for (int32_t c : {Level::FoodCounter, Level::WoodCounter, Level::StoneCounter, Level::SilverCounter,
                      Level::WaterCounter})
        EXPECT_EQ(level->AvailableAmount(c), 999) << c;
    // The fraction stays; a stock already at 999 does not move; people are left alone.
    EXPECT_FLOAT_EQ(level->Counter(Level::SilverCounter).amount.target, 994.25f);
    EXPECT_EQ(level->Counter(Level::StoneCounter).amount.t, 1.0f);
    // People keep the 2.0 they were given.
    EXPECT_EQ(level->Counter(Level::PeopleCounter).amount.target, 2.0f);
    EXPECT_EQ(bar->slideTarget, 60.0f);
    // Handles to the bar and metadata made here are dropped before the fixture tears down.
    gui->bonusBar = Handle<>();
    level->metadata = Handle<>();
}

TEST_F(LevelGoalServicesTest, TheStepLetsTheResourceGoalsFollowTheStocks)
{
    // Wood, stone, silver, food and water goals are types 0, 2, 3, 4 and 1.
    for (int32_t type : {0, 1, 2, 3, 4})
        Goal(type, 500);
    GiveCounters(*gui.Get(), {{40, 1.0f}, {10, 2.5f}, {0, 30.0f}, {7, 0.0f}, {0, 0.0f}, {0, 90.0f}});
    // Each goal counter is base + amount cut to a whole number: food 40 + 1 = 41, wood 10 + 2.5 =
    // 12.5 gives 12, stone 30, silver 7, water 90.
    level->Update(0.017f);
    EXPECT_EQ(Item(0).counter, 12);
    EXPECT_EQ(Item(2).counter, 30);
    EXPECT_EQ(Item(3).counter, 7);
    EXPECT_EQ(Item(4).counter, 41);
    EXPECT_EQ(Item(1).counter, 90);
    // Spending lowers the goal with the stock.
    level->ChangeCounter(Level::WoodCounter, -2.0f);
    level->Update(0.017f);
    // Wood is now 10 + 0.5 = 10.5, which gives 10.
    EXPECT_EQ(Item(0).counter, 10);
    // A goal without a target on the level does not follow.
    Goal(2, 0);
    // Goal 2's target is now 0, so the stone stock rises by 5 while its goal stays at 30.
    level->ChangeCounter(Level::StoneCounter, 5.0f);
    level->Update(0.017f);
    EXPECT_EQ(Item(2).counter, 30);
}

TEST_F(LevelGoalServicesTest, OnLevelElevenAnImmediateTipWaitsForTheElder)
{
    MetadataNative::InfoWindowTip record;
    record.Trigger = int32_t(MetadataNative::InfoWindowTrigger::None);
    InfoManager tip;
    tip.tip = CreateMetaInfoWindowTip(&record);
    // A tip with no trigger fires until level 11 has goal 77 pending. Marking the goal done with
    // its token arrived releases the tip again.
    EXPECT_TRUE(tip.IsTriggered(*level.Get()));
    level->levelNumber = 11;
    Goal(77, 1);
    EXPECT_FALSE(tip.IsTriggered(*level.Get()));
    Item(77).done = true;
    Item(77).tokenArrived = true;
    EXPECT_TRUE(tip.IsTriggered(*level.Get()));
    // The tip's record is a local, so the handle to it is dropped before the record goes out of
    // scope.
    tip.tip = Handle<>();
}
} // namespace
