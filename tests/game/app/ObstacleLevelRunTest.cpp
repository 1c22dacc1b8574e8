// The sample's level 3 reached and played the way a player does: from the chapter map after level 2
// is won, its road obstacles, bridges and fire places load with their pictures, rows and goals, and
// presses at screen points have the worker clear stones, mend the river bridge (whose lanterns then
// shine into a night layer over the level), light a fire, tear a web, build the pontoon, mend the
// pillar and the house and build the dam, which wins the level.
#include "GameRunFixture.h"

#include <algorithm>

#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/Animation.h"
#include "game/level/LevelMap.h"
#include "game/level/PathObject.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/RenderQueue.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DambWater.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/RopeBridge.h"
#include "game/presentation/ParticlesObject.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/StonePillar.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/quests/TreasureChest.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/screens/PlayerStats.h"
#include "game/gui/Button.h"
#include "game/gui/Label.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/units/Worker.h"
#include "engine/render/Graphics.h"
#include "host/RecordingDevice.h"
#include "testkit/DrawnLook.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class ObstacleLevelRunTest : public GameRunTest
{
protected:
    // Whether the animation handle holds a picture of the tree (a missing name gives a blank one).
    static bool Found(const Handle<>& image)
    {
        auto* animation = dynamic_cast<Game::Animation*>(image.Get());
        return animation != nullptr && animation->resource.Get() != nullptr;
    }

    void TearDown() override
    {
        GameRunTest::TearDown();
        grSetDevice(nullptr);
    }

    // Quads of the wooden bridges' lantern light (its colour as the game read it from the metadata)
    // that a night layer over the level draws: the pass of a night level, which draws every
    // object's light into the dark.
    int LanternQuads()
    {
        const auto& lights = MetadataNative::gMetadata.Objects.Bridges.Bridge_0.LightSources;
        if (lights.Count() == 0 || gRenderQueue == nullptr)
            return -1;
        const MetadataNative::MetaColor& c = lights.ItemAt(0)->Color;
        const uint32_t argb = 0xFF000000u | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | uint32_t(c.B);
        Handle<Game::ShadowMap> night = CreateShadowMap(0, 1.0f);
        EXPECT_TRUE(grBeginScene());
        device.ClearLog();
        night->RenderToTarget(*gRenderQueue);
        gRenderQueue->Flush();
        grCloseScene();
        int quads = 0;
        for (const host::RecordedDraw& draw : device.draws)
            for (size_t v = 0; v < draw.vertices.size(); v += 6)
                quads += draw.vertices[v].diffuse == argb;
        device.ClearLog();
        return quads;
    }

    // A device that keeps what the game draws on it, for the tests that look at the drawing; the
    // game takes it when it opens its window.
    host::RecordingDevice device;

    // Lines of the run's log that name something the data lacks.
    std::vector<std::string> MissingLines()
    {
        return testkit::DataFaults(DebugLog(), sampledata::FilesLeftOutOnPurpose());
    }
};

