// The snow level's quests as a player plays them, level 32 opened from the chapter map: presses on
// the objects send the druid and the workers, and what the presses change shows in the goals, the
// counters, the walk map and the pictures, until every goal is met and the level is won. In the
// blizzard only what a fire lights takes a press.
#include "GameRunFixture.h"

#include "game/ambience/Wisps.h"
#include "game/buildings/BuildPlace.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/presentation/Animation.h"
#include "game/presentation/Spline.h"
#include "game/quests/Boiler.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/Cole.h"
#include "game/quests/Fragment.h"
#include "game/quests/Goaf.h"
#include "game/quests/Godsend.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/SnowMan.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"

#include <gtest/gtest.h>

namespace
{
using gamerun::GameRunTest;

class SnowLevelQuestRunTest : public GameRunTest
{
protected:
    // Whether the walk map's cell under the point is blocked by an object.
    static bool Blocked(Game::Level& level, FloatPoint at)
    {
        auto* map = dynamic_cast<Game::LevelMap*>(level.levelMap.Get());
        const int column = int(at.x) * 102 / 1024, row = int(at.y) * 76 / 768;
        return (map->cellFlags.At(row * 102 + column) & 1) != 0;
    }

    // A point in the lower half of the object, where its footprint stands.
    static FloatPoint Foot(const Game::GameObject& object)
    {
        return {object.x + object.width * 0.5f, object.y + object.height * 0.75f};
    }

    template <class T> T& One(const Game::Level& level)
    {
        std::vector<T*> found = All<T>(level);
        EXPECT_EQ(1u, found.size());
        return *found.front();
    }

    // The press a player makes on the object: the pointer rests on it (it must be lit to be
    // hovered), and the press orders its job.
    void Order(Game::Level& level, Game::MapObject& object)
    {
        ClickCentre(object);
        EXPECT_EQ(&object, level.hoveredObject.Get());
        EXPECT_EQ(0.0f, object.WorkTimer) << "the press ordered nothing";
    }

    // A druid's cast on the spider: it fades out and leaves its cells free.
    void DriveOff(Game::Level& level, Game::SuperSpider& spider)
    {
        Order(level, spider);
        ASSERT_TRUE(RunUntil([&] { return !spider.present; }, 300));
        EXPECT_FALSE(spider.appearing);
        EXPECT_FALSE(Blocked(level, Foot(spider)));
    }

    // Whether a worker of the village stands free for an order.
    static bool FreeWorker(Game::Level& level)
    {
        for (Game::Worker* worker : All<Game::Worker>(level))
            if (!worker->busy)
                return true;
        return false;
    }

