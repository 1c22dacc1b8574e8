// Level 4 of the sample tree, the landmarks, played the way a player plays it: each object comes up
// with its pictures, rows and goals and the level runs a few hundred frames drawing them; a press
// on the fallen tree has the worker chop it, a press on the big bridge has it built stage by stage,
// and the counters, the goals and the walk map follow; and the whole level is won by presses alone,
// from the chapter map to its result dialog.
#include "GameRunFixture.h"

#include "game/ambience/AdditionObves.h"
#include "game/buildings/FieldObj.h"
#include "game/gui/Label.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/quests/Fragment.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/hud/ValueObject.h"
#include "game/level/PassGrid.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/screens/Map.h"
#include "game/screens/MapPoint.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/Control.h"
#include "game/hud/GUI.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/app/TypedCodes.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/LevelStats.h"
#include "game/screens/Player.h"
#include "game/units/ActiveShip.h"
#include "game/units/Worker.h"
#include "testkit/DrawnPicture.h"
#include "testkit/PressesWhereDrawn.h"
#include "tools/sampledata/SampleLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class LandmarkLevelRunTest : public GameRunTest
{
protected:
    template <class T> int Count(const Game::Level& level)
    {
        int n = 0;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            n += dynamic_cast<T*>(level.objects.ItemAt(i).Get()) != nullptr;
        return n;
    }
    template <class T> T* First(const Game::Level& level)
    {
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* found = dynamic_cast<T*>(level.objects.ItemAt(i).Get()))
                return found;
        return nullptr;
    }

    int FreeWorkers(Game::Level& level)
    {
        return int(level.Counter(Game::Level::PeopleCounter).total.target) -
               level.AvailableAmount(Game::Level::PeopleCounter);
    }

    // Whether the walk map's cell under the point is held by an obstacle.
    static bool Blocked(Game::Level& level, float x, float y)
    {
        auto* map = dynamic_cast<Game::LevelMap*>(level.levelMap.Get());
        const PassGrid& grid = *map->Grid();
        const int32_t column = int32_t(x / grid.cellWidth), row = int32_t(y / grid.cellHeight);
        return (map->cellFlags.At(row * grid.columns + column) & 1) != 0;
    }

    // Whether the picture was found in the tree: a name the tree lacks gives no resource.
    static bool Found(const Handle<>& picture)
    {
        auto* image = dynamic_cast<Game::Animation*>(picture.Get());
        return image != nullptr && image->resource.Get() != nullptr;
    }
    static void ExpectStagesFound(const Game::PartialStructure& o, int32_t count)
    {
        ASSERT_EQ(count, o.stages.Count()) << typeid(o).name();
        for (int32_t k = 0; k < count; ++k)
            EXPECT_TRUE(Found(o.stages.At(k))) << typeid(o).name() << " " << k;
    }

    // Each landmark is on the level with its pictures and its balance row.
    void ExpectTheLandmarks(Game::Level& level)
    {
        EXPECT_EQ(sampledata::kLandmarkLevel, level.levelNumber);
        for (int n :
             {Count<Game::TreeObstacle>(level), Count<Game::Lian>(level), Count<Game::Big_Bridge>(level),
                      Count<Game::StatueWhole>(level), Count<Game::Iceberg>(level), Count<Game::ActiveShip>(level),
                      Count<Game::TrubesObstacles>(level), Count<Game::FieldObj>(level), Count<Game::TreeOUT>(level),
                      Count<Game::Ship>(level)})
        {
            EXPECT_EQ(1, n);
        }
        // Two floes and the ship's repair spot.
        EXPECT_EQ(3, Count<Game::IceFloe>(level));
        const Game::MapObject* withRows[] = {First<Game::TreeObstacle>(level), First<Game::Lian>(level),
                                             First<Game::Big_Bridge>(level),   First<Game::StatueWhole>(level),
                                             First<Game::Iceberg>(level),      First<Game::TrubesObstacles>(level),
                                             First<Game::FieldObj>(level),     First<Game::Ship>(level)};
        for (const Game::MapObject* o : withRows)
        {
            ASSERT_NE(nullptr, o);
            EXPECT_GT(o->width, 0.0f) << typeid(*o).name();
            EXPECT_NE(nullptr, o->Info) << typeid(*o).name();
        }
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* floe = dynamic_cast<Game::IceFloe*>(level.objects.ItemAt(i).Get()))
            {
                EXPECT_NE(nullptr, floe->Info);
            }
        // Every picture of every stage and look was in the tree.
        EXPECT_TRUE(Found(First<Game::TreeObstacle>(level)->treeImage));
        EXPECT_TRUE(Found(First<Game::Lian>(level)->tornImage));
        EXPECT_TRUE(Found(First<Game::Lian>(level)->wholeImage));
        ExpectStagesFound(*First<Game::Big_Bridge>(level), 4);
        ExpectStagesFound(*First<Game::StatueWhole>(level), 4);
        ExpectStagesFound(*First<Game::Iceberg>(level), 3);
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* floe = dynamic_cast<Game::IceFloe*>(level.objects.ItemAt(i).Get()); floe != nullptr && floe->stages.Count() > 0)
            {
                ExpectStagesFound(*floe, 3);
            }
        EXPECT_TRUE(Found(First<Game::TrubesObstacles>(level)->wholeImage));
        EXPECT_TRUE(Found(First<Game::TrubesObstacles>(level)->brokenImage));
        EXPECT_TRUE(First<Game::TrubesObstacles>(level)->broken);
        EXPECT_TRUE(Found(First<Game::FieldObj>(level)->patchesImage));
        EXPECT_TRUE(Found(First<Game::FieldObj>(level)->fieldImage));
        EXPECT_TRUE(Found(First<Game::ActiveShip>(level)->stageImage));
        EXPECT_TRUE(Found(First<Game::ActiveShip>(level)->breakImage));
        const Game::Ship& ship = *First<Game::Ship>(level);
        ASSERT_EQ(9, ship.stageImages.Count());
        for (int32_t k = 0; k < ship.stageImages.Count(); ++k)
            EXPECT_TRUE(Found(ship.stageImages.At(k))) << k;
        // The big bridge and the pipe found their goals on the panel.
        EXPECT_NE(nullptr, First<Game::Big_Bridge>(level)->goalLink.Get());
        EXPECT_NE(nullptr, First<Game::TrubesObstacles>(level)->goalLink.Get());
    }

    // The map's start button leads through the level's briefing into the level.
    void StartTheSelectedLevel(int number)
    {
        auto* map = dynamic_cast<Game::Map*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, map);
        ASSERT_EQ(number, map->selectedLevel);
        PressAt(OnScreen(*map->startButton.Get()));
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 400));
        auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
        EXPECT_EQ(number, briefing->level);
        ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
        // The goal list ends on the paper, above the bar.
        int32_t labels = 0;
        for (int32_t i = 0; i < briefing->objects.Count(); ++i)
            if (auto* label = dynamic_cast<Game::Label*>(briefing->objects.ItemAt(i).Get()))
            {
                ++labels;
                EXPECT_LE(label->y + label->height, briefing->bar->y) << i;
            }
        EXPECT_GE(labels, 10);
        Click(512, 400);
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        ASSERT_EQ(number, static_cast<Game::Level*>(gGame->currentScreen.Get())->levelNumber);
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 60));
    }

    // A new player reaches level 4 the way the README tells: in level 1 the typed code opens every
    // level, the pause menu leads back to the map, and a press on point 4 then its start button
    // lead through the briefing into the level.
    void PlayFromTheMenuToLevelFour()
    {
        NameTheFirstPlayer();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        PressAt(OnScreen(*menu->playButton.Get()));
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        // Level 1 opens with its comic before the briefing.
        auto* map = static_cast<Game::Map*>(gGame->currentScreen.Get());
        ASSERT_EQ(1, map->selectedLevel);
        PressAt(OnScreen(*map->startButton.Get()));
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 600));
        auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
        ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
        Click(512, 400);
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 60));

        for (char c : std::string(kCodeUnlockLevels))
            HandleGameMessage(appMsgChar, int32_t(c), 0);
        Frame();
        EXPECT_EQ(3, gGame->currentPlayer->GetLevelStats(4)->Rating);

        // Escape, the pause menu's map button, Enter to confirm.
        auto* level = static_cast<Game::Level*>(gGame->currentScreen.Get());
        // Level 1's clock runs once its tip's bush is pressed; Escape belongs to the level after its
        // first seconds.
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
        ASSERT_NE(nullptr, tutorial);
        ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 60));
        ClickCentre(*dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()));
        ASSERT_TRUE(RunUntil([] { return !gGame->levelStart; }, 200));
        Key(27);
        auto* pause = dynamic_cast<Game::PauseMenu*>(dynamic_cast<Game::GUI*>(level->panel.Get())->pauseMenu.Get());
        ASSERT_NE(nullptr, pause);
        ASSERT_TRUE(RunUntil([&] { return pause->openValue >= 1.0f; }, 60));
        PressAt(OnScreen(*pause->mapButton.Get()));
        for (int i = 0; i < 10; ++i)
            Frame();
        Key(13);
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 300));
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        map = static_cast<Game::Map*>(gGame->currentScreen.Get());
        Game::MapPoint* four = nullptr;
        for (int32_t i = 0; i < map->points.Count(); ++i)
            if (auto* point = dynamic_cast<Game::MapPoint*>(map->points.ItemAt(i).Get()); point != nullptr && point->level == 4)
                four = point;
        ASSERT_NE(nullptr, four);
        EXPECT_TRUE(four->open);
        PressAt(OnScreen(*four));
        Frame();
        StartTheSelectedLevel(sampledata::kLandmarkLevel);
    }
};

