// The sample's landmark levels played in the whole game on the sample tree: level 23, where the
// repair of a bridge brings the rock down on the slope and a quake breaks the other bridge, and
// level 39, where work on the troll's stone wakes the troll, whose breath puts the fire out. Each is chosen
// on the chapter map, opened through its briefing and played by presses at screen points until it is
// won.
#include "GameRunFixture.h"

#include "game/app/ObjectsInfo.h"
#include "game/buildings/Bush.h"
#include "game/gui/Button.h"
#include "game/gui/ModeDialog.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/Rock.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/screens/MapPoint.h"
#include "game/screens/Player.h"
#include "game/screens/PlayerStats.h"
#include "game/units/Worker.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"
#include "testkit/LevelFileWriter.h"
#include "tools/sampledata/SampleLandmarkLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// The goal types the levels' goals panels hold.
constexpr int32_t kBridgeGoal = 5;
constexpr int32_t kRoadWoodsGoal = 9;
constexpr int32_t kTrollStoneGoal = 103;
constexpr int32_t kLightFireGoal = 11;

class LandmarkLevelsRunTest : public GameRunTest
{
protected:
    static std::string Tag(const Game::GameObject& object)
    {
        return object.placementRecord != nullptr ? std::string(object.placementRecord->tag.CStr())
                                                 : std::string();
    }

    static Game::LevelCompletedDialog* ResultDialog(const Game::Level& level)
    {
        std::vector<Game::LevelCompletedDialog*> open = All<Game::LevelCompletedDialog>(level);
        return open.empty() ? nullptr : open.front();
    }
};

TEST_F(LandmarkLevelsRunTest,
       OnLevel23TheRepairedBridgeBringsTheRockDownTheQuakeBreaksTheOtherBridgeAndTheClearedHeapWins)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kRockLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Game::Rock*> rocks = All<Game::Rock>(*level);
    ASSERT_EQ(1u, rocks.size());
    Game::Rock& rock = *rocks[0];
    ASSERT_EQ(2u, All<Game::Bridge>(*level).size());
    Game::Bridge* mended = nullptr;
    Game::Bridge* shaken = nullptr;
    for (Game::Bridge* b : All<Game::Bridge>(*level))
        (Tag(*b) == "destroy_all" ? mended : shaken) = b;
    ASSERT_NE(nullptr, mended);
    ASSERT_NE(nullptr, shaken);
    ASSERT_EQ("shake", Tag(*shaken));
    ASSERT_EQ(1u, All<Game::RoadWoods>(*level).size());
    Game::RoadWoods& heap = *All<Game::RoadWoods>(*level)[0];
    // Each found its pictures and its row; the heap waits unseen, the whole bridge stands.
    EXPECT_GT(mended->width, 0.0f);
    EXPECT_NE(nullptr, mended->Info);
    EXPECT_NE(nullptr, heap.Info);
    EXPECT_FALSE(heap.enabled);
    EXPECT_EQ(1.0f, shaken->repairProgress);
    EXPECT_FALSE(shaken->blocking);
    EXPECT_TRUE(mended->blocking);
    EXPECT_TRUE(mended->reachable);
    EXPECT_EQ(rock.start.y, rock.position.y);
    const int crossX = sampledata::kRiverCrossingX + 75, crossY = sampledata::kUpperCrossingY + 20;
    EXPECT_TRUE(Blocked(*level, crossX, crossY));
    EXPECT_EQ(1, Goal(kBridgeGoal).GetTarget());
    EXPECT_EQ(2, Goal(kRoadWoodsGoal).GetTarget());

    // A press on the broken bridge sends the worker, who pays its wood and mends it.
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(*mended);
    Frame();
    ASSERT_GT(mended->Info->woodCost, 0);
    EXPECT_LE(level->AvailableAmount(Game::Level::WoodCounter), wood - mended->Info->woodCost);
    ASSERT_TRUE(RunUntil([&] { return mended->repairProgress >= 1.0f; }, 600));
    EXPECT_FALSE(mended->blocking);
    EXPECT_FALSE(Blocked(*level, crossX, crossY));
    EXPECT_EQ(1, Goal(kBridgeGoal).GetProgress());
    EXPECT_TRUE(rock.triggered);

    // The level takes no presses while the rock comes down; it falls once the worker is home, the
    // quake breaks the whole bridge, and the heap comes to light where the rock lands.
    ASSERT_TRUE(RunUntil([&] { return level->inputRestricted; }, 20));
    ASSERT_TRUE(RunUntil([&] { return rock.falling; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !rock.falling && rock.position.y == rock.end.y; }, 400));
    EXPECT_EQ(0.0f, shaken->repairProgress);
    EXPECT_TRUE(shaken->blocking);
    EXPECT_TRUE(shaken->NormalSelectable);
    EXPECT_GE(Goal(kRoadWoodsGoal).GetProgress(), 1);
    ASSERT_TRUE(RunUntil([&] { return heap.enabled && !level->inputRestricted; }, 400));
    EXPECT_TRUE(heap.NormalSelectable);

    // The heap cleared by the worker completes the road's goal, the last one: the level is won.
    ClickCentre(heap);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Goal(kRoadWoodsGoal).GetProgress() == 2; }, 800));
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 400));
    EndTheRun(liveAtStart);
}

