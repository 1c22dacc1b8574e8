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
#include "testkit/DrawnLook.h"
#include "testkit/DrawnPicture.h"
#include "tools/sampledata/SampleLevel.h"

#include <gtest/gtest.h>

namespace
{
using gamerun::GameRunTest;

float Brightness(uint32_t argb)
{
    return 0.3f * float((argb >> 16) & 0xFFu) + 0.59f * float((argb >> 8) & 0xFFu) + 0.11f * float(argb & 0xFFu);
}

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

// What the first totem uncovers is the way into the cave, as the screen draws it: where the snow
// drift, the rock roof and the stone door stood, the dark cave shows (darker by far than the grass
// beside it in the same frame, snow and blizzard over both), and the road that fades in runs from the
// totem's foot to the cave's mouth.
TEST_F(SnowLevelRunTest, TheWokenTotemUncoversTheWayIntoTheCave)
{
    Game::Level* level = OpenFromTheMap(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    Game::Totem* first = FirstTotem(*level);
    ASSERT_NE(nullptr, first);
    Game::HiddenEntrance& drift = *All<Game::HiddenEntrance>(*level).at(0);
    Game::RoomTop& roof = *All<Game::RoomTop>(*level).at(0);
    Game::CaveDoor& door = *All<Game::CaveDoor>(*level).at(0);
    Game::HiddenPath& road = *All<Game::HiddenPath>(*level).at(0);
    const FloatPoint camera{level->camera->x.Value(), level->camera->y.Value()};
    // The middle of an object's place on the screen, a fifth in from each side.
    const auto inner = [&](const Game::GameObject& object) {
        return FloatRect{object.x + camera.x + object.width * 0.2f, object.y + camera.y + object.height * 0.2f,
                         object.width * 0.6f, object.height * 0.6f};
    };
    const FloatRect mouth = inner(drift), room = inner(roof), doorway = inner(door);
    // Plain grass east of the cave's hill, below the village.
    const FloatRect grass{440.0f + camera.x, 690.0f + camera.y, 60.0f, 40.0f};
    ASSERT_GT(mouth.width, 0.0f);
    ASSERT_GT(room.width, 0.0f);
    ASSERT_GT(doorway.width, 0.0f);
    // The mean brightness of each area in one frame of the screen's own drawing.
    const auto frame = [&](std::initializer_list<FloatRect> areas) {
        recorder.armed = true;
        Frame();
        recorder.armed = false;
        std::vector<host::RecordedDraw> drawn = recorder.draws;
        for (size_t i = 0; i < drawn.size(); ++i)
            drawn[i].vertices = recorder.OnScreen(i);
        std::vector<float> means;
        for (const FloatRect& area : areas)
        {
            const std::vector<uint32_t> look = testkit::LookOf(drawn, recorder, area, 4.0f);
            float sum = 0.0f;
            for (uint32_t point : look)
                sum += Brightness(point);
            means.push_back(look.empty() ? 0.0f : sum / float(look.size()));
        }
        return means;
    };

    // Shut: the drift, the roof and the door are drawn there, none of them dark.
    const std::vector<float> shut = frame({mouth, room, doorway, grass});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(shut[i], shut[3] * 0.6f) << "area " << i << " before the totem wakes";

    ASSERT_TRUE(RunUntil([&] { return first->NormalSelectable && !level->inputRestricted; }, 600));
    PressAt(ShownMiddle(*first));
    ASSERT_TRUE(RunUntil([&] { return road.fade == 1.0f && drift.fade == 0.0f && roof.fade == 0.0f &&
                                      door.openFraction == 1.0f; },
                         600));
    const std::vector<float> open = frame({mouth, room, doorway, grass});
    const char* const names[] = {"the cave's mouth", "the cave's room", "the doorway"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(open[i], open[3] * 0.6f) << names[i] << " is not the dark cave where its cover stood: "
                                            << open[i] << " against the grass's " << open[3];

    // The road as drawn: from the totem's foot to the cave's mouth.
    recorder.armed = true;
    const FloatRect way = testkit::DrawnPictureOf(*level, road, recorder).Bounds();
    const FloatRect totem = testkit::DrawnBodyOf(*level, *first, recorder).Bounds();
    recorder.armed = false;
    ASSERT_GT(way.width, 0.0f);
    const FloatRect drawnMouth{drift.x + camera.x, drift.y + camera.y, drift.width, drift.height};
    EXPECT_TRUE(way.x + way.width > drawnMouth.x && way.x < drawnMouth.x + drawnMouth.width &&
                way.y + way.height > drawnMouth.y && way.y < drawnMouth.y + drawnMouth.height)
        << "the road (" << way.x << ", " << way.y << ", " << way.width << " x " << way.height
        << ") does not reach the cave's mouth";
    EXPECT_LT(std::abs(way.y - (totem.y + totem.height)), 30.0f) << "the road does not start at the totem's foot";
    EXPECT_TRUE(way.x < totem.x + totem.width + 20.0f && way.x + way.width > totem.x)
        << "the road does not start at the totem";
}
} // namespace
