// Structures repaired, dug or taken apart in stages, from the level's creation switch to their last
// stage: the cross-faded stage pictures, the dust, the jobs of real workers, the pay, the sounds,
// the goals and the footprints of the mine, the repairable buildings, the elder's hut, the wagon
// and the wrecked ships.
#include "game/buildings/BuildingLevelFixture.h"

#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/Wagon.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Fragment.h"
#include "game/quests/WorkCycle.h"
#include "testkit/PoolText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr int32_t kWagonType = 169;
constexpr int32_t kElderHutType = 170;
constexpr int32_t kParsingShipType = 172;
constexpr int32_t kRepairableType = 176;
constexpr int32_t kMineType = 181;

constexpr const char* kStageRows[] = {
    "mine",           "wagon 1",          "wagon 2",          "wagon 3",          "wagon 4",
    "building elder 1", "building elder 2", "chine_haus_1",   "chine_haus_2",     "repair_statue2_0",
    "repair_statue2_1", "big_snowdrift_0", "big_snowdrift_1", "big_snowdrift_2",  "parsing ship_1_1",
    "parsing ship_1_2", "parsing ship_1_3", "parsing ship_2_1", "parsing ship_4_2", "parsing ship_5_3"};

// Every stage picture 80 x 60 with its box 40 left of and 50 above the placement.
const testkit::FrameLayout kPartPicture{1, 80.0f, 60.0f, -40.0f, -50.0f};

using testkit::Text;

class PartialStructureTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        std::vector<std::string> pictures = {
            "data\\images\\Wagon\\stage_1",           "data\\images\\Wagon\\stage_2",
            "data\\images\\Wagon\\stage_3",           "data\\images\\Wagon\\stage_4",
            "data\\images\\BuildingDruid\\building_1", "data\\images\\BuildingDruid\\building_2",
            "data\\images\\BuildingDruid\\building_3", "data\\images\\ChineHaus\\building_broken1",
            "data\\images\\ChineHaus\\building1",      "data\\images\\ChineHaus\\building_broken2",
            "data\\images\\ChineHaus\\building2",      "data\\images\\levels\\level_32\\statue_1",
            "data\\images\\levels\\level_32\\statue_2", "data\\images\\levels\\level_32\\statue_3",
            "data\\images\\levels\\level_35\\snowdrift_0", "data\\images\\levels\\level_35\\snowdrift_1",
            "data\\images\\levels\\level_35\\snowdrift_2", "data\\images\\levels\\level_31\\ice_floe_empty"};
        for (int32_t ore = 1; ore <= 3; ++ore)
            for (const char* suffix : {"_1", "_2", "_3", "_4", "_5", "_empty"})
                pictures.push_back("data\\images\\levels\\level_34\\ore" + std::to_string(ore) + suffix);
        for (int32_t ship = 1; ship <= 5; ++ship)
            for (int32_t k = 1; k <= 3; ++k)
                pictures.push_back("data\\images\\ParsingShip\\stage_" + std::to_string(ship) + std::to_string(k));
        for (const std::string& name : pictures)
            PutFramedAnimation(name, kPartPicture);
    }
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        second = Handle<Worker>();
        BuildingLevelTest::TearDown();
    }

    // The level with counters, three people, the goals panel (the caller's goal rows) and every
    // stage's row: one worker, 0.5 s, 1 wood, 3 stone of profit.
    void Begin(const std::function<void()>& goals = {})
    {
        Start(5);
        People(3.0f);
        PutEffect("goal_completed.pyro");
        GoalsPanel& panel = PutGoalsPanel();
        // Star times long enough for every test.
        if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
            time->limit3 = time->limit2 = 1.0e6f;
        if (goals)
            goals();
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        for (const char* key : kStageRows)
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

    // A structure made by the level's creation switch from its kind and placement; the footprint
    // of the index blocks three cells in a row at the placement, the other blocks none.
    template <class T> T& Make(int32_t typeId, int32_t variant, int32_t x = 400, int32_t y = 300, int32_t blocking = 0)
    {
        ObjectEditor* kind = Kind(typeId, {{20, 40, 4, false}}, variant);
        kind->workerPoints.Append({20, 40, 4, false});
        for (int32_t f = 0; f < 2; ++f)
        {
            kind->usedCells.Append(PoolArray<CellOffset>());
            if (f == blocking)
                for (int32_t cell : {0, 10, 20})
                    kind->usedCells.At(f).Append({cell, 10});
        }
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        CurrentLevelMap()->Refresh(true, false);
        auto* structure = dynamic_cast<T*>(made.Get());
        EXPECT_NE(structure, nullptr);
        return *structure;
    }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }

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

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    // Completes the goal through its item and waits for its token.
    void Complete(int32_t type)
    {
        GoalItem& goal = LevelGoal(type);
        goal.AddProgressFrom(goal.GetTarget(), Handle<>());
        StepUntil([&] { return goal.IsComplete(); });
        ASSERT_TRUE(goal.IsComplete()) << type;
    }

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

    // A left click of the player at the structure's centre, through the level's input.
    void Click(const PartialStructure& s)
    {
        const FloatPoint at{s.x + s.width / 2, s.y + s.height / 2};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
        // And the pointer moves on before the info window would open.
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

    // Whether the footprint cell 10 px right and down of the structure's corner is blocked.
    bool Blocked(const GameObject& s) { return CellBlocked(int32_t(s.x) + 10, int32_t(s.y) + 10); }

    // One stage worked to its end by the units the click sends.
    void Work(PartialStructure& s)
    {
        const int32_t before = s.stage;
        Order(s);
        StepUntil([&] { return s.stage != before; });
        ASSERT_EQ(s.stage, before + 1);
    }

    Handle<AmbientSoundManager> ambience;
    Handle<Worker> second;
};

