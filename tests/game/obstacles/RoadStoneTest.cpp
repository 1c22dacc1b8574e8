// Road stones from the level's creation switch to their removal: their looks by variant, the order,
// the work of a real worker, the cleared road, the pay, the goal and the removal with the shadow.
#include "game/buildings/BuildingLevelFixture.h"

#include "core/MemoryManager.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/hud/GoalItem.h"
#include "game/hud/TimePanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadStone.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/quests/WorkCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

constexpr const char* kStoneImages[] = {
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_0",       "data\\images\\objects\\RoadObstacles\\Stone\\stone_1",
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_2",       "data\\images\\objects\\RoadObstacles\\Stone\\stone_3",
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_4",       "data\\images\\objects\\RoadObstacles\\Stone\\stone_5",
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_0_snow",  "data\\images\\objects\\RoadObstacles\\Stone\\stone_1_snow",
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_2_snow",  "data\\images\\objects\\RoadObstacles\\Stone\\stone_3_shadow",
    "data\\images\\objects\\RoadObstacles\\Stone\\stone_4_shadow", "data\\images\\objects\\RoadObstacles\\Stone\\stone_5_shadow",
    "data\\images\\objects\\RoadObstacles\\trol_obstacle"};

std::string NameOf(const Task& task)
{
    return std::string(task.name.CStr(), size_t(task.name.Length()));
}

class RoadStoneTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        // The big sand stone's pictures stay missing.
        for (const char* name : kStoneImages)
            if (std::string(name).find("stone_5") == std::string::npos)
                PutFramedAnimation(name, {1, 40.0f, 30.0f, 0.0f, 0.0f});
        PutFramedAnimation("data\\images\\gui\\icons\\chop_load");
    }
    void TearDown() override
    {
        if (game.Get() != nullptr)
            game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        BuildingLevelTest::TearDown();
    }

    // The level with its counters, workers, the road goal (and the troll's) and the experience of
    // the deed; goal 9 waits for goal 103 when asked.
    void Begin(int32_t number, bool roadGoalWaits = false, bool goals = true)
    {
        Start(number);
        People(3.0f);
        PutEffect("goal_completed.pyro");
        if (goals)
        {
            GoalsPanel& panel = PutGoalsPanel();
            // Star times long enough for every test: no star is lost meanwhile.
            if (auto* time = dynamic_cast<TimePanel*>(panel.timePanel.Get()))
                time->limit3 = time->limit2 = 1.0e6f;
            Goal(103, 1);
            if (roadGoalWaits)
                Goal(9, 5, 0, {103});
            else
                Goal(9, 5);
        }
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        game->expirienceManager->pointsTable.Insert(PoolString("action_remove_roadwoods"), 7);
        for (const RoadStone::Look& look : RoadStone::kLooks)
        {
            ObjectInfo& row = BalanceRow(look.row);
            row.ResetData();
            row.peopleCost = 1;
            row.timeCost = 1.0f;
            row.woodCost = 2;
            row.waterCost = 1;
            row.stoneProfit = 6;
        }
        Give(10);
        // What the level makes once on its first steps.
        Step(5);
    }

    // A stone of the variant made by the level's creation switch from its kind and placement, its
    // footprint three cells in a row.
    RoadStone& Stone(int32_t variant, int32_t x = 400, int32_t y = 300, bool snow = false)
    {
        ObjectEditor* kind = Kind(86, {{20, 40, 4, false}}, variant);
        kind->name = PoolString(("Objects\\stone " + std::to_string(variant)).c_str());
        kind->workerPoints.Append({20, 40, 4, false});
        kind->usedCells.Append(PoolArray<CellOffset>());
        for (int32_t cell : {0, 10, 20})
            kind->usedCells.At(0).Append({cell, 10});
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = x;
        placement->y = y;
        placement->snow = snow;
        Handle<GameObject> made = level->CreateObject(kind, placement);
        level->AddObject(made);
        level->RegisterObject(made);
        // As the level's load does once its objects stand.
        CurrentLevelMap()->Refresh(true, false);
        return *dynamic_cast<RoadStone*>(made.Get());
    }

    bool CellBlocked(int32_t px, int32_t py)
    {
        LevelMap* map = CurrentLevelMap();
        const int32_t column = int32_t(float(px) * kColumns / 1024.0f);
        const int32_t row = int32_t(float(py) * kRows / 768.0f);
        return (map->cellFlags.At(row * kColumns + column) & 1) != 0;
    }

    bool OnLevel(const Handle<>& object)
    {
        return level->objects.IndexOf(object) >= 0;
    }

    // The alphas of the quads a draw of the object puts on the screen.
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

    // Nothing of the object shows: no quad, or only transparent ones.
    bool Unseen(GameObject& object)
    {
        for (uint32_t alpha : DrawnAlphas(object))
            if (alpha != 0)
                return false;
        return true;
    }

    GoalItem& LevelGoal(int32_t type) { return *dynamic_cast<GoalItem*>(LevelGoalItem(type).Get()); }

    // The names of the Tasks the unit has still to do (with the steps of its step lists).
    std::vector<std::string> TaskNames(const Handle<>& unit)
    {
        std::vector<std::string> names;
        std::function<void(PoolArray<Handle<>>&)> walk = [&](PoolArray<Handle<>>& list)
        {
            for (int32_t i = 0; i < list.Count(); ++i)
                if (auto* task = dynamic_cast<Task*>(list.ItemAt(i).Get()))
                {
                    if (task->name.Length() > 0)
                        names.push_back(NameOf(*task));
                    walk(task->subTasks);
                }
        };
        if (auto* human = dynamic_cast<Human*>(unit.Get()))
            walk(human->tasks);
        return names;
    }

    // The player clicks the standing stone once the level has taken it in.
    void Order(RoadStone& stone)
    {
        Step(5);
        ASSERT_TRUE(stone.reachable);
        stone.OnMouseDown({float(stone.placementRecord->x) + 10.0f, float(stone.placementRecord->y) + 10.0f}, 0);
        ASSERT_EQ(stone.WorkTimer, 0.0f);
    }

    // The worker clears the ordered stone (the caller holds it).
    void Clear(RoadStone& stone)
    {
        Order(stone);
        StepUntil([&] { return !stone.enabled; });
        ASSERT_FALSE(stone.enabled);
    }

    // Frames until the condition holds (at most the limit).
    template <class F> int32_t StepUntil(F done, int32_t limit = 1200)
    {
        int32_t frames = 0;
        while (!done() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    Handle<AmbientSoundManager> ambience;
};

TEST_F(RoadStoneTest, AClickedSandStoneIsPickedClearedPaidCountedAndLeavesWithItsShadow)
{
    Begin(5);
    RoadStone& stone = Stone(4);
    const Handle<> self = Handle<>::FromIndex(stone.ownHandle);
    const Handle<> shadow = stone.companion;
    ASSERT_NE(shadow.Get(), nullptr);
    auto* shade = dynamic_cast<AnimationObject*>(shadow.Get());
    EXPECT_EQ(shade->layer, -2);
    EXPECT_FALSE(shade->hittable);
    EXPECT_TRUE(OnLevel(shadow));
    EXPECT_EQ(shade->placementRecord, &stone.placementCopy);
    EXPECT_EQ(stone.Info, &BalanceRow("road stone sands"));
    EXPECT_EQ(std::string(stone.InfoKey.CStr()), "road stone sands info");
    EXPECT_EQ(stone.snowImage.Get(), nullptr);
    // The shadow stands where the stone stands.
    EXPECT_EQ(stone.placementCopy.x, 400);
    EXPECT_EQ(stone.placementCopy.y, 300);

    Step(5);
    EXPECT_TRUE(CellBlocked(410, 310));
    EXPECT_TRUE(stone.NormalSelectable);
    EXPECT_TRUE(stone.hittable);
    EXPECT_EQ(stone.fade, 1.0f);
    ASSERT_TRUE(stone.reachable);

    // The click pays the price at once and orders one worker.
    const std::vector<int32_t> before = Stock();
    stone.OnMouseDown({410.0f, 310.0f}, 0);
    EXPECT_EQ(stone.WorkTimer, 0.0f);
    EXPECT_EQ(Stock(), (std::vector<int32_t>{before[0], before[1] - 2, before[2], before[3], before[4] - 1}));
    ASSERT_NE(QueuedJob(stone), nullptr);

    // A worker walks up and picks: from the work's start the stone takes no press.
    const Handle<> pick = Handle<>::FromIndex(FirstWorkStep(*QueuedJob(stone))->ownHandle);
    StepUntil([&] { return stone.WorkTimer > 0.0f; });
    ASSERT_GT(stone.WorkTimer, 0.0f);
    const Handle<> worker = dynamic_cast<Task*>(pick.Get())->unit;
    ASSERT_NE(dynamic_cast<Worker*>(worker.Get()), nullptr);
    EXPECT_EQ(NameOf(*dynamic_cast<Task*>(pick.Get())), "pick");
    Step();
    EXPECT_FALSE(stone.NormalSelectable);
    EXPECT_FALSE(stone.hittable);
    // Drawn fading with the work: the alpha of sqrt(1 - progress).
    const float removal = stone.removal;
    EXPECT_EQ(removal, stone.WorkTimer);
    EXPECT_EQ(DrawnAlphas(stone),
              std::vector<uint32_t>{uint32_t(int32_t(std::sqrt(1.0f - removal) * stone.fade * 255.0f) & 255)});
    EXPECT_TRUE(CellBlocked(410, 310));

    const int32_t finishes = Count("work_finish");
    const int32_t points = game->expirienceManager->levelPoints;
    StepUntil([&] { return !stone.enabled; });
    ASSERT_FALSE(stone.enabled);
    // The work done: the road is free, the worker shows the stone's profit, the deed and the goal count.
    EXPECT_EQ(stone.removal, 1.0f);
    EXPECT_EQ(stone.WorkTimer, -1.0f);
    EXPECT_EQ(stone.footprintState, 1);
    EXPECT_FALSE(CellBlocked(410, 310));
    EXPECT_FALSE(CellBlocked(430, 310));
    EXPECT_EQ(Stock()[2], before[2] + 6);
    EXPECT_EQ(game->expirienceManager->levelPoints, points + 7);
    EXPECT_EQ(LevelGoal(9).GetProgress(), 1);
    EXPECT_EQ(Count("work_finish"), finishes + 1);
    EXPECT_TRUE(Unseen(stone));
    // Then the worker carries the stone home.
    EXPECT_EQ(TaskNames(worker), std::vector<std::string>{"carry"});

    // The next update takes the stone and its shadow off the level.
    Step();
    EXPECT_FALSE(OnLevel(self));
    EXPECT_FALSE(OnLevel(shadow));
}

TEST_F(RoadStoneTest, TheFinishSoundWaitsForQuietAndTheFootprintFlipsEitherWay)
{
    Begin(5);
    RoadStone& stone = Stone(1);
    // Held: a stone cleared before its own update in a frame leaves the level in that frame.
    const Handle<> self = Handle<>::FromIndex(stone.ownHandle);
    stone.footprintState = 1;
    // An ambience voice plays: the work is done all the same, without the sound.
    ambience->voices.Append(GetSound(PoolString("work_finish"))->PlayAt(512.0f, true));
    const int32_t finishes = Count("work_finish");
    Clear(stone);
    EXPECT_EQ(stone.footprintState, 0);
    EXPECT_EQ(Count("work_finish"), finishes);
    EXPECT_EQ(LevelGoal(9).GetProgress(), 1);
    sndStop(ambience->voices.ItemAt(0)->engineSound);
    ambience->voices.Clear();
}

TEST_F(RoadStoneTest, OnLevelTwentySevenAClearedStoneWaitsUnseenForItsGoal)
{
    Begin(27, true);
    RoadStone& stone = Stone(4);
    const Handle<> self = Handle<>::FromIndex(stone.ownHandle);
    Clear(stone);
    EXPECT_FALSE(LevelGoal(9).IsActive());
    Step(120);
    // Still there, drawn with nothing, taking no press, counted for nothing, its fade at the floor.
    EXPECT_TRUE(OnLevel(self));
    EXPECT_TRUE(stone.goalPending);
    EXPECT_FALSE(stone.hittable);
    EXPECT_TRUE(Unseen(stone));
    EXPECT_EQ(LevelGoal(9).GetProgress(), 0);
    EXPECT_EQ(stone.fade, 0.5f);

    // The goal it waits for becomes active: the first update counts it and takes it off.
    LevelGoal(103).AddProgressFrom(1, Handle<>());
    ASSERT_TRUE(LevelGoal(9).IsActive());
    Step();
    EXPECT_EQ(LevelGoal(9).GetProgress(), 1);
    EXPECT_FALSE(OnLevel(self));
}

TEST_F(RoadStoneTest, ElsewhereAnInactiveGoalIgnoresTheClearedStoneWhichLeavesAtOnce)
{
    Begin(5, true);
    RoadStone& stone = Stone(0);
    const Handle<> self = Handle<>::FromIndex(stone.ownHandle);
    Clear(stone);
    EXPECT_FALSE(stone.goalPending);
    Step();
    EXPECT_FALSE(OnLevel(self));
    LevelGoal(103).AddProgressFrom(1, Handle<>());
    Step();
    EXPECT_EQ(LevelGoal(9).GetProgress(), 0);
}

TEST_F(RoadStoneTest, WithoutItsGoalOnThePanelAStoneClearsAndCountsForNothing)
{
    Begin(5, false, false);
    RoadStone& stone = Stone(6);
    const Handle<> self = Handle<>::FromIndex(stone.ownHandle);
    EXPECT_EQ(stone.goalLink.Get(), nullptr);
    Clear(stone);
    EXPECT_EQ(stone.footprintState, 1);
    Step(2);
    EXPECT_FALSE(OnLevel(self));
}

TEST_F(RoadStoneTest, EachVariantHasItsLooksRowAndGoal)
{
    struct Case
    {
        int32_t variant;
        bool snowFlag;
        const char* row;
        const char* infoKey;
        size_t quads; // drawn by the stone itself
        const char* companion;
        int32_t goalType;
    };
    const Case cases[] = {
        {0, false, "road stone small", "road stone info", 1, nullptr, 9},
        {0, true, "road stone small", "road stone info", 2, nullptr, 9},
        {1, true, "road stone", "road stone info", 2, nullptr, 9},
        {2, false, "road stone big", "road stone info", 1, nullptr, 9},
        {2, true, "road stone big", "road stone info", 2, nullptr, 9},
        {3, true, "road stone small sands", "road stone sands info", 1,
         "data\\images\\objects\\RoadObstacles\\Stone\\stone_3_shadow", 9},
        {4, false, "road stone sands", "road stone sands info", 1,
         "data\\images\\objects\\RoadObstacles\\Stone\\stone_4_shadow", 9},
        {6, false, "road_trol_stone", "road trol stone info", 1, "data\\images\\objects\\RoadObstacles\\trol_obstacle",
         103},
    };
    Begin(5);
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.variant) + (c.snowFlag ? " snowy" : "");
        RoadStone& stone = Stone(c.variant, 400, 300, c.snowFlag);
        EXPECT_EQ(stone.Info, &BalanceRow(c.row)) << what;
        EXPECT_EQ(std::string(stone.InfoKey.CStr()), c.infoKey) << what;
        EXPECT_EQ(stone.goalLink.Get(), LevelGoalItem(c.goalType).Get()) << what;
        auto* image = dynamic_cast<Animation*>(stone.image.Get());
        ASSERT_NE(image, nullptr) << what;
        EXPECT_EQ(image->resource.Get(), GetAnimation(PoolString(RoadStone::kLooks[c.variant].image).ToLower()).Get())
            << what;
        EXPECT_EQ(DrawnAlphas(stone), std::vector<uint32_t>(c.quads, 255u)) << what;
        auto* companion = dynamic_cast<AnimationObject*>(stone.companion.Get());
        if (c.companion == nullptr)
            EXPECT_EQ(companion, nullptr) << what;
        else
        {
            ASSERT_NE(companion, nullptr) << what;
            EXPECT_EQ(companion->layer, -2) << what;
            EXPECT_FALSE(companion->hittable) << what;
            EXPECT_EQ(DrawnAlphas(*companion).size(), 1u) << what;
            EXPECT_TRUE(OnLevel(stone.companion)) << what;
        }
        const Handle<> companionHandle = stone.companion;
        level->RemoveObjectAt(level->objects.IndexOf(Handle<>::FromIndex(stone.ownHandle)));
        if (companionHandle.Get() != nullptr)
        {
            EXPECT_FALSE(OnLevel(companionHandle)) << what;
        }
    }
}