TEST_F(ObstacleLevelRunTest, LevelThreeLoadsEveryObstacleWithItsPicturesRowsAndGoalsAndRuns)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    // Every goal of the obstacle and structure levels is listed on its briefing's paper above the
    // bar that asks for a key.
    for (const auto& [number, goals] : {std::pair{3, 8}, std::pair{22, 1}, std::pair{34, 3}})
    {
        SCOPED_TRACE(number);
        gGame->CreateScreen(number);
        auto* briefing = dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, briefing);
        EXPECT_EQ(goals, briefing->tokenPositions.Count());
        for (int32_t i = 0; i < briefing->objects.Count(); ++i)
            if (auto* label = dynamic_cast<Game::Label*>(briefing->ObjectAt(i)))
            {
                EXPECT_LE(label->y + label->height, briefing->bar->y);
            }
    }
    gGame->CreateScreen(103);
    auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(3, level->levelNumber);

    // Every road obstacle of the tables but the troll's stone, each with its picture and its row.
    std::set<std::string> kinds;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* obstacle = dynamic_cast<Game::RoadObstacle*>(level->objects.ItemAt(i).Get()))
        {
            kinds.insert(obstacle->editorRecord->name.CStr());
            EXPECT_GT(obstacle->width, 0.0f) << obstacle->editorRecord->name.CStr();
            EXPECT_NE(nullptr, obstacle->Info) << obstacle->editorRecord->name.CStr();
            EXPECT_TRUE(obstacle->NormalSelectable) << obstacle->editorRecord->name.CStr();
        }
    EXPECT_EQ(20u, kinds.size());
    EXPECT_EQ(6u, All<Game::RoadStone>(*level).size());
    EXPECT_EQ(3u, All<Game::RoadPit>(*level).size());
    EXPECT_EQ(4u, All<Game::RoadSnow>(*level).size());
    EXPECT_EQ(2u, All<Game::RoadWeb>(*level).size());
    EXPECT_EQ(2u, All<Game::RoadWoods>(*level).size());
    for (size_t n : {All<Game::RoadIce>(*level).size(), All<Game::RoadPuddle>(*level).size(),
                     All<Game::RoadThorns>(*level).size()})
        EXPECT_EQ(1u, n);

    // A bridge of each family, each broken one linked to its family's goal and drawn otherwise
    // than mended; one more waits for the dam's river to dry. The stone fence, drawn the same
    // broken or whole, stands whole: it takes no press and counts for nothing.
    std::set<int> families;
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
    {
        const Game::Bridge::Look* look = Game::Bridge::FindLook(bridge->editorRecord->variant);
        ASSERT_NE(nullptr, look);
        families.insert(int(look->family));
        EXPECT_NE(nullptr, bridge->Info) << look->prototype;
        EXPECT_GT(bridge->width, 0.0f) << look->prototype;
        const bool whole = look->family == Game::Bridge::Family::StoneFence;
        EXPECT_EQ(!whole, bridge->NormalSelectable) << look->prototype;
        EXPECT_EQ(!whole, bridge->goalLink.Get() != nullptr) << look->prototype;
        if (bridge->NormalSelectable)
        {
            EXPECT_NE(bridge->intactImage->resource.Get(), bridge->brokenImage->resource.Get())
                << look->prototype;
        }
    }
    EXPECT_EQ(8u, families.size());
    EXPECT_EQ(9u, All<Game::Bridge>(*level).size());

    // Fire places: waiting, burning, big, the two decorations and the one by the dam's river.
    const auto fires = All<Game::Fire>(*level);
    ASSERT_EQ(6u, fires.size());
    std::multiset<int32_t> fireKinds;
    for (Game::Fire* fire : fires)
    {
        EXPECT_NE(nullptr, fire->Info);
        fireKinds.insert(fire->kind);
    }
    EXPECT_EQ((std::multiset<int32_t>{0, 0, 1, 10, 11, Game::Fire::kBigKind}), fireKinds);

    // The landmarks, each with its picture and its row.
    std::vector<Game::MapObject*> pieces;
    for (auto* o : All<Game::Pontoon>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::RopeBridge>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::StonePillar>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::Damb>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::TreasureChest>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::RepairableBuilding>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::StoneFall>(*level))
        pieces.push_back(o);
    for (auto* o : All<Game::SuperRoadSnow>(*level))
        pieces.push_back(o);
    EXPECT_EQ(10u, pieces.size());
    for (Game::MapObject* piece : pieces)
    {
        EXPECT_NE(nullptr, piece->Info) << typeid(*piece).name();
        EXPECT_GT(piece->width, 0.0f) << typeid(*piece).name();
    }
    ASSERT_EQ(1u, All<Game::DambWater>(*level).size());
    Game::DambWater& river = *All<Game::DambWater>(*level).at(0);

    // Every picture the objects asked for was in the tree.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* road = dynamic_cast<Game::RoadObstacle*>(level->objects.ItemAt(i).Get()))
        {
            EXPECT_TRUE(Found(road->image)) << road->editorRecord->name.CStr();
        }
    for (Game::RoadWeb* web : All<Game::RoadWeb>(*level))
        EXPECT_TRUE(Found(web->tornImage));
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
        for (const Handle<Game::Animation>* image : {&bridge->intactImage, &bridge->brokenImage})
            EXPECT_TRUE(Found(*image)) << bridge->editorRecord->name.CStr();
    for (Game::Fire* fire : fires)
        for (const Handle<Game::Animation>* image : {&fire->barePlaceImage, &fire->fireWoodImage, &fire->lightImage})
            EXPECT_TRUE(Found(*image)) << fire->editorRecord->name.CStr();
    for (Game::RopeBridge* rope : All<Game::RopeBridge>(*level))
        for (const Handle<Game::Animation>* image :
             {&rope->brokenImage, &rope->firstImage, &rope->secondImage, &rope->repairedImage})
            EXPECT_TRUE(Found(*image));
    for (Game::StonePillar* pillar : All<Game::StonePillar>(*level))
        for (const Handle<Game::Animation>* image : {&pillar->repairedSecond, &pillar->brokenSecond})
            EXPECT_TRUE(Found(*image));
    for (Game::Damb* dam : All<Game::Damb>(*level))
        for (const Handle<Game::Animation>* image : {&dam->unbuiltImage, &dam->builtImage})
            EXPECT_TRUE(Found(*image));
    EXPECT_TRUE(Found(river.waterImage));
    EXPECT_TRUE(Found(river.dryImage));
    for (Game::TreasureChest* chest : All<Game::TreasureChest>(*level))
        EXPECT_TRUE(Found(chest->image));
    for (Game::Pontoon* pontoon : All<Game::Pontoon>(*level))
        for (const Handle<Game::Animation>* image : {&pontoon->cellImage, &pontoon->ghostImage})
            EXPECT_TRUE(Found(*image));

    // A few hundred frames with everything updated and drawn: the river hides what it holds, and
    // within the first minute stones and drifts drop onto the roads.
    const auto dropped = [&] {
        int n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* o = dynamic_cast<Game::DynamicObstacle*>(level->objects.ItemAt(i).Get()))
                n += o->active;
        return n;
    };
    EXPECT_EQ(0, dropped());
    for (int i = 0; i < 360; ++i)
        Frame();
    EXPECT_TRUE(river.started);
    int hidden = 0;
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
        hidden += !bridge->visible;
    for (Game::Fire* fire : All<Game::Fire>(*level))
        hidden += !fire->inPlay;
    for (Game::TreasureChest* chest : All<Game::TreasureChest>(*level))
        hidden += !chest->visible;
    EXPECT_EQ(3, hidden);
    // The settings records of the fire places and the pontoon were read.
    EXPECT_EQ(6, MetadataNative::gMetadata.Objects.OtherSettings.FireSettings.SnowOffset.y);
    EXPECT_EQ(46, MetadataNative::gMetadata.Objects.OtherSettings.PontoonSettings_30.SecondOffset.x);
    EXPECT_GE(dropped(), 1);
    EXPECT_EQ(std::vector<std::string>{}, MissingLines());
    EndTheRun(liveAtStart);
}
} // namespace