TEST_F(PartialStructureTest, AWagonIsRepairedStageByStageOnceTheTraderIsTalkedTo)
{
    Begin(
        [&]
        {
            Goal(78, 1);
            Goal(92, 1);
        });
    Wagon& wagon = Make<Wagon>(kWagonType, 0);
    // Framed by its first picture.
    EXPECT_EQ(wagon.x, 360.0f);
    EXPECT_EQ(wagon.y, 250.0f);
    EXPECT_EQ(wagon.width, 80.0f);
    EXPECT_EQ(wagon.height, 60.0f);
    EXPECT_EQ(Text(wagon.InfoKey), "Wagon_1 info");
    EXPECT_EQ(wagon.Info, &BalanceRow("wagon 1"));
    EXPECT_EQ(wagon.goalLink.Get(), LevelGoalItem(92).Get());

    // No repair before the talk: a press orders nothing.
    Step(3);
    EXPECT_FALSE(wagon.NormalSelectable);
    EXPECT_FALSE(wagon.hittable);
    Click(wagon);
    EXPECT_EQ(wagon.WorkTimer, -1.0f);
    EXPECT_EQ(QueuedJob(wagon), nullptr);

    Complete(78);
    Step();
    EXPECT_TRUE(wagon.NormalSelectable);
    const std::vector<int32_t> before = Stock();
    const int32_t finishes = Count("work_finish");
    Order(wagon);
    EXPECT_EQ(Stock()[1], before[1] - 1);
    // The worker builds: dust rises, the next picture fades in over the current. The talk keeps
    // the first stage clickable, but a press while the work runs orders nothing more.
    StepUntil([&] { return wagon.WorkTimer > 0.2f; });
    ASSERT_GT(wagon.WorkTimer, 0.2f);
    ParticlesObject* dust = wagon.Dust();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->started);
    EXPECT_TRUE(wagon.NormalSelectable);
    const std::vector<int32_t> paid = Stock();
    Click(wagon);
    EXPECT_EQ(Stock(), paid);
    EXPECT_GT(wagon.WorkTimer, 0.0f);
    EXPECT_EQ(wagon.stageProgress, wagon.WorkTimer);
    EXPECT_EQ(DrawnAlphas(wagon), (std::vector<uint32_t>{255u, uint32_t(int32_t(wagon.stageProgress * 255.0f))}));
    EXPECT_EQ(wagon.stage, 0);

    StepUntil([&] { return wagon.stage == 1; });
    ASSERT_EQ(wagon.stage, 1);
    // Done: idle, clickable, paid through the worker, heard, the dust stopped, the next stage set.
    EXPECT_EQ(wagon.WorkTimer, -1.0f);
    EXPECT_EQ(wagon.stageProgress, 0.0f);
    EXPECT_TRUE(wagon.NormalSelectable);
    EXPECT_TRUE(wagon.glowOnHover);
    EXPECT_EQ(Stock()[2], before[2] + 3);
    EXPECT_EQ(Count("work_finish"), finishes + 1);
    EXPECT_FALSE(dust->started);
    EXPECT_EQ(Text(wagon.InfoKey), "Wagon_2 info");
    EXPECT_EQ(wagon.Info, &BalanceRow("wagon 2"));
    // The next picture at alpha 0 leaves no quad.
    EXPECT_EQ(DrawnAlphas(wagon), (std::vector<uint32_t>{255u}));
    EXPECT_EQ(LevelGoal(92).GetProgress(), 0);

    // From the second stage on the work start takes the presses away.
    Order(wagon);
    StepUntil([&] { return wagon.WorkTimer > 0.0f; });
    Step();
    EXPECT_FALSE(wagon.NormalSelectable);
    StepUntil([&] { return wagon.stage == 2; });
    EXPECT_EQ(wagon.Info, &BalanceRow("wagon 3"));
    Work(wagon);
    // Finished: the last row and key, the goal from the main building, no more presses, the last
    // picture drawn opaque.
    EXPECT_EQ(Text(wagon.InfoKey), "Wagon_4 info");
    EXPECT_EQ(wagon.Info, &BalanceRow("wagon 4"));
    EXPECT_EQ(LevelGoal(92).GetProgress(), 1);
    EXPECT_EQ(wagon.goalLink.Get(), nullptr);
    Step(3);
    EXPECT_FALSE(wagon.NormalSelectable);
    EXPECT_FALSE(wagon.hittable);
    EXPECT_EQ(DrawnAlphas(wagon), std::vector<uint32_t>{255u});
}

