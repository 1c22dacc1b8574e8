// The landmarks worked in stages: the big bridge, the statues, the iceberg of level 36 and the ice
// floes with the ship-repair spot, from the level's creation switch through real workers and
// druids to their last stage, and the cancelling of the orders a broken floe cuts off.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/ambience/AdditionObves.h"
#include "game/buildings/DruidHut.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/EditorRegistry.h"
#include "game/units/ActiveShip.h"
#include "game/units/Druid.h"
#include "testkit/DebugLog.h"
#include "testkit/PoolText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr int32_t kBigBridgeType = 175;
constexpr int32_t kStatueType = 159;
constexpr int32_t kFloeType = 180;
constexpr int32_t kIcebergType = 183;

constexpr const char* kBalanceRows[] = {
    "big_bridge_1",     "big_bridge_2",     "big_bridge_3",     "Statue_1",
    "Statue_2",         "Statue_3",         "Statue_4",         "Statue_18lvl_1_1",
    "Statue_18lvl_1_2", "Statue_18lvl_2_1", "Statue_18lvl_2_2", "Statue_18lvl_2_3",
    "iceberg",          "ice_floe_1",       "ice_floe_2",       "ship_restore"};

constexpr const char* kPictures[] = {"data\\images\\big_bridge\\bridge_1",
                                     "data\\images\\big_bridge\\bridge_2",
                                     "data\\images\\big_bridge\\bridge_3",
                                     "data\\images\\big_bridge\\bridge_4",
                                     "data\\images\\objects\\questitems\\statue\\whole_0",
                                     "data\\images\\objects\\questitems\\statue\\whole_1",
                                     "data\\images\\objects\\questitems\\statue\\whole_2",
                                     "data\\images\\objects\\questitems\\statue\\whole_3",
                                     "data\\images\\objects\\questitems\\statue\\black",
                                     "data\\images\\levels\\level_18\\w_1",
                                     "data\\images\\levels\\level_18\\W",
                                     "data\\images\\levels\\level_18\\s_1",
                                     "data\\images\\levels\\level_18\\s_2",
                                     "data\\images\\levels\\level_18\\S",
                                     "data\\images\\levels\\level_18\\N",
                                     "data\\images\\levels\\level_18\\E",
                                     "data\\images\\levels\\level_36\\iceberg_0",
                                     "data\\images\\levels\\level_36\\iceberg_1",
                                     "data\\images\\levels\\level_36\\iceberg_2",
                                     "data\\images\\levels\\level_31\\ice_floe_empty",
                                     "data\\images\\levels\\level_31\\ice_floe_1_1",
                                     "data\\images\\levels\\level_31\\ice_floe_1_2",
                                     "data\\images\\levels\\level_36\\ice_floe_1_1",
                                     "data\\images\\levels\\level_36\\ice_floe_1_2"};

// Every picture 40 x 30 with its box at the placement, so the object's corner is its placement.
const testkit::FrameLayout kPicture{1, 40.0f, 30.0f, 0.0f, 0.0f};

using testkit::Text;

ParticlesObject& Emitter(const Handle<>& handle)
{
    return *dynamic_cast<ParticlesObject*>(handle.Get());
}

class LandmarkStructuresTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        for (const char* name : kPictures)
            PutFramedAnimation(name, kPicture);
        for (const char* effect : {"sunshine_7lvl.pyro", "fire.pyro", "tree_fire.pyro", "goal_completed.pyro",
                                   "level_completed.pyro"})
            PutEffect(effect);
        PutSound("fire_for_10");
        PutSound("ship_ran_aground");
    }
    void TearDown() override
    {
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other.
            hut->druid = Handle<>();
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        BuildingLevelTest::TearDown();
    }

    // The level with counters, the people, the goals panel with the caller's goal rows, and every
    // row: one unit, 0.5 s, 1 wood of cost, 3 stone of profit.
    void Begin(const std::function<void()>& goals = {}, float people = 3.0f)
    {
        Start(5);
        People(people);
        GoalsPanel& panel = PutGoalsPanel();
        if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            time->limit3 = time->limit2 = 1.0e6f;
        if (goals)
            goals();
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        for (const char* key : kBalanceRows)
        {
            ObjectInfo& row = BalanceRow(key);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 0.5f;
            row.woodCost = 1;
            row.stoneProfit = 3;
        }
        Give(20);
        Step(5);
    }

    // An object made by the level's creation switch from its kind and placement, with ten work
    // points; the footprint of the index blocks the cells at the offsets, the other blocks none.
    template <class T>
    T& Make(int32_t typeId, int32_t variant, int32_t x, int32_t y, int32_t blocking = 1,
            const std::vector<CellOffset>& cells = {{5, 5}, {15, 5}, {25, 5}}, const char* tag = "")
    {
        ObjectEditor* kind = Kind(typeId, {{20, 40, 4, false}}, variant);
        for (int32_t p = 0; p < 10; ++p)
        {
            kind->workerPoints.Append({20, 40, 4, false});
            kind->enterPoints.Append({20, 40, 4, false});
        }
        for (int32_t f = 0; f < 2; ++f)
        {
            kind->usedCells.Append(PoolArray<CellOffset>());
            if (f == blocking)
                for (const CellOffset& cell : cells)
                    kind->usedCells.At(f).Append(cell);
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        placement->tag = PoolString(tag);
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        auto* object = dynamic_cast<T*>(made.Get());
        EXPECT_NE(object, nullptr);
        return *object;
    }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }
    // Whether the object's first footprint cell is blocked.
    bool Blocked(const GameObject& s) { return CellBlocked(int32_t(s.x) + 5, int32_t(s.y) + 5); }

    // The alphas of the quads a draw of the object puts on the screen, in order.
    std::vector<uint32_t> DrawnAlphas(GameObject& object)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }

    // The alphas of the stage pictures (40 x 30) among them, leaving the particles out.
    std::vector<uint32_t> PictureAlphas(GameObject& object)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     object.Draw(*queue);
                     queue->Flush();
                 }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
                if (std::fabs(d.vertices[v + 1].x - d.vertices[v].x - 40.0f) < 0.01f &&
                    std::fabs(d.vertices[v + 1].y - d.vertices[v].y - 30.0f) < 0.01f)
                    alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    template <class F> int32_t StepUntil(F done, int32_t limit = 1500)
    {
        int32_t frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    // A left click of the player at the object's centre, through the level's input.
    void Click(const MapObject& s)
    {
        const FloatPoint at{s.x + s.width / 2, s.y + s.height / 2};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
        level->OnMouseHover({1000.0f, 20.0f});
    }

    // The player clicks the structure: the job is ordered.
    void Order(PartialStructure& s)
    {
        Step(2);
        ASSERT_TRUE(s.reachable);
        ASSERT_TRUE(s.hittable);
        Click(s);
        ASSERT_EQ(s.WorkTimer, 0.0f);
    }

    // Steps until the first unit works on the structure.
    void UntilWorking(PartialStructure& s)
    {
        StepUntil([&] { return s.WorkTimer > 0.0f; });
        ASSERT_GT(s.WorkTimer, 0.0f);
    }

    // One stage worked to its end by the units the click sends.
    void Work(PartialStructure& s)
    {
        const int32_t before = s.stage;
        Order(s);
        StepUntil([&] { return s.stage != before; });
        ASSERT_EQ(s.stage, before + 1);
    }

    // The level's first druid hut with its druid standing at the point, casting for 0.5 s.
    Druid& AddHutDruid(FloatPoint at)
    {
        PutOrientedAnimation("data\\images\\druid\\cast", {4, 64.0f, 64.0f, 0.0f, 0.0f});
        hut = CreateDruidHut();
        Handle<Druid> druid = CreateDruid(hut);
        hut->druid = druid;
        hut->x = at.x;
        hut->y = at.y;
        level->druidHuts.Append(hut);
        Druid& placed = AddUnit(druid, at);
        OrientedAnimation* cast = placed.FindAnimation(PoolString("cast"));
        for (int32_t d = 0; cast != nullptr && d < 5; ++d)
            if (Animation* shown = cast->Direction(d))
                shown->frameTime = 0.125f;
        return placed;
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    // The order icon (the tick) of the object.
    static InfoIcon& Tick(MapObject& object) { return *dynamic_cast<InfoIcon*>(object.YesIcon.Get()); }

    int32_t Wood() { return Stock()[1]; }
    int32_t Stone() { return Stock()[2]; }

    Handle<AmbientSoundManager> ambience;
    Handle<DruidHut> hut;
};

TEST_F(LandmarkStructuresTest, TheBigBridgeIsRebuiltInThreeStagesEachRaisingItsOwnDust)
{
    Begin([&] { Goal(134, 1); });
    Big_Bridge& bridge = Make<Big_Bridge>(kBigBridgeType, 3, 400, 300);
    EXPECT_EQ(bridge.stages.Count(), 4);
    EXPECT_EQ(Text(bridge.InfoKey), "Big bridge info_1");
    EXPECT_EQ(bridge.Info, &BalanceRow("big_bridge_1"));
    EXPECT_EQ(bridge.goalLink.Get(), LevelGoalItem(134).Get());
    EXPECT_EQ(Emitter(bridge.emitter2).placementSource,
              GetGameObjectEditor(PoolString("Objects\\PartialStructure\\Big_Bridge\\Particles2")));
    EXPECT_FALSE(Blocked(bridge));

    // Which dust each stage raises while worked, all of it settled once the stage is done.
    const bool started[3][4] = {
        {true, true, true, true}, {false, true, false, true}, {false, false, true, true}};
    const char* infoKeys[] = {"Big bridge info_2", "Big bridge info_3"};
    for (int32_t s = 0; s < 3; ++s)
    {
        Order(bridge);
        UntilWorking(bridge);
        const Handle<>* emitters[] = {&bridge.dust, &bridge.emitter1, &bridge.emitter2, &bridge.emitter3};
        for (int32_t e = 0; e < 4; ++e)
            EXPECT_EQ(Emitter(*emitters[e]).started != 0, started[s][e]) << "stage " << s << " emitter " << e;
        EXPECT_FALSE(bridge.NormalSelectable);
        StepUntil([&] { return bridge.stage == s + 1; });
        ASSERT_EQ(bridge.stage, s + 1);
        for (const Handle<>* emitter : emitters)
            EXPECT_FALSE(Emitter(*emitter).started) << "stage " << s;
        if (s < 2)
        {
            EXPECT_EQ(Text(bridge.InfoKey), infoKeys[s]);
            EXPECT_TRUE(bridge.NormalSelectable);
        }
        // Blocking from stage 1 on; below the objects of layer 0 from stage 2 on.
        EXPECT_TRUE(Blocked(bridge)) << s;
        EXPECT_EQ(bridge.layer, s >= 1 ? -1 : 0);
        EXPECT_EQ(LevelGoal(134).GetProgress(), s == 2 ? 1 : 0);
    }
    EXPECT_EQ(bridge.goalLink.Get(), nullptr);
    EXPECT_FALSE(bridge.hittable || bridge.glowOnHover || bridge.NormalSelectable);
    EXPECT_EQ(bridge.Info, &BalanceRow("big_bridge_3"));
    // The work points are never reset between stages.
    EXPECT_EQ(bridge.workPointCounter, 3);
}

TEST_F(LandmarkStructuresTest, AWithdrawnBigBridgeOrderRefundsAndHandsItsWorkPointsBack)
{
    Begin([&] { Goal(134, 1); });
    // A second worker of the main building.
    Handle<Worker> second = CreateWorker();
    AddUnit(second, {120.0f, 120.0f});
    main->workers.Append(second);
    BalanceRow("big_bridge_1").peopleCost = 2;
    Big_Bridge& bridge = Make<Big_Bridge>(kBigBridgeType, 3, 600, 400);
    bridge.workPointCounter = 4;
    const int32_t wood = Wood();
    Order(bridge);
    EXPECT_EQ(bridge.lastJobUnits, 2);
    EXPECT_EQ(bridge.workPointCounter, 6);
    EXPECT_EQ(Wood(), wood - 1);
    bridge.OnMouseDown({bridge.x, bridge.y}, -1);
    EXPECT_EQ(bridge.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(bridge), nullptr);
    EXPECT_EQ(bridge.workPointCounter, 4);
    Step(5);
    EXPECT_EQ(Wood(), wood);
}

TEST_F(LandmarkStructuresTest, TheWholeStatueIsRestoredByWorkersAndLitByADruidThenItsBlackTwinFadesIn)
{
    Begin(
        [&]
        {
            Goal(83, 1);
            // Two statues to repair, so that the level goes on after this one.
            Goal(84, 2);
        });
    AddHutDruid({200.0f, 500.0f});
    GameObjectEditor& blackPlace = *GetGameObjectEditor(PoolString("level_10//masgic_place"));
    blackPlace.x = 400;
    blackPlace.y = 300;
    StatueWhole& statue = Make<StatueWhole>(kStatueType, 0, 400, 300);
    EXPECT_EQ(statue.stages.Count(), 4);
    EXPECT_EQ(Text(statue.InfoKey), "Statue_1 info");
    EXPECT_EQ(Emitter(statue.dust).placementSource,
              GetGameObjectEditor(PoolString("Objects\\PartialStructure\\ParticlesStatue_1 info")));
    auto& black = *dynamic_cast<AdditionObves*>(statue.overlay.Get());

    // Not before the fragments are collected.
    Step(3);
    EXPECT_FALSE(statue.NormalSelectable);
    Click(statue);
    EXPECT_EQ(statue.WorkTimer, -1.0f);
    GoalItem& fragments = LevelGoal(83);
    fragments.AddProgressFrom(1, Handle<>());
    StepUntil([&] { return fragments.IsComplete(); });
    Step();
    EXPECT_TRUE(statue.NormalSelectable);

    for (int32_t s = 0; s < 3; ++s)
    {
        Order(statue);
        UntilWorking(statue);
        EXPECT_TRUE(Emitter(statue.dust).started);
        StepUntil([&] { return statue.stage == s + 1; });
        ASSERT_EQ(statue.stage, s + 1);
    }
    EXPECT_TRUE(statue.druidJob);
    EXPECT_EQ(statue.Info, &BalanceRow("Statue_4"));
    EXPECT_EQ(black.alpha, 0.0f);

    // The druid's cast lights the fire once; the druid's finish pays nothing.
    const int32_t stone = Stone();
    Order(statue);
    EXPECT_EQ(QueuedJob(statue), nullptr);
    UntilWorking(statue);
    EXPECT_TRUE(Emitter(statue.fire).started);
    EXPECT_FALSE(Emitter(statue.dust).started);
    StepUntil([&] { return statue.stage == 4; });
    ASSERT_EQ(statue.stage, 4);
    EXPECT_EQ(Count("fire_for_10"), 1);
    EXPECT_TRUE(Emitter(statue.fire).started);
    EXPECT_FALSE(statue.druidJob);
    EXPECT_FALSE(statue.hittable || statue.glowOnHover || statue.NormalSelectable);
    EXPECT_EQ(LevelGoal(84).GetProgress(), 1);
    EXPECT_EQ(statue.goalLink.Get(), nullptr);
    Step(60);
    EXPECT_EQ(Stone(), stone);

    // Idle and finished: the sunshine plays and the black statue comes in over three seconds.
    EXPECT_TRUE(Emitter(statue.sunshine).started);
    EXPECT_GT(black.alpha, 0.3f);
    EXPECT_LT(black.alpha, 0.4f);
    Step(120);
    EXPECT_EQ(black.alpha, 1.0f);
}

TEST_F(LandmarkStructuresTest, WithoutThePlaceOfItsBlackTwinTheStatueSaysSoOnceAndDrawsNoTwin)
{
    Begin([&] { Goal(84, 1); });
    Editor* place = nullptr;
    ASSERT_FALSE(g_EditorRegistry->editors.TryGet(PoolString("level_10//masgic_place"), place));
    const std::string before = testkit::DebugLog();
    StatueWhole& statue = Make<StatueWhole>(kStatueType, 0, 400, 300);
    EXPECT_EQ(testkit::CountOf(testkit::DebugLog(), "level_10//masgic_place"),
              testkit::CountOf(before, "level_10//masgic_place") + 1);
    EXPECT_EQ(statue.overlay.Get(), nullptr);
    // Finished, it fades nothing in at the screen's corner: no object of the level draws there.
    statue.stage = 4;
    statue.UpdateStageInfo();
    Step(30);
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        EXPECT_EQ(dynamic_cast<AdditionObves*>(level->ObjectAt(i)), nullptr) << i;
}

TEST_F(LandmarkStructuresTest, TheCompassStatuesTakeOneTwoOrNoRepairsEachCountingForTheStatueGoal)
{
    Begin(
        [&]
        {
            Goal(83, 1);
            Goal(84, 3);
        });
    Statue_18lvl& west = Make<Statue_18lvl>(kStatueType, 1, 300, 300);
    Statue_18lvl& south = Make<Statue_18lvl>(kStatueType, 2, 400, 400);
    Statue_18lvl& north = Make<Statue_18lvl>(kStatueType, 3, 500, 300);
    Statue_18lvl& east = Make<Statue_18lvl>(kStatueType, 4, 600, 300);
    EXPECT_EQ(west.stages.Count(), 2);
    EXPECT_EQ(south.stages.Count(), 3);
    EXPECT_EQ(Text(south.InfoKey), "Statue_18lvl_2_1 info");
    EXPECT_EQ(south.Info, &BalanceRow("Statue_18lvl_2_1"));
    Step(3);
    for (Statue_18lvl* statue : {&west, &south, &north, &east})
        EXPECT_FALSE(statue->NormalSelectable) << statue->variant;

    GoalItem& fragments = LevelGoal(83);
    fragments.AddProgressFrom(1, Handle<>());
    StepUntil([&] { return fragments.IsComplete(); });
    Step();
    for (Statue_18lvl* statue : {&north, &east})
    {
        EXPECT_EQ(statue->stage, 1);
        EXPECT_FALSE(statue->hittable || statue->NormalSelectable) << statue->variant;
        EXPECT_EQ(DrawnAlphas(*statue), std::vector<uint32_t>{255u});
    }
    Work(west);
    EXPECT_FALSE(west.hittable || west.NormalSelectable);
    EXPECT_EQ(LevelGoal(84).GetProgress(), 1);
    Work(south);
    EXPECT_TRUE(south.NormalSelectable);
    EXPECT_EQ(Text(south.InfoKey), "Statue_18lvl_2_2 info");
    EXPECT_EQ(LevelGoal(84).GetProgress(), 1);
    Work(south);
    EXPECT_FALSE(south.hittable || south.NormalSelectable);
    EXPECT_EQ(LevelGoal(84).GetProgress(), 2);
    Step(2);
    EXPECT_FALSE(north.NormalSelectable || east.NormalSelectable);

    // A variant no prototype carries draws nothing in the 10 x 10 box.
    Statue_18lvl& odd = Make<Statue_18lvl>(kStatueType, 1, 700, 300);
    Handle<Statue_18lvl> stray = CreateStatue_18lvl(7);
    stray->placementRecord = odd.placementRecord;
    stray->UpdateBounds();
    EXPECT_EQ(stray->width, 10.0f);
    EXPECT_EQ(stray->x, 695.0f);
    EXPECT_TRUE(DrawnAlphas(*stray.Get()).empty());
}

TEST_F(LandmarkStructuresTest, TheIcebergIsLitAtHalfTheWorkAndMeltsAwayOnItsOwn)
{
    Begin([&] { Goal(135, 1); });
    BalanceRow("iceberg").timeCost = 2.0f;
    Iceberg& iceberg = Make<Iceberg>(kIcebergType, 0, 400, 300);
    EXPECT_EQ(iceberg.goalLink.Get(), LevelGoalItem(135).Get());
    EXPECT_TRUE(iceberg.blocking);
    EXPECT_FALSE(Blocked(iceberg));
    auto& fire = Emitter(iceberg.fire);

    Order(iceberg);
    UntilWorking(iceberg);
    // The picture follows twice the work, the fire lights at half of it.
    StepUntil([&] { return iceberg.WorkTimer >= 0.25f; });
    EXPECT_NEAR(iceberg.stageProgress, 2.0f * iceberg.WorkTimer, 1e-4f);
    EXPECT_FALSE(fire.started);
    const std::vector<uint32_t> fade = DrawnAlphas(iceberg);
    ASSERT_EQ(fade.size(), 2u);
    EXPECT_EQ(fade[0], uint32_t((1.0f - iceberg.stageProgress) * 255.0f));
    EXPECT_EQ(fade[1], uint32_t(iceberg.stageProgress * 255.0f));
    StepUntil([&] { return iceberg.WorkTimer > 0.5f; });
    Step();
    EXPECT_TRUE(fire.started);
    EXPECT_EQ(iceberg.stageProgress, 1.0f);
    EXPECT_EQ(fire.offsetX, iceberg.x + 20.0f);
    EXPECT_EQ(fire.offsetY, iceberg.y + 15.0f + 50.0f);

    StepUntil([&] { return iceberg.stage == 1; });
    ASSERT_EQ(iceberg.stage, 1);
    EXPECT_EQ(iceberg.stageProgress, 0.0f);
    EXPECT_FALSE(iceberg.hittable || iceberg.NormalSelectable);
    Step();
    EXPECT_FALSE(iceberg.NormalSelectable);
    // Five seconds after the lighting (one of them already gone by in the work) the melt begins.
    EXPECT_GT(iceberg.meltDelay, 3.5f);
    StepUntil([&] { return iceberg.meltDelay <= 0.0f; });
    EXPECT_EQ(iceberg.stageProgress, 0.0f);
    Step(int32_t(5.0f / kStep));
    EXPECT_NEAR(iceberg.stageProgress, 0.5f, 0.01f);
    EXPECT_TRUE(fire.started);
    EXPECT_FALSE(Blocked(iceberg));
    StepUntil([&] { return !fire.started; });
    EXPECT_EQ(iceberg.stageProgress, 1.0f);
    EXPECT_EQ(iceberg.footprintState, 1);
    EXPECT_TRUE(Blocked(iceberg));
    // Only the last picture shows, and the goal is held but never counted.
    EXPECT_EQ(PictureAlphas(iceberg), std::vector<uint32_t>{255u});
    EXPECT_EQ(iceberg.goalLink.Get(), LevelGoalItem(135).Get());
    EXPECT_EQ(LevelGoal(135).GetProgress(), 0);
}

TEST_F(LandmarkStructuresTest, AnIcebergJobOfNoLengthNeverLightsTheFire)
{
    Begin([&] { Goal(135, 1); });
    BalanceRow("iceberg").timeCost = 0.0f;
    Iceberg& iceberg = Make<Iceberg>(kIcebergType, 0, 400, 300);
    Order(iceberg);
    StepUntil([&] { return iceberg.stage == 1; });
    ASSERT_EQ(iceberg.stage, 1);
    Step(int32_t(20.0f / kStep));
    EXPECT_FALSE(Emitter(iceberg.fire).started);
    EXPECT_EQ(iceberg.footprintState, 0);
    EXPECT_FALSE(Blocked(iceberg));
}

TEST_F(LandmarkStructuresTest, AnIceFloeIsBrokenInTwoJobsAndCountsForTheFloeGoal)
{
    Begin([&] { Goal(137, 2); });
    IceFloe& floe = Make<IceFloe>(kFloeType, 7, 400, 300);
    EXPECT_EQ(floe.variant, 7);
    EXPECT_EQ(floe.stages.Count(), 3);
    EXPECT_TRUE(floe.blocking);
    EXPECT_EQ(Text(floe.InfoKey), "ice_floe_info");
    EXPECT_EQ(floe.Info, &BalanceRow("ice_floe_1"));
    EXPECT_EQ(Emitter(floe.dust).placementSource,
              GetGameObjectEditor(PoolString("Objects\\PartialStructure\\Particlesice_floe_info07")));

    Order(floe);
    EXPECT_FALSE(floe.workStarted);
    UntilWorking(floe);
    EXPECT_TRUE(floe.workStarted);
    EXPECT_TRUE(Emitter(floe.dust).started);
    // The whole picture fades out as the cracked one comes in.
    StepUntil([&] { return floe.WorkTimer >= 0.3f; });
    const float q = floe.stageProgress;
    const std::vector<uint32_t> fade = DrawnAlphas(floe);
    ASSERT_EQ(fade.size(), 2u);
    EXPECT_EQ(fade[0], uint32_t((1.0f - q) * 255.0f));
    EXPECT_EQ(fade[1], uint32_t(q * 255.0f));
    // The highlight pass draws it at half strength.
    queue->SetBlendPreset(&BlendAdditive);
    const std::vector<uint32_t> lit = DrawnAlphas(floe);
    queue->SetBlendPreset(nullptr);
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0], fade[0] * 127u / 255u);
    // Its dust in front of almost everything.
    floe.Update(0.0f);
    EXPECT_EQ(Emitter(floe.dust).DrawOrderKey(), floe.DrawOrderKey() + 100009.0f);

    StepUntil([&] { return floe.stage == 1; });
    EXPECT_EQ(floe.Info, &BalanceRow("ice_floe_2"));
    EXPECT_TRUE(floe.NormalSelectable);
    EXPECT_FALSE(floe.cleared);
    Work(floe);
    EXPECT_EQ(floe.stage, 2);
    EXPECT_TRUE(floe.cleared);
    EXPECT_TRUE(Blocked(floe));
    EXPECT_FALSE(floe.hittable || floe.NormalSelectable);
    EXPECT_EQ(LevelGoal(137).GetProgress(), 1);
    EXPECT_EQ(floe.goalLink.Get(), nullptr);
    EXPECT_EQ(DrawnAlphas(floe), std::vector<uint32_t>{255u});

    // Variants no prototype carries draw nothing in the 10 x 10 box.
    for (int32_t variant : {0, 1, 14})
    {
        IceFloe& bare = Make<IceFloe>(kFloeType, variant, 600, 500);
        EXPECT_EQ(bare.width, 10.0f) << variant;
        EXPECT_EQ(bare.x, 595.0f) << variant;
        EXPECT_TRUE(DrawnAlphas(bare).empty()) << variant;
    }
}

