// The sample's snow level, level 32, as the program runs it: it opens in falling snow and a
// blizzard that freezes the buildings left out in the cold; its totems, secret road, hidden
// entrance, cave door and concealed chest are in place, hidden until the first totem wakes.
#include "GameRunFixture.h"

#include "game/ambience/Blizzard.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/RoomTop.h"
#include "game/quests/SnowMan.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureChest.h"
#include "testkit/DrawnPicture.h"
#include "tools/sampledata/SampleLevel.h"

#include <gtest/gtest.h>

namespace
{
using gamerun::GameRunTest;

class SnowLevelRunTest : public GameRunTest
{
};

TEST_F(SnowLevelRunTest, TheSnowLevelOpensInSnowFreezesTheColdFarmAndKeepsWhatTheTotemHidesHidden)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    gGame->CreateScreen(132);
    auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(32, level->levelNumber);

    // Snow covers the screen from the first frame.
    Frame();
    auto* weather = dynamic_cast<Game::WeatherEffectManager*>(level->weatherEffects.Get());
    ASSERT_NE(nullptr, weather);
    auto* snow = dynamic_cast<Game::SnowFall*>(weather->current.Get());
    ASSERT_NE(nullptr, snow);
    EXPECT_GT(snow->particles.Count(), 100);
    EXPECT_EQ(1.0f, snow->power);

    // The blizzard freezes the farm out in the cold.
    ASSERT_EQ(1u, All<Game::Blizzard>(*level).size());
    ASSERT_EQ(1u, All<Game::FoodFactory>(*level).size());
    Game::FoodFactory& farm = *All<Game::FoodFactory>(*level).front();
    ASSERT_TRUE(RunUntil([&] { return farm.frozen; }, 100));

    // What the first totem hides stays hidden until it wakes.
    ASSERT_EQ(2u, All<Game::Totem>(*level).size());
    Game::Totem* first = FirstTotem(*level);
    ASSERT_NE(nullptr, first);
    EXPECT_GT(first->width, 0.0f);
    ASSERT_EQ(1u, All<Game::HiddenPath>(*level).size());
    ASSERT_EQ(1u, All<Game::HiddenEntrance>(*level).size());
    ASSERT_EQ(1u, All<Game::CaveDoor>(*level).size());
    EXPECT_EQ(1u, All<Game::RoomTop>(*level).size());
    EXPECT_EQ(1u, All<Game::SnowMan>(*level).size());
    ASSERT_EQ(1u, All<Game::TreasureChest>(*level).size());
    Game::HiddenPath& road = *All<Game::HiddenPath>(*level).front();
    Game::CaveDoor& door = *All<Game::CaveDoor>(*level).front();
    EXPECT_GT(door.width, 0.0f);
    EXPECT_FALSE(door.opening);
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level).front();
    EXPECT_FALSE(road.shown);
    EXPECT_FALSE(chest.visible);
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    Game::GoalItem& totemGoal = *goals->GetGoalItem(55).Get();
    EXPECT_EQ(0, totemGoal.GetProgress());

    // The totem is what a press there reaches (the camp fire by it lights it in the storm); the
    // druid's cast on it is played in the quest run test.
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
    EXPECT_EQ(first, level->HitTestObjects({first->x + first->width * 0.5f, first->y + first->height * 0.5f}).Get());
    EXPECT_TRUE(first->NormalSelectable);
    for (int i = 0; i < 30; ++i)
        Frame();
    EndTheRun(liveAtStart);
}

// When the first totem wakes, what it opens goes over several frames, as each is drawn: the cave
// door slides down, then its roof fades out, and the cover over the hidden entrance fades away.
TEST_F(SnowLevelRunTest, WhatTheTotemOpensGoesOverSeveralFrames)
{
    Game::Level* level = OpenFromTheMap(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    Game::Totem* first = FirstTotem(*level);
    ASSERT_NE(nullptr, first);
    Game::GameObject* const opened[] = {All<Game::CaveDoor>(*level).at(0), All<Game::RoomTop>(*level).at(0),
                                        All<Game::HiddenEntrance>(*level).at(0)};
    const auto drawn = [&](Game::GameObject& object)
    {
        recorder.armed = true;
        testkit::DrawnPicture picture = testkit::DrawnPictureOf(*level, object, recorder);
        recorder.armed = false;
        return picture;
    };
    const float closedTop = drawn(*opened[0]).Bounds().y;
    for (Game::GameObject* object : opened)
        EXPECT_EQ(255, drawn(*object).alpha) << typeid(*object).name();
    ASSERT_TRUE(RunUntil([&] { return first->NormalSelectable && !level->inputRestricted; }, 600));
    PressAt(ShownMiddle(*first));

    // Frames in which each is seen on its way: the door between shut and open, the roof and the
    // cover neither whole nor gone.
    int doorMoving = 0, roofFading = 0, coverFading = 0;
    float openTop = closedTop;
    for (int i = 0; i < 120; ++i)
    {
        Frame();
        const testkit::DrawnPicture door = drawn(*opened[0]), roof = drawn(*opened[1]), cover = drawn(*opened[2]);
        openTop = door.Bounds().y;
        doorMoving += openTop > closedTop && openTop < closedTop + 125.0f ? 1 : 0;
        roofFading += roof.alpha > 0 && roof.alpha < 255 ? 1 : 0;
        coverFading += cover.alpha > 0 && cover.alpha < 255 ? 1 : 0;
    }
    EXPECT_EQ(closedTop + 125.0f, openTop);
    EXPECT_TRUE(drawn(*opened[1]).Empty());
    EXPECT_TRUE(drawn(*opened[2]).Empty());
    // A second's slide or fade spans about six frames of 170 ms; the cover takes six seconds.
    EXPECT_GE(doorMoving, 4);
    EXPECT_GE(roofFading, 4);
    EXPECT_GE(coverFading, 12);
}
} // namespace