TEST_F(PartialStructureTest, WithTwoWorkersOnlyTheFirstOnesWorkMovesTheStage)
{
    // The repair goal keeps the level from being won by the talk alone.
    Begin(
        [&]
        {
            Goal(77, 1);
            Goal(90, 1);
        });
    // A second worker of the main building.
    second = CreateWorker();
    AddUnit(second, {120.0f, 120.0f});
    main->workers.Append(second);
    BalanceRow("building elder 1").peopleCost = 2;
    Complete(77);
    ElderHut& hut = Make<ElderHut>(kElderHutType, 0);
    Order(hut);
    GlobalTask* job = QueuedJob(hut);
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->workTasks.Count(), 2);
    const Handle<> first = Handle<>::FromIndex(FirstWorkStep(*job)->ownHandle);
    StepUntil([&] { return hut.WorkTimer > 0.0f; });
    int32_t frames = 0;
    while (hut.stage == 0 && frames++ < 600)
    {
        auto* step = dynamic_cast<Task*>(first.Get());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(hut.stageProgress, StepProgress(*step));
        Step();
    }
    EXPECT_EQ(hut.stage, 1);
    // The second worker's end does not move it again.
    Step(120);
    EXPECT_EQ(hut.stage, 1);
    EXPECT_EQ(Text(hut.InfoKey), "Building Elder_2 info");
}

TEST_F(PartialStructureTest, AFinishWithoutAWorkerPaysNothingAndTheSoundWaitsForQuiet)
{
    Begin([&] { Goal(120, 5); });
    RepairableBuilding& house = Make<RepairableBuilding>(kRepairableType, 2);
    Mine& mine = Make<Mine>(kMineType, 0, 600, 300);
    const std::vector<int32_t> before = Stock();
    ambience->voices.Append(GetSound(PoolString("work_finish"))->PlayAt(512.0f, true));
    const int32_t playing = Count("work_finish");
    Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("build"), 1.0f);
    PartialStructure::CallOnWorkDone(&house, step);
    EXPECT_EQ(house.stage, 1);
    EXPECT_EQ(house.Info, &BalanceRow("repair_statue2_1"));
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(Count("work_finish"), playing);
    // A mine's stage so finished still counts for its goal.
    mine.OnWorkDone(step);
    EXPECT_EQ(mine.stage, 1);
    EXPECT_EQ(LevelGoal(120).GetProgress(), 1);
    EXPECT_EQ(Stock(), before);
    sndStop(ambience->voices.ItemAt(0)->engineSound);
    ambience->voices.Clear();
    PartialStructure::CallOnWorkDone(&house, step);
    EXPECT_EQ(Count("work_finish"), playing + 1);
}