// A rock that falls in a second: its clock, which runs while it waits, reaches the fall time long
// before the worker who mended the bridge is home. It still falls once the worker is, lands before
// a shake of its own, and the level takes presses again and can be won.
TEST_F(LandmarkLevelsRunTest,
       OnLevel23ARockThatFallsInASecondStillFallsOnceTheWorkerIsHomeAndGivesTheInputBack)
{
    UseTreeWithText(testkit::LevelMetadataPath(sampledata::kRockLevel),
                    "<SimpleField Name=\"time\" Value=\"5\"/>", "<SimpleField Name=\"time\" Value=\"1\"/>");
    ASSERT_FALSE(HasFatalFailure());
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kRockLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Rock& rock = *All<Game::Rock>(*level).at(0);
    ASSERT_EQ(1.0f, rock.fallTime);
    Game::Bridge* mended = nullptr;
    for (Game::Bridge* b : All<Game::Bridge>(*level))
        if (Tag(*b) == "destroy_all")
            mended = b;
    ASSERT_NE(nullptr, mended);
    Game::RoadWoods& heap = *All<Game::RoadWoods>(*level).at(0);

    ClickCentre(*mended);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return rock.triggered; }, 600));
    Game::Worker& worker = *All<Game::Worker>(*level).at(0);
    ASSERT_TRUE(worker.outside);
    ASSERT_TRUE(RunUntil([&] { return level->inputRestricted; }, 20));
    // The worker takes longer than the fall time to come home; the rock waits.
    ASSERT_TRUE(RunUntil([&] { return !worker.outside; }, 600));
    EXPECT_GT(rock.triggerTimer, rock.fallTime);
    ASSERT_TRUE(RunUntil([&] { return rock.position.x == rock.end.x && rock.position.y == rock.end.y; }, 20));
    EXPECT_FALSE(rock.triggered);

    // Landed: the heap comes to light, the landing has given the road's goal its step, and the
    // level takes presses again. The heap cleared completes the goal: the level is won.
    ASSERT_TRUE(RunUntil([&] { return heap.enabled && !level->inputRestricted; }, 400));
    EXPECT_EQ(1, Goal(kRoadWoodsGoal).GetProgress());
    ClickCentre(heap);
    EXPECT_GE(heap.WorkTimer, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Goal(kRoadWoodsGoal).GetProgress() == 2; }, 800));
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 400));
    EndTheRun(liveAtStart);
}