TEST_F(ObstacleLevelRunTest, LevelThreeIsWonByClearingTheRoadMendingAndBuildingItsCrossingsAndLightingAFire)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    grSetDevice(&device);
    auto* level = OpenFromTheMap(3);
    if (HasFatalFailure() || level == nullptr)
        return;
    EXPECT_EQ(3, level->levelNumber);
    for (int i = 0; i < 6; ++i)
        Frame();
    auto* goals = Game::CurrentGoalsPanel();
    ASSERT_NE(nullptr, goals);
    Game::GoalItem& roadGoal = *goals->GetGoalItem(Game::RoadObstacle::kGoalType).Get();
    Game::GoalItem& bridgeGoal = *goals->GetGoalItem(5).Get();
    Game::GoalItem& fireGoal = *goals->GetGoalItem(11).Get();
    EXPECT_EQ(3, roadGoal.GetTarget());
    EXPECT_EQ(1, bridgeGoal.GetTarget());
    EXPECT_EQ(1, fireGoal.GetTarget());
    auto* worker = All<Game::Worker>(*level).at(0);

    // The small stone at the head of the road: its cells are closed until a worker carries it home,
    // which pays its stone and counts for the road goal.
    const auto headStone = [&]() -> Game::RoadStone* {
        for (Game::RoadStone* s : All<Game::RoadStone>(*level))
            if (s->placementRecord->x == 60 && s->placementRecord->y == 560)
                return s;
        return nullptr;
    };
    Game::RoadStone* stone = headStone();
    ASSERT_NE(nullptr, stone);
    EXPECT_TRUE(Blocked(*level, 80, 580));
    const int32_t stoneAmount = level->AvailableAmount(Game::Level::StoneCounter);
    ClickCentre(*stone);
    Frame();
    EXPECT_TRUE(worker->busy);
    // Cleared, fading out or already gone.
    ASSERT_TRUE(RunUntil([&] { return headStone() == nullptr || headStone()->removal >= 1.0f; }, 800));
    EXPECT_FALSE(Blocked(*level, 80, 580));
    EXPECT_EQ(1, roadGoal.GetProgress());
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 800));
    EXPECT_EQ(stoneAmount + 5, level->AvailableAmount(Game::Level::StoneCounter));
    // Gone from the level once its fade is over.
    ASSERT_TRUE(RunUntil([&] { return headStone() == nullptr; }, 200));

    // The river bridge: broken it closes the only way over the water; mended it opens it, costs its
    // wood and counts for the bridge goal.
    Game::Bridge* bridge = nullptr;
    for (Game::Bridge* b : All<Game::Bridge>(*level))
        if (b->editorRecord->variant == 1)
            bridge = b;
    ASSERT_NE(nullptr, bridge);
    EXPECT_TRUE(Blocked(*level, 920, 606));
    // No bridge shows its lanterns while broken.
    EXPECT_EQ(0, LanternQuads());
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(*bridge);
    Frame();
    EXPECT_TRUE(worker->busy);
    EXPECT_EQ(wood - 5, level->AvailableAmount(Game::Level::WoodCounter));
    ASSERT_TRUE(RunUntil([&] { return bridge->repairProgress >= 1.0f; }, 800));
    ASSERT_TRUE(RunUntil([&] { return bridge->footprintState == 1; }, 200));
    EXPECT_FALSE(Blocked(*level, 920, 606));
    EXPECT_EQ(1, bridgeGoal.GetProgress());
    EXPECT_FALSE(bridge->NormalSelectable);
    // Once its dust has settled its two lanterns shine, fully lit, into a night over the level.
    ASSERT_TRUE(RunUntil([&] { return bridge->lightAlpha >= 1.0f; }, 200));
    EXPECT_EQ(2, LanternQuads());
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 800));

    // The waiting fire place by the village (another waits for the dam's river to dry): a worker lays and lights the wood; it burns, stops blocking its cell
    // and counts for the fire goal.
    Game::Fire* fire = nullptr;
    for (Game::Fire* f : All<Game::Fire>(*level))
        if (f->kind == 0 && f->placementRecord->x == 120)
            fire = f;
    ASSERT_NE(nullptr, fire);
    EXPECT_FALSE(fire->lit);
    EXPECT_TRUE(Blocked(*level, 140, 170));
    ClickCentre(*fire);
    Frame();
    EXPECT_TRUE(worker->busy);
    ASSERT_TRUE(RunUntil([&] { return fire->lit; }, 800));
    ASSERT_TRUE(RunUntil([&] { return fire->footprintState == 1; }, 800));
    EXPECT_FALSE(Blocked(*level, 140, 170));
    EXPECT_EQ(1, fireGoal.GetProgress());
    ASSERT_TRUE(RunUntil([&] { return fire->burning; }, 200));
    // Its flames rise from the middle of the pit, not from its edge.
    auto* flames = dynamic_cast<Game::ParticlesObject*>(fire->fireEffect.Get());
    ASSERT_NE(nullptr, flames);
    ASSERT_NE(nullptr, flames->placementRecord);
    EXPECT_NEAR(fire->x + fire->width * 0.5f, flames->offsetX + float(flames->placementRecord->x),
                fire->width * 0.1f);
    EXPECT_NEAR(fire->y + fire->height * 0.5f, flames->offsetY + float(flames->placementRecord->y),
                fire->height * 0.25f);
    ASSERT_TRUE(RunUntil([&] { return !worker->busy; }, 800));

    // The next two stones at the head of the road, the small web below them and the broken house,
    // pressed one after the other: the worker takes the jobs in turn and meets their goals.
    std::vector<Game::MapObject*> pressed;
    for (Game::RoadStone* s : All<Game::RoadStone>(*level))
        if (s->placementRecord->y == 560 && (s->placementRecord->x == 120 || s->placementRecord->x == 180))
            pressed.push_back(s);
    for (Game::RoadWeb* web : All<Game::RoadWeb>(*level))
        if (web->placementRecord->x == 240)
            pressed.push_back(web);
    pressed.push_back(All<Game::RepairableBuilding>(*level).at(0));
    ASSERT_EQ(4u, pressed.size());
    for (Game::MapObject* object : pressed)
        ClickCentre(*object);
    ASSERT_TRUE(RunUntil(
        [&] {
            return roadGoal.IsComplete() && Goal(Game::RoadWeb::kGoalType).IsComplete() &&
                   Goal(135).IsComplete();
        },
        2000));

    // The pontoon over the river, built in three jobs, each ordered once the last is done.
    Game::Pontoon& pontoon = *All<Game::Pontoon>(*level).at(0);
    for (int32_t stage = 0; stage < 3; ++stage)
    {
        SCOPED_TRACE(stage);
        ClickCentre(pontoon);
        ASSERT_TRUE(RunUntil([&] { return pontoon.stage == stage + 1; }, 800));
    }
    ASSERT_TRUE(RunUntil([&] { return Goal(64).IsComplete(); }, 200));

    // The share of the river's place that the screen's objects draw in the sand of the dry bed,
    // read from the drawing the next frame makes there.
    Game::DambWater& river = *All<Game::DambWater>(*level).at(0);
    const auto sandShown = [&]
    {
        const FloatRect bed{river.x + level->camera->x.Value(), river.y + level->camera->y.Value(), river.width,
                            river.height};
        const std::vector<uint32_t> look =
            testkit::LookOf(testkit::DrawsOf(*level, nullptr, device), device, bed, 4.0f);
        // The sample's sand.
        const auto sand = std::count_if(look.begin(), look.end(),
                                        [](uint32_t argb) { return testkit::NearlyAlike(argb, 0xFFCDB47Du); });
        return look.empty() ? 0.0f : float(sand) / float(look.size());
    };
    EXPECT_LT(sandShown(), 0.05f);

    // The stone pillar and the dam's two halves: once both halves stand the river counts the dam.
    ClickCentre(*All<Game::StonePillar>(*level).at(0));
    for (Game::Damb* half : All<Game::Damb>(*level))
        ClickCentre(*half);
    ASSERT_TRUE(RunUntil([&] { return Goal(66).IsComplete() && Goal(87).IsComplete(); }, 2000));
    // The river dries: its bed is drawn as sand.
    ASSERT_TRUE(RunUntil([&] { return river.dried; }, 60));
    EXPECT_GT(sandShown(), 0.5f);

    // Every goal met with the wood the level gives: its result dialog opens.
    ASSERT_TRUE(RunUntil([&] { return !All<Game::LevelCompletedDialog>(*level).empty(); }, 400));
    EXPECT_EQ(std::vector<std::string>{}, MissingLines());
    EndTheRun(liveAtStart);
}

