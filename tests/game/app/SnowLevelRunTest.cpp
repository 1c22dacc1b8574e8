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
    Game::Totem* first = nullptr;
    for (Game::Totem* totem : All<Game::Totem>(*level))
        if (totem->Order() == 0)
            first = totem;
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
} // namespace