TEST_F(LandmarkLevelsRunTest,
       OnLevel39WorkOnTheStoneWakesTheTrollWhoseBreathPutsTheFireOutAndTheBushesFoodWins)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kTrollLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::YetiMapObject>(*level).size());
    ASSERT_EQ(1u, All<Game::Yeti>(*level).size());
    ASSERT_EQ(1u, All<Game::RoadStone>(*level).size());
    Game::Yeti& troll = *All<Game::Yeti>(*level)[0];
    Game::RoadStone& stone = *All<Game::RoadStone>(*level)[0];
    // The troll sleeps unseen beside its stone; the stone found its picture, row and goal.
    EXPECT_FALSE(troll.shown);
    EXPECT_EQ(&stone, troll.caveStone.Get());
    EXPECT_GT(stone.width, 0.0f);
    EXPECT_NE(nullptr, stone.Info);
    EXPECT_EQ(1, Goal(kTrollStoneGoal).GetTarget());
    EXPECT_EQ(1, Goal(kLightFireGoal).GetTarget());
    EXPECT_EQ(80, Goal(Game::GoalFood).GetTarget());
    ASSERT_EQ(1u, All<Game::Fire>(*level).size());
    Game::Fire& fire = *All<Game::Fire>(*level)[0];
    EXPECT_FALSE(fire.lit);
    EXPECT_GT(fire.width, 0.0f);

    // A press on the fire place sends the worker, who pays its wood and lights it: the fire's goal.
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(fire);
    Frame();
    ASSERT_NE(nullptr, fire.Info);
    ASSERT_GT(fire.Info->woodCost, 0);
    EXPECT_LE(level->AvailableAmount(Game::Level::WoodCounter), wood - fire.Info->woodCost);
    ASSERT_TRUE(RunUntil([&] { return fire.lit; }, 600));
    ASSERT_TRUE(RunUntil([&] { return Goal(kLightFireGoal).GetProgress() == 1; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !All<Game::Worker>(*level)[0]->busy; }, 600));

    // A press on the stone sends the worker; when the work is well on, dust rises and the troll wakes.
    EXPECT_TRUE(stone.reachable);
    ClickCentre(stone);
    Frame();
    EXPECT_TRUE(All<Game::Worker>(*level)[0]->busy);
    ASSERT_TRUE(RunUntil([&] { return troll.waking; }, 600));
    EXPECT_GT(stone.WorkTimer, 0.8f);
    EXPECT_TRUE(troll.dustParticles->started);
    EXPECT_EQ(1, Goal(kTrollStoneGoal).GetProgress());
    ASSERT_TRUE(RunUntil([&] { return troll.shown; }, 60));
    EXPECT_TRUE(troll.breathing);
    // The fire burns on until the breath puts it out as it ends; the troll hides again.
    EXPECT_TRUE(fire.lit);
    ASSERT_TRUE(RunUntil([&] { return !troll.breathing; }, 200));
    EXPECT_FALSE(fire.lit);
    ASSERT_TRUE(RunUntil([&] { return !troll.shown; }, 200));
    // The worker carries the stone home and the road is open.
    ASSERT_TRUE(RunUntil([&] { return !All<Game::Worker>(*level)[0]->busy; }, 600));
    EXPECT_TRUE(All<Game::RoadStone>(*level).empty());
    EXPECT_EQ(1, Goal(kTrollStoneGoal).GetProgress());

    // Food from the bushes, each pressed once it is full again, until the food goal is met: the
    // level is won.
    Game::Worker& worker = *All<Game::Worker>(*level)[0];
    const auto fed = [&] { return Goal(Game::GoalFood).IsReached(); };
    for (int trip = 0; trip < 20 && !fed(); ++trip)
    {
        Game::Bush* full = nullptr;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                for (Game::Bush* bush : All<Game::Bush>(*level))
                    if (bush->fullness >= 1.0f)
                        full = bush;
                return full != nullptr || fed();
            },
            600));
        if (fed())
            break;
        ClickCentre(*full);
        Frame();
        ASSERT_TRUE(worker.busy);
        ASSERT_TRUE(RunUntil([&] { return !worker.busy; }, 600));
    }
    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 400));
    EndTheRun(liveAtStart);
}
} // namespace