    int32_t liveAtStart = 0;
};

TEST_F(SnowLevelQuestRunTest, TheDruidAndTheWorkersMeetEveryQuestAndWinTheLevel)
{
    liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(32);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    // Every quest object stands on its picture.
    const Game::MapObject* placed[] = {
        &One<Game::SuperSpiderNest>(*level),   &One<Game::Boiler>(*level), &One<Game::Fragment>(*level),
        &One<Game::Godsend>(*level),           &One<Game::Cole>(*level),   &One<Game::Goaf>(*level),
        &One<Game::RepairableBuilding>(*level)};
    for (const Game::MapObject* object : placed)
        EXPECT_TRUE(object->width > 0.0f && object->height > 0.0f) << typeid(*object).name();
    for (const Handle<Game::Animation>& stage : One<Game::Cole>(*level).stageImages)
        EXPECT_NE(nullptr, stage->resource.Get());

    // The first totem: the druid's cast opens the secret road and reveals what lies in its range.
    Game::Totem *first = nullptr, *second = nullptr;
    for (Game::Totem* totem : All<Game::Totem>(*level))
        (totem->Order() == 0 ? first : second) = totem;
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(first->wisps->lit);
    EXPECT_FALSE(second->wisps->lit);
    auto* map = dynamic_cast<Game::LevelMap*>(level->levelMap.Get());
    ASSERT_NE(nullptr, map);
    Game::HiddenPath& road = One<Game::HiddenPath>(*level);
    Game::HiddenEntrance& entrance = One<Game::HiddenEntrance>(*level);
    Game::TreasureChest& chest = One<Game::TreasureChest>(*level);
    EXPECT_FALSE(chest.visible);
    EXPECT_FALSE(One<Game::CaveDoor>(*level).opening);
    for (const char* name : {"tag_0", "tag_1", "tag_2"})
    {
        ASSERT_NE(nullptr, map->FindSpline(PoolString(name)).Get()) << name;
        EXPECT_EQ(0, map->FindSpline(PoolString(name))->enabled) << name;
    }
    EXPECT_FALSE(road.shown);
    // The river's far bank lies beyond the walk map's reach.
    const Game::IntPoint nearBank{850, 300}, farBank{990, 300};
    EXPECT_FALSE(map->Reaches(nearBank, farBank, -1));
    Order(*level, *first);
    // Meanwhile a worker gathers the healing herb: the cauldron opens.
    Game::Boiler& boiler = One<Game::Boiler>(*level);
    EXPECT_FALSE(boiler.NormalSelectable);
    Order(*level, One<Game::Fragment>(*level));
    ASSERT_TRUE(RunUntil([&] { return Goal(55).GetProgress() == 1; }, 300));
    // The road's walk links are open: the ford leads over the river.
    for (const char* name : {"tag_0", "tag_1", "tag_2"})
        EXPECT_EQ(1, map->FindSpline(PoolString(name))->enabled) << name;
    EXPECT_TRUE(map->Reaches(nearBank, farBank, -1));
    EXPECT_FALSE(first->NormalSelectable);
    // The road and the chest fade in, the snow over the entrance fades away and the cave door in
    // range opens.
    ASSERT_TRUE(RunUntil([&] { return road.fade == 1.0f && entrance.fade == 0.0f; }, 300))
        << road.fade << " " << entrance.fade;
    EXPECT_TRUE(road.shown);
    EXPECT_TRUE(chest.visible);
    EXPECT_TRUE(One<Game::CaveDoor>(*level).opening);
    // The wisps moved on to the second totem with the cast; the first totem glows now.
    EXPECT_FALSE(first->wisps->lit);
    EXPECT_TRUE(second->wisps->lit);
    ASSERT_TRUE(RunUntil([&] { return first->glow > 0.5f; }, 100));
    ASSERT_TRUE(RunUntil([&] { return Goal(96).IsComplete(); }, 400));
    ASSERT_TRUE(RunUntil([&] { return boiler.NormalSelectable && !druid.busy; }, 100));

    // The druid cooks; he is hidden while he stirs and the goal counts once he is done.
    Order(*level, boiler);
    ASSERT_TRUE(RunUntil([&] { return boiler.stirFade == 1.0f; }, 300));
    EXPECT_FALSE(druid.outside);
    // Meanwhile the barrel pays its goods and stops blocking.
    Game::Godsend& barrel = One<Game::Godsend>(*level);
    const FloatPoint barrelFoot = Foot(barrel);
    EXPECT_TRUE(Blocked(*level, barrelFoot));
    const int32_t food = level->AvailableAmount(Game::Level::FoodCounter);
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
    Order(*level, barrel);
    ASSERT_TRUE(RunUntil([&] { return Goal(98).GetProgress() == 1; }, 300));
    EXPECT_EQ(0.0f, boiler.stirFade);
    EXPECT_TRUE(druid.outside);
    ASSERT_TRUE(RunUntil([&] { return Goal(98).IsComplete(); }, 100));
    Frame();
    EXPECT_FALSE(boiler.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return barrel.fade == 0.0f && barrel.WorkTimer < 0.0f; }, 400));
    EXPECT_FALSE(Blocked(*level, barrelFoot));
    ASSERT_TRUE(RunUntil([&] { return level->AvailableAmount(Game::Level::FoodCounter) >= food + 10; }, 200));
    EXPECT_GE(level->AvailableAmount(Game::Level::WoodCounter), wood + 10);

    // The druid digs the cole plot; it ripens while the workers clear the snowdrift, which frees its
    // cells and counts for its goal.
    Game::Cole& cole = One<Game::Cole>(*level);
    ASSERT_EQ(Game::Cole::kPlace, cole.stage);
    ASSERT_TRUE(RunUntil([&] { return !druid.busy; }, 300));
    Order(*level, cole);
    Game::Goaf& drift = One<Game::Goaf>(*level);
    const FloatPoint driftFoot = Foot(drift);
    EXPECT_TRUE(Blocked(*level, driftFoot));
    ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
    Order(*level, drift);
    ASSERT_TRUE(RunUntil([&] { return cole.stage == Game::Cole::kSprout; }, 300));
    // The sprout takes no orders and ripens on its own within twice the row's two seconds.
    EXPECT_FALSE(cole.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return cole.stage == Game::Cole::kRipe; }, 40));
    ASSERT_TRUE(RunUntil([&] { return Goal(117).GetProgress() == 1; }, 400));
    EXPECT_EQ(0.0f, drift.snow);
    EXPECT_FALSE(Blocked(*level, driftFoot));
    ASSERT_TRUE(RunUntil([&] { return cole.NormalSelectable && FreeWorker(*level); }, 300));
    const int32_t silver = level->AvailableAmount(Game::Level::SilverCounter);
    Order(*level, cole);
    ASSERT_TRUE(RunUntil([&] { return Goal(69).GetProgress() == 1; }, 300));
    EXPECT_EQ(Game::Cole::kPlace, cole.stage);
    EXPECT_TRUE(cole.NormalSelectable);
    // The silver token springs from the plot; a press on it, once it rests, pays the row's silver.
    std::vector<Game::TreasureSilver*> tokens = All<Game::TreasureSilver>(*level);
    ASSERT_EQ(1u, tokens.size());
    Game::TreasureSilver& token = *tokens.front();
    EXPECT_EQ(5, token.amount);
    ASSERT_TRUE(RunUntil([&] { return token.bounces == 2; }, 100));
    EXPECT_EQ(silver, level->AvailableAmount(Game::Level::SilverCounter));
    ClickCentre(token);
    ASSERT_TRUE(
        RunUntil([&] { return level->AvailableAmount(Game::Level::SilverCounter) == silver + 5; }, 100));

    // The statue takes two repairs; the second finishes it and counts.
    Game::RepairableBuilding& statue = One<Game::RepairableBuilding>(*level);
    ASSERT_EQ(3, statue.stages.Count());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(nullptr, statue.StageImage(i)->resource.Get()) << i;
    ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
    const int32_t stone = level->AvailableAmount(Game::Level::StoneCounter);
    Order(*level, statue);
    ASSERT_TRUE(RunUntil([&] { return statue.stage == 1 && statue.WorkTimer < 0.0f; }, 400));
    EXPECT_EQ(stone - 5, level->AvailableAmount(Game::Level::StoneCounter));
    EXPECT_EQ(0, Goal(138).GetProgress());
    ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
    Order(*level, statue);
    ASSERT_TRUE(RunUntil([&] { return statue.stage == 2; }, 400));
    EXPECT_EQ(1, Goal(138).GetProgress());
    EXPECT_FALSE(statue.NormalSelectable);

    // The spiders: the druid's cast fades one out and frees its cells, and the nest brings it back
    // only while the shop is open over the free place.
    std::vector<Game::SuperSpider*> spiders = All<Game::SuperSpider>(*level);
    ASSERT_EQ(2u, spiders.size());
    Game::SuperSpiderNest& nest = One<Game::SuperSpiderNest>(*level);
    Game::SuperSpider& spider = *spiders.front();
    EXPECT_GT(spider.width, 0.0f);
    const FloatPoint foot = Foot(spider);
    EXPECT_TRUE(Blocked(*level, foot));
    // The pointer resting on the other spider makes it rear up once, at the end of its idle cycle.
    Game::SuperSpider& other = *spiders.back();
    const FloatPoint otherAt = OnScreen(other);
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(int(otherAt.x), int(otherAt.y)));
    ASSERT_TRUE(RunUntil([&] { return other.reacted; }, 30));
    EXPECT_EQ(other.action.Get(), other.current.Get());
    ASSERT_TRUE(RunUntil([&] { return other.current.Get() == other.idle.Get(); }, 30));
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(other.idle.Get(), other.current.Get()) << "once for one hover";
    EXPECT_TRUE(Blocked(*level, Foot(nest)));
    Game::BuildPlace* freePlace = nullptr;
    for (Game::BuildPlace* place : All<Game::BuildPlace>(*level))
        if (place->free)
            freePlace = place;
    ASSERT_NE(nullptr, freePlace);
    auto* shop =
        dynamic_cast<Game::ShopDialog*>(dynamic_cast<Game::GUI*>(level->panel.Get())->shopDialog.Get());
    ASSERT_NE(nullptr, shop);
    ASSERT_FALSE(shop->isOpen);
    ASSERT_TRUE(RunUntil([&] { return !druid.busy; }, 300));
    DriveOff(*level, spider);
    EXPECT_TRUE(spiders.back()->present);
    // While the shop stays shut the nest keeps trying, and the spider stays away.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FALSE(spider.present);
    EXPECT_FALSE(Blocked(*level, foot));
    ClickCentre(*freePlace);
    ASSERT_TRUE(RunUntil([&] { return shop->isOpen; }, 20));
    ASSERT_TRUE(RunUntil([&] { return spider.appearing; }, 40));
    EXPECT_TRUE(Blocked(*level, foot));
    ASSERT_TRUE(RunUntil([&] { return spider.present; }, 60));
    EXPECT_FALSE(spider.appearing);
    // A press on the open ground shuts the shop.
    PressAt({350.0f, 720.0f});
    ASSERT_TRUE(RunUntil([&] { return !shop->isOpen; }, 20));

    // The workers tear the nest down; it counts for its goal and frees its cells.
    EXPECT_EQ(0, Goal(72).GetProgress());
    ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
    Order(*level, nest);
    ASSERT_TRUE(RunUntil([&] { return Goal(72).GetProgress() == 1; }, 400));
    EXPECT_EQ(0.0f, nest.presence);
    EXPECT_FALSE(Blocked(*level, Foot(nest)));
    // With the nest gone a spider driven off stays away, shop open or not.
    ASSERT_TRUE(RunUntil([&] { return spider.NormalSelectable && !druid.busy; }, 300));
    DriveOff(*level, spider);
    ClickCentre(*freePlace);
    ASSERT_TRUE(RunUntil([&] { return shop->isOpen; }, 20));
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FALSE(spider.present);
    EXPECT_FALSE(spider.appearing);
    EXPECT_FALSE(Blocked(*level, foot));
    PressAt({350.0f, 720.0f});
    ASSERT_TRUE(RunUntil([&] { return !shop->isOpen; }, 20));

    // The snowman, built by the workers in three orders, is the last goal: the level is won.
    Game::SnowMan& snowman = One<Game::SnowMan>(*level);
    for (int32_t stage = 1; stage <= 3; ++stage)
    {
        ASSERT_TRUE(RunUntil([&] { return FreeWorker(*level); }, 300));
        Order(*level, snowman);
        ASSERT_TRUE(RunUntil([&] { return snowman.stage == stage; }, 400)) << stage;
    }
    EXPECT_EQ(1, Goal(71).GetProgress());
    for (int32_t type : {0, 55, 69, 71, 72, 96, 98, 117, 138})
        EXPECT_TRUE(Goal(type).IsReached()) << type;
    ASSERT_TRUE(RunUntil([&] { return !All<Game::LevelCompletedDialog>(*level).empty(); }, 400));
    EndTheRun(liveAtStart);
}
} // namespace