TEST_F(LandmarkLevelRunTest, LevelFourLoadsEveryLandmarkAndRunsWithoutAMissingFile)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    gGame->CreateScreen(100 + sampledata::kLandmarkLevel);
    auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    ASSERT_NE(nullptr, level);
    ExpectTheLandmarks(*level);
    // A few hundred frames: every object updated and drawn.
    for (int i = 0; i < 200; ++i)
        Frame();
    // The slipway ship found its two paths in the level's splines; the tribes' tree its pipe.
    const Game::Ship& ship = *First<Game::Ship>(*level);
    EXPECT_NE(nullptr, ship.launchPath.Get());
    EXPECT_NE(nullptr, ship.sailPath.Get());
    EXPECT_EQ(1, First<Game::TreeOUT>(*level)->linkedObstacles.Count());
    EndTheRun(liveAtStart);
}

TEST_F(LandmarkLevelRunTest, OnLevelFourAWorkerChopsTheFallenTreeAndBuildsTheBigBridgeStageByStage)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    PlayFromTheMenuToLevelFour();
    if (HasFatalFailure())
        return;
    auto* level = static_cast<Game::Level*>(gGame->currentScreen.Get());
    ExpectTheLandmarks(*level);
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
    for (int i = 0; i < 6; ++i)
        Frame();
    auto* worker = First<Game::Worker>(*level);
    ASSERT_NE(nullptr, worker);
    EXPECT_EQ(1, FreeWorkers(*level));

    // The tree stands across the road: its cells are held until it is felled, and a press sends the
    // worker, whose blows fell it; the chopped tree pays its wood.
    Game::TreeObstacle& tree = *First<Game::TreeObstacle>(*level);
    const float trunkX = tree.x + 5.0f, trunkY = tree.y + 115.0f;
    EXPECT_TRUE(Blocked(*level, trunkX, trunkY));
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(tree);
    Frame();
    EXPECT_TRUE(worker->busy);
    EXPECT_EQ(0, FreeWorkers(*level));
    ASSERT_TRUE(RunUntil([&] { return tree.fall > 0.0f; }, 800));
    ASSERT_TRUE(RunUntil([&] { return tree.chop == 1.0f; }, 800));
    EXPECT_FALSE(tree.blocking);
    EXPECT_FALSE(Blocked(*level, trunkX, trunkY));
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 800));
    EXPECT_GE(level->AvailableAmount(Game::Level::WoodCounter), wood + 5);

    // The bridge's first stage costs its row's wood; built, the barrier on the bank is gone.
    Game::Big_Bridge& bridge = *First<Game::Big_Bridge>(*level);
    auto* goal = dynamic_cast<Game::GoalItem*>(bridge.goalLink.Get());
    ASSERT_NE(nullptr, goal);
    EXPECT_EQ(0, goal->GetProgress());
    const float bankX = bridge.x + 1.0f, bankY = bridge.y + 50.0f;
    EXPECT_TRUE(Blocked(*level, bankX, bankY));
    const int32_t woodBefore = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(bridge);
    Frame();
    EXPECT_TRUE(worker->busy);
    EXPECT_LE(level->AvailableAmount(Game::Level::WoodCounter), woodBefore - 5 + 1);
    ASSERT_TRUE(RunUntil([&] { return bridge.stage == 1; }, 1200));
    EXPECT_FALSE(Blocked(*level, bankX, bankY));
    EXPECT_EQ(bridge.Info, gGame->objects.FindRow("big_bridge_2"));
    EXPECT_EQ(0, goal->GetProgress());

    // The two further stages; the last one counts for the goal and leaves nothing to press.
    for (int32_t stage = 2; stage <= 3; ++stage)
    {
        ASSERT_TRUE(RunUntil([&] { return !worker->busy && bridge.NormalSelectable; }, 800)) << stage;
        const int32_t stone = level->AvailableAmount(Game::Level::StoneCounter);
        ClickCentre(bridge);
        Frame();
        EXPECT_TRUE(worker->busy) << stage;
        EXPECT_EQ(stone - 5, level->AvailableAmount(Game::Level::StoneCounter)) << stage;
        ASSERT_TRUE(RunUntil([&] { return bridge.stage == stage; }, 1200)) << stage;
    }
    EXPECT_EQ(1, goal->GetProgress());
    EXPECT_FALSE(bridge.NormalSelectable);
    EXPECT_EQ(nullptr, bridge.goalLink.Get());
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 800));
    EndTheRun(liveAtStart);
}