TEST_F(PartialStructureTest, TheDustStandsByThePrototypeVariantJustInFront)
{
    Begin();
    struct Case
    {
        int32_t variant;
        float fx; // fractions of the rectangle, or -1 for where the settings put it
        float fy;
    };
    for (const Case& c : {Case{0, 0.9375f, 0.5f}, Case{1, 0.75f, 0.75f}, Case{2, 0.75f, 0.75f},
                          Case{41, 0.75f, 0.75f}, Case{3, 0.9375f, 0.75f}, Case{4, 0.9375f, 0.75f},
                          Case{5, 0.9375f, 0.75f}, Case{7, -1.0f, -1.0f}})
    {
        RepairableBuilding& s = Make<RepairableBuilding>(kRepairableType, c.variant, 300 + 10 * c.variant, 400);
        ParticlesObject* dust = s.Dust();
        ASSERT_NE(dust, nullptr) << c.variant;
        Step();
        if (c.fx < 0.0f)
        {
            EXPECT_EQ(dust->offsetX, 0.0f) << c.variant;
            EXPECT_EQ(dust->offsetY, 0.0f) << c.variant;
        }
        else
        {
            EXPECT_EQ(dust->offsetX, s.x + c.fx * s.width) << c.variant;
            EXPECT_EQ(dust->offsetY, s.y + c.fy * s.height) << c.variant;
        }
        EXPECT_TRUE(dust->drawOffsetSet) << c.variant;
        EXPECT_GT(dust->DrawOrderKey(), s.DrawOrderKey()) << c.variant;
        s.removeRequested = true;
        Step();
    }
}

TEST_F(PartialStructureTest, BoundsComeFromTheFirstPictureOrTheSmallBoxAroundThePlacement)
{
    Begin();
    // Without pictures: the 10 x 10 box, and nothing drawn.
    RepairableBuilding& odd = Make<RepairableBuilding>(kRepairableType, 9, 500, 200);
    EXPECT_EQ(odd.x, 495.0f);
    EXPECT_EQ(odd.y, 195.0f);
    EXPECT_EQ(odd.width, 10.0f);
    EXPECT_EQ(odd.height, 10.0f);
    EXPECT_TRUE(DrawnAlphas(odd).empty());
    EXPECT_EQ(odd.Info, nullptr);
    // A mine without its stone picture too, though its ore pictures are there.
    Mine& bare = Make<Mine>(kMineType, 0, 600, 200);
    EXPECT_EQ(bare.x, 595.0f);
    EXPECT_EQ(bare.width, 10.0f);
    EXPECT_EQ(DrawnAlphas(bare).size(), 1u);
    // With its stone picture the mine takes the stone's frame.
    PutFramedAnimation("data\\images\\objects\\RoadObstacles\\Stone\\stone_2", {1, 30.0f, 20.0f, 5.0f, 6.0f});
    Mine& mine = Make<Mine>(kMineType, 1, 700, 200);
    EXPECT_EQ(mine.x, 705.0f);
    EXPECT_EQ(mine.y, 206.0f);
    EXPECT_EQ(mine.width, 30.0f);
    EXPECT_EQ(mine.height, 20.0f);
    // A house by its broken picture.
    RepairableBuilding& house = Make<RepairableBuilding>(kRepairableType, 1, 200, 500);
    EXPECT_EQ(house.x, 160.0f);
    EXPECT_EQ(house.y, 450.0f);
}