TEST_F(LandmarkStructuresTest, TheShipRepairSpotWaitsForTheStrandedShipAndItsJobMendsIt)
{
    Begin(
        [&]
        {
            Goal(136, 1);
            Goal(137, 1);
        });
    for (const char* name : {"data\\images\\ship\\stage_4", "data\\images\\ship\\break"})
        PutFramedAnimation(name, {1, 20.0f, 10.0f, 0.0f, 0.0f});
    IceFloe& spot = Make<IceFloe>(kFloeType, 5, 400, 300, 1, {{5, 5}}, "stone");
    EXPECT_EQ(spot.stages.Count(), 0);
    EXPECT_EQ(Emitter(spot.dust).placementSource,
              GetGameObjectEditor(PoolString("Objects\\PartialStructure\\Particlesrepair_ship_info05")));
    EXPECT_TRUE(LevelGoal(136).noSlot);
    EXPECT_EQ(spot.Info, &BalanceRow("ship_restore"));
    // Nothing to see or press in play; the editor sees a blue frame and disc.
    EXPECT_TRUE(DrawnAlphas(spot).empty());
    Game::Game::inputMode = 2;
    const std::vector<uint32_t> editor = DrawnAlphas(spot);
    Game::Game::inputMode = 0;
    EXPECT_FALSE(editor.empty());

    ObjectEditor* shipKind = Kind(179);
    GameObjectEditor* placement = objects.Placement(shipKind);
    placement->x = 150;
    placement->y = 300;
    ActiveShip& ship = Place(CreateActiveShip(shipKind, placement), shipKind, {150, 300, 20, 10});
    ship.FindIceFloes();
    Step(2);
    EXPECT_FALSE(spot.NormalSelectable);
    Click(spot);
    EXPECT_EQ(spot.WorkTimer, -1.0f);
    // The panel gives the repair goal no slot in its strip: it slides off to the right while the
    // floes' goal keeps the strip's first place.
    Step(8);
    EXPECT_TRUE(LevelGoal(136).shown);
    EXPECT_GT(LevelGoal(136).slideX.target, 1024.0f);
    EXPECT_EQ(LevelGoal(137).slideX.target, 256.0f);

    // Aground at the spot, its hull breaks: the spot takes clicks and the goal shows.
    StepUntil([&] { return spot.NormalSelectable; }, 3000);
    ASSERT_TRUE(spot.NormalSelectable);
    EXPECT_EQ(Count("ship_ran_aground"), 1);
    EXPECT_EQ(ship.intact, 0.0f);
    EXPECT_FALSE(LevelGoal(136).noSlot);
    // Now in the strip, beside the floes' goal.
    Step(1);
    EXPECT_LT(LevelGoal(136).slideX.target, 1024.0f);
    EXPECT_NE(LevelGoal(136).slideX.target, LevelGoal(137).slideX.target);

    Order(spot);
    UntilWorking(spot);
    EXPECT_TRUE(spot.workStarted);
    StepUntil([&] { return spot.stage == 1; });
    ASSERT_EQ(spot.stage, 1);
    EXPECT_TRUE(spot.cleared);
    EXPECT_EQ(spot.footprintState, 1);
    EXPECT_TRUE(Blocked(spot));
    EXPECT_EQ(LevelGoal(136).GetProgress(), 1);
    StepUntil([&] { return ship.intact == 1.0f; });
    EXPECT_EQ(ship.intact, 1.0f);
    EXPECT_FALSE(spot.NormalSelectable);
}