// The run that wins the level: every set piece a goal names is pressed, the floes and the ice
// ship's repair spot too, until the result dialog opens.
class LandmarkLevelWinTest : public LandmarkLevelRunTest
{
protected:
    // The run is drawn on a recording device, which the game takes for its own when it opens its
    // window: where a set piece is pressed is read from its drawing.
    void SetUp() override
    {
        LandmarkLevelRunTest::SetUp();
        grSetDevice(&device);
    }

    void TearDown() override
    {
        LandmarkLevelRunTest::TearDown();
        grSetDevice(nullptr);
    }

    host::RecordingDevice device;
};

TEST_F(LandmarkLevelWinTest, LevelFourIsWonFromTheChapterMapByPressingEverySetPieceItsGoalsName)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kLandmarkLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::Worker>(*level).size());
    ASSERT_EQ(1u, All<Game::Druid>(*level).size());
    Game::Worker& worker = *All<Game::Worker>(*level).front();
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    for (int32_t type : {83, 84, 128, 129, 130, 131, 134, 135, 136, 137, 139, 70})
        EXPECT_GT(Goal(type).GetTarget(), 0) << type;

    // The floes, each in two jobs. The ice ship then runs aground at its repair spot: the spot's goal
    // joins the goals strip and the spot takes a press.
    std::vector<Game::IceFloe*> floes;
    Game::IceFloe* spot = nullptr;
    for (Game::IceFloe* floe : All<Game::IceFloe>(*level))
        if (floe->stages.Count() > 0)
            floes.push_back(floe);
        else
            spot = floe;
    ASSERT_EQ(2u, floes.size());
    ASSERT_NE(nullptr, spot);
    EXPECT_TRUE(Goal(136).noSlot);
    Game::ActiveShip& iceShip = *First<Game::ActiveShip>(*level);
    for (Game::IceFloe* floe : floes)
    {
        // The ship sails to the floe and waits beside it: the whole floe stays in sight, and each
        // press is made on the middle of what shows of it.
        const Game::WorkPoint& berth = floe->editorRecord->workerPoints.At(0);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return iceShip.currentFloe.Get() == floe &&
                       std::fabs(iceShip.x + iceShip.width * 0.5f - (floe->x + float(berth.x))) < 1.0f &&
                       std::fabs(iceShip.y + iceShip.height * 0.5f - (floe->y + float(berth.y))) < 1.0f;
            },
            1500));
        const testkit::DrawnWorld world = testkit::DrawWorld(*level, device);
        const size_t at = world.IndexOf(*floe);
        ASSERT_LT(at, world.objects.size());
        EXPECT_LT(world.IndexOf(*floe), world.IndexOf(iceShip));
        EXPECT_EQ(1.0f, world.pictures[at].ShareWhere([&](FloatPoint p) { return world.CoveringAt(at, p) == nullptr; }));
        for (int32_t stage = 1; stage <= 2; ++stage)
            Order(*level, worker, *floe, [&] { return floe->stage == stage; });
    }
    EXPECT_EQ(2, Goal(137).GetProgress());
    // Aground, the ship breaks in the dust that rises from it.
    Game::ParticlesObject& dust = *iceShip.dust.Get();
    ASSERT_TRUE(RunUntil([&] { return dust.started; }, 1500));
    for (int i = 0; i < 6; ++i)
        Frame();
    const testkit::DrawnPicture breaking = testkit::DrawnPictureOf(*level, iceShip, device);
    const testkit::DrawnPicture dustDrawn = testkit::DrawnPictureOf(*level, dust, device);
    ASSERT_FALSE(dustDrawn.Empty());
    EXPECT_TRUE(breaking.Covers(dustDrawn.Centre()));
    ASSERT_TRUE(RunUntil([&] { return spot->NormalSelectable; }, 1500));
    EXPECT_FALSE(Goal(136).noSlot);
    ASSERT_TRUE(RunUntil([&] { return All<Game::NPCDialogVarnoke>(*level).empty(); }, 400));
    // The wreck answers the pointer all over its picture, and a press on the picture's middle sends
    // the worker to mend it.
    ASSERT_TRUE(RunUntil([&] { return !worker.busy && !level->inputRestricted; }, 1500));
    const testkit::DrawnPicture wreck = testkit::DrawnPictureOf(*level, iceShip, device);
    ASSERT_FALSE(wreck.Empty());
    for (Game::GameObject* hovered : HoveredOver(*level, wreck.Bounds()))
        EXPECT_EQ(&iceShip, hovered);
    PressAt(wreck.Centre());
    Frame();
    EXPECT_TRUE(worker.busy);
    // He mends it from the bank beside it: while he works, he stands neither over the wreck's middle
    // nor inside it.
    ASSERT_TRUE(RunUntil([&] { return spot->WorkTimer > 0.0f; }, 1500));
    EXPECT_FALSE(testkit::DrawnBodyOf(*level, worker, device).Covers(wreck.Centre()));
    ASSERT_TRUE(RunUntil([&] { return Goal(136).GetProgress() == 1; }, 1500));

    // The fragment, then the statue: three stages by the worker, the last by the druid's cast.
    Game::Fragment& fragment = *All<Game::Fragment>(*level).front();
    Order(*level, worker, fragment, [&] { return Goal(83).IsComplete(); });
    Game::StatueWhole& statue = *First<Game::StatueWhole>(*level);
    for (int32_t stage = 1; stage <= 3; ++stage)
        Order(*level, worker, statue, [&] { return statue.stage == stage; });
    Order(*level, druid, statue, [&] { return statue.stage == 4; });
    EXPECT_EQ(1, Goal(84).GetProgress());
    // Its black likeness fades in right over it.
    auto* black = dynamic_cast<Game::AdditionObves*>(statue.overlay.Get());
    ASSERT_NE(nullptr, black);
    ASSERT_TRUE(RunUntil([&] { return black->alpha >= 1.0f; }, 60));
    const FloatRect likeness = testkit::DrawnPictureOf(*level, *black, device).Bounds();
    EXPECT_NEAR(statue.x + level->camera->x.Value(), likeness.x, 1.0f);
    EXPECT_NEAR(statue.y + level->camera->y.Value(), likeness.y, 1.0f);
    EXPECT_NEAR(statue.width, likeness.width, 1.0f);
    EXPECT_NEAR(statue.height, likeness.height, 1.0f);

    // The talk opens the tribes' pipe and field: the pipe mended, the field worked.
    Game::TrubesObstacles& pipe = *First<Game::TrubesObstacles>(*level);
    Game::FieldObj& field = *First<Game::FieldObj>(*level);
    EXPECT_FALSE(pipe.NormalSelectable);
    EXPECT_FALSE(field.NormalSelectable);
    Game::StaticNPC& tribesman = *All<Game::StaticNPC>(*level).front();
    Order(*level, worker, tribesman, [&] { return Goal(139).IsComplete(); });
    Order(*level, worker, pipe, [&] { return Goal(130).GetProgress() == 1; });
    EXPECT_FALSE(pipe.broken);
    EXPECT_EQ(1, Goal(131).GetProgress());
    Order(*level, worker, field, [&] { return worker.busy; });

    // The big bridge.
    Game::Big_Bridge& bridge = *First<Game::Big_Bridge>(*level);
    for (int32_t stage = 1; stage <= 3; ++stage)
        Order(*level, worker, bridge, [&] { return bridge.stage == stage; });
    EXPECT_EQ(1, Goal(134).GetProgress());

    // The ship: its hull in three jobs, the slide, three loads, and the crew, whose voyage holds the
    // level's input until the ship has sailed off and its goal counts; the house, left for after the
    // voyage, then takes its press.
    Game::Ship& ship = *First<Game::Ship>(*level);
    for (int32_t stage = 1; stage <= 3; ++stage)
        Order(*level, worker, ship, [&] { return ship.stage == stage; });
    ASSERT_TRUE(RunUntil([&] { return ship.stage == 4; }, 600));
    for (int32_t stage = 5; stage <= 7; ++stage)
        Order(*level, worker, ship, [&] { return ship.stage == stage; });
    EXPECT_EQ(3, Goal(129).GetProgress());
    Order(*level, worker, ship, [&] { return ship.stage == 8; });
    EXPECT_TRUE(level->inputRestricted);
    ASSERT_TRUE(RunUntil([&] { return Goal(128).GetProgress() == 1; }, 1500));
    EXPECT_FALSE(level->inputRestricted);
    Game::RepairableBuilding& house = *All<Game::RepairableBuilding>(*level).front();
    Order(*level, worker, house, [&] { return Goal(135).GetProgress() == 1; });

    ASSERT_TRUE(RunUntil([&] { return ResultDialog(*level) != nullptr; }, 1500));
    EndTheRun(liveAtStart);
}
} // namespace