TEST_F(PartialStructureTest, AMineIsDugInFiveStagesEachCountingAndPaying)
{
    Begin([&] { Goal(120, 8); });
    PutFramedAnimation("data\\images\\objects\\RoadObstacles\\Stone\\stone_2", {1, 40.0f, 30.0f, -20.0f, -20.0f});
    Mine& mine = Make<Mine>(kMineType, 1);
    Mine& other = Make<Mine>(kMineType, 2, 600, 300);
    Mine& odd = Make<Mine>(kMineType, 3, 700, 500);
    EXPECT_FALSE(mine.Selection->big);
    EXPECT_EQ(mine.Info, &BalanceRow("mine"));
    EXPECT_EQ(Text(mine.InfoKey), "mine info");
    EXPECT_EQ(mine.Dust(), nullptr);
    ASSERT_EQ(mine.stages.Count(), 6);
    for (int32_t i = 0; i < 6; ++i)
    {
        const std::string name = std::string("data\\images\\levels\\level_34\\ore2") + (i < 5 ? "_" + std::to_string(i + 1) : "_empty");
        EXPECT_EQ(mine.StageImage(i)->resource.Get(), GetAnimation(PoolString(name.c_str()).ToLower()).Get()) << name;
    }
    EXPECT_EQ(other.stages.Count(), 6);
    // Another variant has no pictures and draws nothing.
    EXPECT_EQ(odd.stages.Count(), 0);
    EXPECT_TRUE(DrawnAlphas(odd).empty());

    // While digging, the current ore fades out as the next fades in.
    Order(mine);
    StepUntil([&] { return mine.stageProgress > 0.3f; });
    const float p = mine.stageProgress;
    EXPECT_EQ(DrawnAlphas(mine),
              (std::vector<uint32_t>{uint32_t(int32_t((1.0f - p) * 255.0f)), uint32_t(int32_t(p * 255.0f))}));
    StepUntil([&] { return mine.stage == 1; });
    for (int32_t s = 1; s < 5; ++s)
    {
        EXPECT_TRUE(mine.NormalSelectable) << s;
        const int32_t stone = Stock()[2];
        Work(mine);
        EXPECT_EQ(Stock()[2], stone + 3) << s;
        EXPECT_EQ(LevelGoal(120).GetProgress(), s + 1);
    }
    EXPECT_EQ(mine.stage, 5);
    Step(3);
    EXPECT_FALSE(mine.NormalSelectable);
    EXPECT_FALSE(mine.hittable);
    EXPECT_EQ(DrawnAlphas(mine), (std::vector<uint32_t>{255u}));
    // The other mine counts for the same goal.
    Work(other);
    EXPECT_EQ(LevelGoal(120).GetProgress(), 6);
}

TEST_F(PartialStructureTest, WorkWithoutDurationWrapsTheCrossFadeAlphas)
{
    Begin();
    Mine& mine = Make<Mine>(kMineType, 0);
    Wagon& wagon = Make<Wagon>(kWagonType, 0, 600, 300);
    Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("pick"), 0.0f);
    step->elapsed = 1.0f;
    for (PartialStructure* s : std::vector<PartialStructure*>{&mine, &wagon})
    {
        PartialStructure::CallOnWorkProgress(s, step);
        EXPECT_EQ(s->WorkTimer, -1.0f);
        EXPECT_EQ(s->stageProgress, -1.0f);
    }
    // 2 x 255 wraps to 254, -255 to 1.
    EXPECT_EQ(DrawnAlphas(mine), (std::vector<uint32_t>{254u, 1u}));
    EXPECT_EQ(DrawnAlphas(wagon), (std::vector<uint32_t>{255u, 1u}));
}

TEST_F(PartialStructureTest, EachRepairableVariantGoesThroughItsRowsKeysAndGoal)
{
    Begin(
        [&]
        {
            Goal(135, 5);
            Goal(138, 1);
            Goal(118, 1);
        });
    struct Case
    {
        int32_t variant;
        const char* infoKey;
        std::vector<const char*> rows; // by stage, up to the last job
        int32_t goalType;
    };
    const Case cases[] = {
        {0, "ChineHaus1 info", {"chine_haus_1"}, 135},
        {1, "ChineHaus2 info", {"chine_haus_2"}, 135},
        {2, "repair statue2", {"repair_statue2_0", "repair_statue2_1"}, 138},
        {3, "big snowdrift info", {"big_snowdrift_0", "big_snowdrift_1", "big_snowdrift_2"}, 118},
    };
    int32_t x = 300;
    for (const Case& c : cases)
    {
        RepairableBuilding& s = Make<RepairableBuilding>(kRepairableType, c.variant, x, 500, 1);
        x += 150;
        EXPECT_EQ(s.variant, c.variant);
        EXPECT_EQ(s.goalLink.Get(), LevelGoalItem(c.goalType).Get()) << c.variant;
        const int32_t progress = LevelGoal(c.goalType).GetProgress();
        for (size_t stage = 0; stage < c.rows.size(); ++stage)
        {
            EXPECT_EQ(Text(s.InfoKey), c.infoKey) << c.variant << " " << stage;
            EXPECT_EQ(s.Info, &BalanceRow(c.rows[stage])) << c.variant << " " << stage;
            EXPECT_EQ(s.footprintState, 0) << c.variant;
            EXPECT_EQ(LevelGoal(c.goalType).GetProgress(), progress) << c.variant;
            Work(s);
        }
        // Finished: the last row stays, the goal counts, no more presses.
        EXPECT_EQ(s.Info, &BalanceRow(c.rows.back())) << c.variant;
        EXPECT_EQ(LevelGoal(c.goalType).GetProgress(), progress + 1) << c.variant;
        EXPECT_EQ(s.goalLink.Get(), nullptr) << c.variant;
        Step(2);
        EXPECT_FALSE(s.hittable) << c.variant;
        EXPECT_FALSE(s.NormalSelectable) << c.variant;
        EXPECT_EQ(DrawnAlphas(s), std::vector<uint32_t>{255u}) << c.variant;
        // Only the snowdrift switches its footprint, and the grid follows.
        EXPECT_EQ(s.footprintState, c.variant == 3 ? 1 : 0) << c.variant;
        EXPECT_EQ(Blocked(s), c.variant == 3) << c.variant;
    }
    // Both houses counted for the same goal.
    EXPECT_EQ(LevelGoal(135).GetProgress(), 2);
}

