/*
 * Tests how a Human unit moves and what it shows along the way: waits, dust emitters tied to
 * ground speed, splines, water and ferries renaming the step it walks, the recall of an idle unit
 * outside, and the delay before a job. SetUp registers the villager animations and sounds once.
 * MakeHuman builds one unit with those animation names and keeps it in the shared handle `human`,
 * and Walk appends an already started step with a fixed route to it. Each test then steps the
 * level and reads the unit's fields. TearDown drops the handle and puts the global move-speed
 * bonus back, since some tests change it.
 */
#include "game/units/Human.h"

#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/Bonuses.h"
#include "testkit/DrawnDots.h"
#include "testkit/UnitLevelFixture.h"

#include "core/ResourceTable.h"
#include "game/presentation/ParticlesObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class HumanTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // These five paths must match the ones MakeHuman builds, or the unit's animations would
        // have no resource behind them.
        for (const char* name : {"idle", "move", "carry", "boat", "ferry"})
            PutOrientedAnimation(std::string("data\\images\\villager\\") + name);
        // The paddle sound is given 0.5, the same value the water test expects in the shared
        // paddle countdown right after it plays.
        PutSound("boat_paddle", 0.5f);
        PutSound("worker_collect");
        PutSound("worker_collect_building");
    }
    void TearDown() override
    {
        human = Handle<Human>();
        // Bonus::UnitMoveSpeed is static and outlives the test, so a changed value would carry
        // into the next one; 175 is what the dust test calls the default speed.
        Bonus::UnitMoveSpeed = 175.0f;
        UnitLevelTest::TearDown();
    }

    // Each call replaces the unit in `human`, but the earlier unit stays in the level until the
    // test removes it; `out` defaults to true, so the unit starts outside.
    Human& MakeHuman(FloatPoint at, bool out = true)
    {
        human = CreateObject<Human>();
        for (const char* name : {"idle", "move", "carry", "boat", "ferry"})
            human->animations.Insert(PoolString(name), CreateObject<OrientedAnimation>(PoolString(
                                                           (std::string("data\\images\\villager\\") + name).c_str())));
        human->idleName = PoolString("idle");
        human->moveName = PoolString("move");
        human->outside = out;
        return AddUnit(human, at);
    }

    // A step planned already, walking to the point under the name.
    Handle<Task> Walk(const std::vector<RoutePoint>& route, const char* name = "")
    {
        Handle<Task> step = MakeTask3(human, Handle<>(), PoolString(name));
        // Marked as begun, so the test's route is the one walked.
        step->started = 1;
        for (const RoutePoint& p : route)
            step->route.Append(p);
        human->tasks.Append(step);
        return step;
    }

    Handle<Human> human;
};

TEST_F(HumanTest, AWaitHoldsTheUnitAndIsCutToFiveSeconds)
{
    LoadLevel(5);
    MakeHuman({100, 100});
    Walk({{300, 100, 1, -1}});
    // The wait is asked for 9 s, but after one frame it reads 5 s, and the unit has not moved.
    human->Wait(9.0f);
    EXPECT_TRUE(human->busy);
    Step();
    EXPECT_EQ(human->waitTime, 5.0f);
    EXPECT_EQ(human->x, 100.0f);
    // 0.03 s runs out within two frames of 0.017 s (0.034 in all), still without a step; the third
    // frame moves the unit 175 × 0.017 = 2.975 pixels.
    human->waitTime = 0.03f;
    Step(2);
    EXPECT_EQ(human->waitTime, 0.0f);
    EXPECT_EQ(human->x, 100.0f);
    Step();
    EXPECT_NEAR(human->x, 102.975f, 1e-4);
}

TEST_F(HumanTest, DustFollowsTheGroundSpeed)
{
    // Row 0 ordinary ground, row 20 mud at half speed.
    SetTerrain(0, 20, 101, 20, kMud);
    LoadLevel(5);
    struct Row
    {
        const char* what;
        float walking;
        float y;
        bool run;
        bool walk;
    };
    // 200 raises only the run dust; 175 and 140 raise only the walk dust; 139 raises neither. Mud
    // halves 175 to 87.5, which is below the walk's bound, so it also raises neither.
    for (const Row& row : std::vector<Row>{{"default speed", 175.0f, 5.0f, false, true},
                                          {"speed bonus", 200.0f, 5.0f, true, false},
                                          {"lower bound of the walk", 140.0f, 5.0f, false, true},
                                          {"below it", 139.0f, 5.0f, false, false},
                                          {"mud", 175.0f, 205.0f, false, false}})
    {
        Bonus::UnitMoveSpeed = row.walking;
        // y 205 puts the unit in the mud row set above; y 5 keeps it on ordinary ground.
        MakeHuman({100, row.y});
        Walk({{500, int32_t(row.y), 1, -1}});
        Step();
        EXPECT_EQ(human->runDust->started != 0, row.run) << row.what;
        EXPECT_EQ(human->walkDust->started != 0, row.walk) << row.what;
        // Standing: both stop at once.
        human->ClearTasks();
        Step();
        EXPECT_EQ(human->runDust->started, 0) << row.what;
        EXPECT_EQ(human->walkDust->started, 0) << row.what;
        // Removed so that the next row's MakeHuman starts from a fresh unit.
        level->RemoveObject(human);
    }
}