TEST_F(RoadStoneTest, AStoneOfAnUnknownVariantIsInertAndAStoneWithoutPicturesDrawsNothing)
{
    Begin(5);
    RoadStone& odd = Stone(7);
    Step(3);
    EXPECT_FALSE(odd.NormalSelectable);
    EXPECT_FALSE(odd.hittable);
    EXPECT_EQ(odd.Info, nullptr);
    EXPECT_TRUE(DrawnAlphas(odd).empty());
    const std::vector<int32_t> before = Stock();
    odd.OnMouseDown({410.0f, 310.0f}, 0);
    EXPECT_EQ(odd.WorkTimer, -1.0f);
    EXPECT_EQ(Stock(), before);

    // Pictures missing from the tables: the stone stands, drawn with nothing, without a shadow.
    RoadStone& bare = Stone(5, 600, 300);
    EXPECT_EQ(bare.companion.Get(), nullptr);
    EXPECT_TRUE(DrawnAlphas(bare).empty());
    Step(2);
    EXPECT_TRUE(bare.NormalSelectable);
}

TEST_F(RoadStoneTest, TheAlphaFollowsTheRemovalUnclampedAndTheFadeStaysInItsRange)
{
    Begin(5);
    RoadStone& stone = Stone(1);
    struct Case
    {
        float elapsed;
        float duration;
        uint32_t alpha;
    };
    // sqrt(1 - 0.75) = 0.5: 127; no duration gives -1, sqrt 2 wraps past 255.
    for (const Case& c : {Case{3.0f, 4.0f, 127u}, Case{0.0f, 4.0f, 255u}, Case{1.0f, 0.0f, 104u}})
    {
        Handle<Task> step = MakeNamedTask(Handle<>(), PoolString("pick"), c.duration);
        step->elapsed = c.elapsed;
        RoadIce::CallOnWorkProgress(&stone, step);
        EXPECT_EQ(stone.WorkTimer, stone.removal);
        EXPECT_EQ(DrawnAlphas(stone), std::vector<uint32_t>{c.alpha}) << c.elapsed << "/" << c.duration;
    }
    stone.removal = 0.0f;
    stone.WorkTimer = -1.0f;
    Step(60);
    EXPECT_EQ(stone.fade, 1.0f);
    stone.enabled = false;
    Step(20);
    EXPECT_NEAR(stone.fade, 1.0f - 20 * kStep, 1e-4f);
    Step(60);
    EXPECT_EQ(stone.fade, 0.5f);
    stone.enabled = true;
    Step(60);
    EXPECT_EQ(stone.fade, 1.0f);
}
} // namespace