TEST_F(PartialStructureTest, AHouseFinishedBeforeItsGoalOpensCountsOnceWhenItDoes)
{
    Begin(
        [&]
        {
            Goal(103, 1);
            Goal(135, 3, 0, {103});
        });
    RepairableBuilding& house = Make<RepairableBuilding>(kRepairableType, 0);
    ASSERT_FALSE(LevelGoal(135).IsActive());
    Work(house);
    Step(30);
    EXPECT_TRUE(house.goalPending);
    EXPECT_EQ(LevelGoal(135).GetProgress(), 0);
    EXPECT_NE(house.goalLink.Get(), nullptr);

    LevelGoal(103).AddProgressFrom(1, Handle<>());
    ASSERT_TRUE(LevelGoal(135).IsActive());
    Step();
    EXPECT_EQ(LevelGoal(135).GetProgress(), 1);
    EXPECT_FALSE(house.goalPending);
    EXPECT_EQ(house.goalLink.Get(), nullptr);
    Step(30);
    EXPECT_EQ(LevelGoal(135).GetProgress(), 1);

    // A second house, finished while the goal is open, counts at once for the same goal.
    RepairableBuilding& second = Make<RepairableBuilding>(kRepairableType, 1, 600, 300);
    Work(second);
    EXPECT_EQ(LevelGoal(135).GetProgress(), 2);
    EXPECT_FALSE(second.goalPending);
}

TEST_F(PartialStructureTest, TheElderHutWaitsForItsTalkAndCountsWhenRepaired)
{
    Begin(
        [&]
        {
            Goal(77, 1);
            Goal(90, 1);
        });
    Complete(77);
    // The talk done before the hut stands: clickable from its first update.
    ElderHut& hut = Make<ElderHut>(kElderHutType, 0);
    EXPECT_EQ(Text(hut.InfoKey), "Building Elder_1 info");
    EXPECT_EQ(hut.Info, &BalanceRow("building elder 1"));
    Step();
    EXPECT_TRUE(hut.NormalSelectable);
    Work(hut);
    EXPECT_EQ(hut.Info, &BalanceRow("building elder 2"));
    EXPECT_EQ(LevelGoal(90).GetProgress(), 0);
    Work(hut);
    EXPECT_EQ(LevelGoal(90).GetProgress(), 1);
    EXPECT_EQ(hut.goalLink.Get(), nullptr);
    Step(2);
    EXPECT_FALSE(hut.hittable);
    EXPECT_EQ(DrawnAlphas(hut), std::vector<uint32_t>{255u});
}

TEST_F(PartialStructureTest, AnElderHutWhoseTalkNeverHappensStaysShut)
{
    Begin(
        [&]
        {
            Goal(77, 1);
            Goal(90, 1);
        });
    ElderHut& hut = Make<ElderHut>(kElderHutType, 0);
    Step(60);
    EXPECT_FALSE(hut.NormalSelectable);
    EXPECT_FALSE(hut.hittable);
    EXPECT_FALSE(hut.glowOnHover);
}