TEST_F(LandmarkStructuresTest, ABrokenFloeCancelsTheOrdersItCutsOffWithTheirRefunds)
{
    // A wall at column 60 with a gap the floe's broken footprint closes.
    SetTerrain(60, 0, 60, 39, 0);
    SetTerrain(60, 43, 60, kRows - 1, 0);
    Begin([&] { Goal(137, 1); }, 1.0f);
    AddHutDruid({200.0f, 600.0f});
    IceFloe& floe = Make<IceFloe>(kFloeType, 7, 600, 400, 1, {{5, 5}, {5, 15}, {5, 25}});
    floe.stage = 1;
    floe.UpdateStageInfo();
    // Beyond the wall: a worker's bridge, a druid's statue and an idle bridge; before it, a bridge.
    Big_Bridge& far = Make<Big_Bridge>(kBigBridgeType, 3, 800, 300, 0, {});
    StatueWhole& statue = Make<StatueWhole>(kStatueType, 0, 800, 600, 0, {});
    statue.stage = 3;
    statue.UpdateStageInfo();
    Big_Bridge& idle = Make<Big_Bridge>(kBigBridgeType, 3, 850, 150, 0, {});
    Big_Bridge& near = Make<Big_Bridge>(kBigBridgeType, 3, 300, 500, 0, {});

    // The one worker breaks the floe; the other orders wait for it, the druid walks far.
    Order(floe);
    const int32_t wood = Wood();
    for (PartialStructure* ordered :
         {static_cast<PartialStructure*>(&far), static_cast<PartialStructure*>(&statue),
          static_cast<PartialStructure*>(&near)})
        Order(*ordered);
    EXPECT_EQ(Wood(), wood - 3);
    for (MapObject* ordered : {static_cast<MapObject*>(&far), static_cast<MapObject*>(&statue)})
        ASSERT_TRUE(Tick(*ordered).shown);
    EXPECT_EQ(DruidQueue().jobs.Count() + DruidQueue().inProgress.Count(), 1);
    StepUntil([&] { return floe.stage == 2; });
    ASSERT_EQ(floe.stage, 2);
    ASSERT_EQ(statue.WorkTimer, -1.0f) << "the druid arrived before the floe broke";

    // Cut off: both cancelled in their own queues, their icons hidden, their costs back.
    EXPECT_FALSE(far.reachable);
    EXPECT_FALSE(statue.reachable);
    EXPECT_EQ(far.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(far), nullptr);
    EXPECT_EQ(DruidQueue().jobs.Count() + DruidQueue().inProgress.Count(), 0);
    EXPECT_EQ(far.workPointCounter, 0);
    EXPECT_FALSE(Tick(far).shown);
    EXPECT_FALSE(Tick(statue).shown);
    EXPECT_FALSE(Tick(floe).shown);
    EXPECT_TRUE(Tick(near).shown);
    // Still reachable: left ordered; idle ones untouched.
    EXPECT_EQ(near.WorkTimer, 0.0f);
    EXPECT_NE(QueuedJob(near), nullptr);
    EXPECT_EQ(idle.WorkTimer, -1.0f);
    Step(5);
    EXPECT_EQ(Wood(), wood - 1);
}
} // namespace