TEST_F(HumanTest, OnASplineOnlyTheFerryLinesDustAndALowLayerNever)
{
    LoadLevel(5);
    AddSpline("path", {{100, 100}, {300, 100}});
    AddSpline("shuttle_forward_shuttle_back", {{100, 300}, {300, 300}});
    MakeHuman({100, 100});
    // The first walk follows the "path" spline and must raise no dust.
    Walk({{300, 100, 1, 0}});
    Step(2);
    EXPECT_EQ(human->walkDust->started, 0);
    level->RemoveObject(human);

    MakeHuman({100, 300});
    // The second follows the shuttle spline, and one frame of walk dust starts there.
    Walk({{300, 300, 1, 1}});
    Step(2);
    EXPECT_EQ(human->walkDust->started, 1);
    // A layer of -2 stops the dust on the very next frame, even on the ferry line.
    human->layer = -2;
    Step();
    EXPECT_EQ(human->walkDust->started, 0);
}

TEST_F(HumanTest, WaterGivesTheBoatAndOnePaddleCountdownForAll)
{
    // Columns 20 and beyond are water.
    SetTerrain(20, 0, 101, 75, kWater);
    LoadLevel(5);
    MakeHuman({210, 100});
    Handle<Human> first = human;
    // The unit starts at x 210, in the water columns, so its first frame already renames the step
    // to "boat" and stores the land name for later.
    Handle<Task> step = Walk({{600, 100, 6, -1}, {600, 150, 1, -1}});
    Step();
    EXPECT_EQ(std::string(step->name.CStr()), "boat");
    EXPECT_EQ(std::string(human->landName.CStr()), "move");
    EXPECT_EQ(human->activeAnim.Slot(), human->FindAnimation(PoolString("boat"))->ownHandle);
    // 70 / 175 of the walking speed.
    EXPECT_NEAR(human->x - 210.0f, 70.0f * kStep, 1e-3);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"boat_paddle"});
    EXPECT_NEAR(Human::paddleCountdown, 0.5f, 1e-3);

    // A second unit on the water shares the countdown: no second paddle while it runs.
    MakeHuman({220, 200});
    Walk({{600, 200, 6, -1}});
    // Ten frames are 0.17 s, well inside the 0.5 s countdown, so the second boat plays no paddle
    // of its own; the first boat raises no walk dust either.
    Step(10);
    EXPECT_EQ(SoundNames().size(), 1u);
    EXPECT_EQ(first->walkDust->started, 0);

    // A level load puts the countdown back.
    level->RemoveObject(first);
    level->RemoveObject(human);
    // Both handles are cleared after the removal, so no unit survives into the next level load.
    first = Handle<Human>();
    human = Handle<Human>();
    LoadLevel(6);
    EXPECT_EQ(Human::paddleCountdown, 0.0f);
}

TEST_F(HumanTest, AshoreTheStepTakesItsNameBackAndAnUnnamedOneWalksOnAsMove)
{
    SetTerrain(0, 0, 19, 75, kWater);
    LoadLevel(5);
    MakeHuman({100, 100});
    Handle<Task> step = Walk({{400, 100, 1, -1}, {400, 300, 1, -1}}, "carry");
    Step();
    EXPECT_EQ(std::string(step->name.CStr()), "boat");
    // The loop runs until the unit reaches x 250, past the water columns 0 to 19, with a cap of
    // 400 frames.
    for (int i = 0; i < 400 && human->x < 250; ++i)
        Step();
    EXPECT_EQ(std::string(step->name.CStr()), "carry");
    // Once ashore, the stored land name is emptied and the carry animation is active again.
    EXPECT_EQ(human->landName.Length(), 0);
    EXPECT_EQ(human->activeAnim.Slot(), human->FindAnimation(PoolString("carry"))->ownHandle);
    level->RemoveObject(human);

    MakeHuman({100, 200});
    Handle<Task> unnamed = Walk({{400, 200, 1, -1}, {400, 300, 1, -1}});
    for (int i = 0; i < 400 && human->x < 250; ++i)
        Step();
    // A step with no name gets the unit's move name once it comes ashore.
    EXPECT_EQ(std::string(unnamed->name.CStr()), "move");
}