TEST_F(PartialStructureTest, AWreckIsTakenApartByItsVariantsRowsAndVanishes)
{
    Begin([&] { Goal(99, 3); });
    ParsingShips& ship = Make<ParsingShips>(kParsingShipType, 1, 400, 300, 0);
    EXPECT_EQ(ship.editorRecord->variant, 1);
    EXPECT_EQ(ship.placementRecord->prototype, ship.editorRecord);
    EXPECT_EQ(ship.stages.Count(), 3);
    EXPECT_EQ(ship.StageImage(2)->resource.Get(),
              GetAnimation(PoolString("data\\images\\ParsingShip\\stage_13").ToLower()).Get());
    EXPECT_EQ(ship.goalLink.Get(), LevelGoalItem(99).Get());
    EXPECT_TRUE(ship.blocking);
    Step(2);
    EXPECT_TRUE(Blocked(ship));
    for (int32_t s = 1; s <= 3; ++s)
    {
        EXPECT_EQ(Text(ship.InfoKey), "ParsingShip_1_" + std::to_string(s) + " info");
        EXPECT_EQ(ship.Info, &BalanceRow(("parsing ship_1_" + std::to_string(s)).c_str()));
        Work(ship);
    }
    // Gone: counted, its footprint switched, no path preview, the grid free, nothing drawn.
    EXPECT_EQ(LevelGoal(99).GetProgress(), 1);
    EXPECT_EQ(ship.footprintState, 1);
    EXPECT_FALSE(ship.blocking);
    EXPECT_FALSE(Blocked(ship));
    Step(2);
    EXPECT_FALSE(ship.hittable);
    EXPECT_TRUE(DrawnAlphas(ship).empty());

    // Other variants use their own number.
    ParsingShips& fifth = Make<ParsingShips>(kParsingShipType, 5, 600, 300);
    EXPECT_EQ(Text(fifth.InfoKey), "ParsingShip_5_1 info");
    fifth.stage = 2;
    fifth.UpdateStageInfo();
    EXPECT_EQ(fifth.Info, &BalanceRow("parsing ship_5_3"));
}

TEST_F(PartialStructureTest, AWreckOfAnUnknownVariantStillCountsAndSwitchesItsFootprint)
{
    Begin([&] { Goal(99, 3); });
    ParsingShips& ship = Make<ParsingShips>(kParsingShipType, 7, 400, 300, 0);
    EXPECT_EQ(ship.stages.Count(), 0);
    EXPECT_EQ(ship.Info, nullptr);
    EXPECT_EQ(ship.InfoKey.Length(), 0);
    EXPECT_EQ(ship.goalLink.Get(), LevelGoalItem(99).Get());
    EXPECT_TRUE(DrawnAlphas(ship).empty());
    Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("build"), 1.0f);
    for (int32_t i = 0; i < 3; ++i)
        PartialStructure::CallOnWorkDone(&ship, step);
    EXPECT_EQ(ship.stage, 3);
    EXPECT_EQ(LevelGoal(99).GetProgress(), 1);
    EXPECT_EQ(ship.footprintState, 1);
    EXPECT_FALSE(Blocked(ship));
}

TEST_F(PartialStructureTest, EveryStageChangeLetsTheLevelHideItsMapInTheLastWrecks)
{
    Begin();
    std::vector<ParsingShips*> wrecks;
    for (int32_t i = 0; i < 4; ++i)
        wrecks.push_back(&Make<ParsingShips>(kParsingShipType, 1 + i, 150 + 200 * i, 600));
    Fragment& map = objects.Place(*level.Get(), CreateFragment(nullptr), objects.Kind(158, 9), {-30, -30, 10, 10});
    map.InfoKey = PoolString("map info");
    // As the level's load leaves it when its files hold the map.
    level->mapFragmentPlaced = false;
    Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("build"), 1.0f);
    // Four standing: a change of stage hides nothing.
    PartialStructure::CallOnWorkDone(wrecks[0], step);
    EXPECT_FALSE(level->mapFragmentPlaced);
    EXPECT_EQ(map.x, -30.0f);
    // One of them gone: the next change, of another ship's first stage, hides the map in one of the
    // three left.
    wrecks[1]->stage = 3;
    PartialStructure::CallOnWorkDone(wrecks[2], step);
    ASSERT_TRUE(level->mapFragmentPlaced);
    bool onAWreck = false;
    for (ParsingShips* w : {wrecks[0], wrecks[2], wrecks[3]})
        onAWreck = onAWreck || (map.x >= w->x && map.x <= w->x + w->width);
    EXPECT_TRUE(onAWreck) << map.x;
}
} // namespace