namespace
{
// The dam's right half stands across the river, out of the workers' reach until the pontoon is laid.
// A press on it orders nothing and answers as a press on anything out of reach does: the cross, the
// words that no way leads there, the route the workers would take drawn in dots, red from the
// pontoon on, and the pontoon on it blinking. The near half's hint tells the player so beforehand.
TEST_F(ObstacleLevelRunTest, APressOnTheDamHalfAcrossTheRiverShowsTheWayOverThePontoonWhichBlinks)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(3);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    Game::Damb* nearHalf = nullptr;
    Game::Damb* farHalf = nullptr;
    for (Game::Damb* half : All<Game::Damb>(*level))
        (half->reachable ? nearHalf : farHalf) = half;
    ASSERT_NE(nullptr, nearHalf);
    ASSERT_NE(nullptr, farHalf);
    Game::Pontoon& pontoon = *All<Game::Pontoon>(*level).at(0);
    const std::string hint = HintOf(*nearHalf);
    EXPECT_NE(std::string::npos, hint.find("pontoon")) << hint;

    // What the pontoon draws with the pointer off it: its cells, without the glow over them.
    const auto drawnTriangles = [&]
    {
        recorder.armed = true;
        const size_t triangles = testkit::DrawnPictureOf(*level, pontoon, recorder).triangles.size();
        recorder.armed = false;
        return triangles;
    };
    const size_t plain = drawnTriangles();
    ASSERT_GT(plain, 0u);

    ASSERT_TRUE(farHalf->glowOnHover && farHalf->hittable);
    PressAt(ShownMiddle(*farHalf));
    Frame();
    EXPECT_LT(farHalf->WorkTimer, 0.0f);
    EXPECT_TRUE(UnitsIdle(*level));
    auto* refusal = dynamic_cast<Game::PopUpWindow*>(farHalf->NoPathWindow.Get());
    ASSERT_NE(nullptr, refusal);
    EXPECT_TRUE(refusal->shown);
    const std::string words = testkit::TitleOf(*refusal);
    EXPECT_FALSE(words.empty() || words == "no path") << words;
    const std::vector<Game::PathObject*> routes = All<Game::PathObject>(*level);
    ASSERT_EQ(1u, routes.size());
    EXPECT_LT(routes.front()->splitIndex, routes.front()->points.Count());
    // The blink lays the glow over the cell to lay next, while the pointer stays on the dam.
    ASSERT_TRUE(RunUntil([&] { return pontoon.BlinkB > 0.5f; }, 30));
    EXPECT_GT(drawnTriangles(), plain);
    EndTheRun(liveAtStart);
}
} // namespace
