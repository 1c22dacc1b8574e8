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
        MakePanel();
        runnerKind.workerPoints.Append(WorkPoint{5, 7, 0, false});
        for (int32_t i = 0; i < 5; ++i)
        {
            runners.push_back(CreateRandomGenerationNPC(1));
            runners.back()->editorRecord = &runnerKind;
            Place(runners.back(), {100.0f * float(i), 200.0f, 40.0f, 30.0f});
        }
        fragmentKind.variant = 10;
        fragment = CreateFragment(&fragmentKind);
        fragment->editorRecord = &fragmentKind;
        fragment->placementRecord = &fragmentPlace;
        fragment->shown = false;
        Place(fragment, {-30, -30, 20, 10});
        testkit::PutAnimation("data\\images\\gui\\NPCDialog\\quest");
        child = CreateStaticNPC(nullptr);
        child->placementRecord = &childPlace;
        child->visible = false;
        Place(child, {-30, -30, 8, 6});
    }
    void TearDown() override
    {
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

    void Fill(PoolArray<Handle<>>& list, int32_t n)
    {
        list.Clear();
        for (int32_t i = 0; i < n; ++i)
            list.Append(runners[size_t(i)]);
    }

    // A seed whose draws, removing entries of a list of `count` until one is left, keep entry `kept`.
    static uint32_t SeedKeeping(int32_t count, int32_t kept)
    {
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

    ObjectEditor runnerKind;
    ObjectEditor fragmentKind;
    GameObjectEditor fragmentPlace;
    GameObjectEditor childPlace;
    std::vector<Handle<RandomGenerationNPC>> runners;
    Handle<Fragment> fragment;
    Handle<StaticNPC> child;
};

TEST_F(LevelGoalServicesTest, NothingWithoutTheFragmentOrTheCharacter)
{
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
    ASSERT_EQ(level->fragmentRunners.Count(), 1);
    EXPECT_TRUE(fragment->shown);
    EXPECT_EQ(fragmentPlace.x, 95);
    EXPECT_EQ(fragmentPlace.y, 202);

    // The draws keep another runner: nothing is placed.
    fragment->shown = false;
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
    level->DropRunnerQuestItem(runners[3]);
    EXPECT_FALSE(child->visible);
}

TEST_F(LevelGoalServicesTest, TheWinCodeSetsEveryGoalDoneWithItsTokenHome)
{
    Goal(20, 3);
    Goal(30, 250);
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

TEST_F(LevelGoalServicesTest, OnLevelElevenAnImmediateTipWaitsForTheElder)
{
    MetadataNative::InfoWindowTip record;
    record.Trigger = int32_t(MetadataNative::InfoWindowTrigger::None);
    InfoManager tip;
    tip.tip = CreateMetadataInfoWindowTip(&record);
    EXPECT_TRUE(tip.IsTriggered(*level.Get()));
    level->levelNumber = 11;
    Goal(77, 1);
    EXPECT_FALSE(tip.IsTriggered(*level.Get()));
    Item(77).done = true;
    Item(77).tokenArrived = true;
    EXPECT_TRUE(tip.IsTriggered(*level.Get()));
    tip.tip = Handle<>();
}
} // namespace