TEST_F(HumanTest, TheFerryTakesTheBagAlongForACarry)
{
    LoadLevel(5);
    AddSpline("shuttle_forward_a", {{100, 100}, {400, 100}});
    MakeHuman({100, 100});
    Handle<Task> step = Walk({{400, 100, 1, 0}, {400, 300, 1, -1}}, "carry");
    // On the ferry spline the carry step becomes "ferry", shows the bag and moves at 50.
    Step(2);
    EXPECT_EQ(std::string(step->name.CStr()), "ferry");
    EXPECT_TRUE(human->showBag);
    EXPECT_EQ(human->speed, 50.0f);
    // The loop waits until the ferry point is taken off the route, and one more frame gives the
    // step its old name back and hides the bag.
    for (int i = 0; i < 1000 && step->route.Count() == 2; ++i)
        Step();
    Step();
    EXPECT_EQ(std::string(step->name.CStr()), "carry");
    EXPECT_FALSE(human->showBag);
}

TEST_F(HumanTest, AnIdleUnitOutsideIsRecalledAfterTwoSecondsAndIsFreeWhenEmptyHanded)
{
    LoadLevel(5);
    MakeHuman({100, 100});
    human->busy = false;
    Step(118); // the timer is set in the first frame, then 117 x 0.017 s = 1.989 s
    EXPECT_FALSE(human->returning);
    // Two more frames make 119 × 0.017 = 2.023 s past the timer, so the recall has begun; with
    // empty hands the unit is not busy.
    Step(2);
    EXPECT_TRUE(human->returning);
    EXPECT_FALSE(human->busy);

    // A recalled unit with something to carry stays busy.
    human->returning = false;
    // With wood in its cargo, Recall reports true and keeps the unit busy.
    human->cargo.woodProfit = 2;
    EXPECT_TRUE(human->Recall());
    EXPECT_TRUE(human->busy);
}

TEST_F(HumanTest, AJobWaitsItsDelayOnlyInside)
{
    LoadLevel(5);
    for (bool out : {false, true})
    {
        MakeHuman({100, 100}, out);
        Handle<Task> job = MakeTask1(Handle<>());
        // The delay of 1 s is stored as waitTime only for a unit inside; a unit outside starts at
        // once, and in both cases the idle timer goes back to -1.
        human->AssignGlobalTask(job, 1.0f);
        EXPECT_TRUE(human->busy);
        EXPECT_FALSE(human->returning);
        EXPECT_EQ(human->idleTimer, -1.0f);
        EXPECT_EQ(human->waitTime, out ? 0.0f : 1.0f);
        level->RemoveObject(human);
    }
}

TEST_F(HumanTest, AWalkKeepsOneDustEmitterAtTheFeetAndTheTablesBounded)
{
    LoadLevel(5);
    MakeHuman({100, 5});
    // Back and forth along open ground for well over a minute of the level's steps.
    std::vector<RoutePoint> legs;
    for (int32_t k = 0; k < 24; ++k)
        legs.push_back({k % 2 == 0 ? 900 : 100, 5, 1, -1});
    Walk(legs);
    Step(30);
    ASSERT_EQ(human->walkDust->started, 1);
    const int32_t resources = gResourceTable->liveCount;
    const int32_t blocks = gMemoryManager->liveCount;
    int32_t mostItems = 0, mostResources = 0, mostBlocks = 0;
    // 80 / 0.017 is about 4705 frames. The live counts of resources and memory blocks must not
    // grow past their start, with a slack of 16 blocks.
    for (int i = 0; i < int(80.0f / kStep); ++i)
    {
        Step();
        mostItems = std::max(mostItems, human->walkDust->items.Count() + human->runDust->items.Count());
        mostResources = std::max(mostResources, gResourceTable->liveCount);
        mostBlocks = std::max(mostBlocks, gMemoryManager->liveCount);
    }
    EXPECT_EQ(human->walkDust->started, 1);
    // One emitter all along: nothing was added per step.
    EXPECT_EQ(mostItems, 1);
    EXPECT_LE(mostResources, resources);
    EXPECT_LE(mostBlocks, blocks + 16);
    // It emits where the feet are.
    const ParticleItem& item = human->walkDust->items.ItemAt(0);
    EXPECT_NEAR(item.x, human->AnchorPoint().x, 3.5f);
    EXPECT_NEAR(item.y, human->AnchorPoint().y, 0.01f);
    // And the level's drawing shows its dots there (within a few steps of the walk behind the feet),
    // second after second, none at the settings record's own point.
    for (int second = 0; second < 3; ++second)
    {
        SCOPED_TRACE(second);
        ASSERT_EQ(human->walkDust->started, 1);
        const std::vector<host::RecordedDraw> draws = DrawFrame();
        EXPECT_GT(testkit::DotsNear(draws, human->AnchorPoint(), 12.0f), 0);
        EXPECT_EQ(testkit::DotsNear(draws, {0.0f, 0.0f}, 20.0f), 0);
        // int(1 / kStep) frames is about one second of the level between drawings.
        Step(int32_t(1.0f / kStep));
    }
}
} // namespace
