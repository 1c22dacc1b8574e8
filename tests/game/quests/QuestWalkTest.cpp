/*
 * Drives two worked quest objects on a started level from a press, through the worker's job, to
 * the end of their progress: a gate on level 18 and a waymark on level 5. Each test registers the
 * sounds, effects and animations the object loads. It sets the object's balance row to one person
 * and half a second, places it through the building fixture and refreshes the level map. It then
 * steps the level until the object's progress reaches 1 and checks the goal counter, the grid and
 * the object's flags.
 */
#include "game/quests/Gate.h"
#include "game/quests/Waymark.h"

#include "game/hud/GoalItem.h"
#include "game/level/LevelMap.h"
#include "game/presentation/Animation.h"

#include "game/buildings/BuildingLevelFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class QuestWalkTest : public buildingtest::BuildingLevelTest
{
};

TEST_F(QuestWalkTest, OnLevelEighteenAWorkerOpensTheSignalledGateAndTheRoadThroughItIsFree)
{
    PutSound("big_gate_open");
    PutEffect("goal_completed.pyro");
    Start(18);
    // The row is edited before the gate is pressed, so its order costs one person and half a
    // second.
    ObjectInfo& row = BalanceRow("tutorial end gate");
    row.peopleCost = 1;
    row.timeCost = 0.5f;
    Give(10);
    People(3.0f);
    GoalsPanel& goals = PutGoalsPanel();
    Goal(57, 1);
    PutFramedAnimation("data\\images\\gates\\tutorialendgate\\gate_animation", {3, 60.0f, 40.0f});
    ObjectEditor* kind = Kind(40, {{30, 60, 4, false}});
    kind->workerPoints.Append({30, 60, 4, false});
    // Closed, the gate stands on two cells of the road; open, on none.
    while (kind->usedCells.Count() < 2)
        kind->usedCells.Append(PoolArray<CellOffset>());
    kind->usedCells.At(0).Append({30, 20});
    kind->usedCells.At(0).Append({40, 20});
    GameObjectEditor* placement = objects.Placement(kind);
    placement->order = 100;
    Handle<Gate> made = CreateGate(kind);
    made->placementRecord = placement;
    Gate& gate = Place(made, kind, {400.0f, 300.0f, 60.0f, 40.0f});
    LevelMap& map = *CurrentLevelMap();
    // The map is rebuilt after placement, so the closed gate's footprint is marked on the grid
    // before the first passability check.
    map.Refresh(true, false);
    IntPoint cell;
    // Offset (30, 20) is the first of the two closed-footprint cells; if it maps to no grid cell,
    // the passability checks below prove nothing, hence ASSERT.
    ASSERT_TRUE(map.FootprintCell(gate, {30, 20}, cell));
    EXPECT_FALSE(map.Grid()->IsPassable(cell, &map.cellFlags));

    // Until the level signals, the gate takes no presses.
    Step(2);
    EXPECT_FALSE(gate.hittable);
    // Raising this level flag is what lets the gate take presses two steps later; the gate clears
    // it again once it is fully open.
    level->level18Flag = true;
    Step(2);
    ASSERT_TRUE(gate.hittable);
    ASSERT_TRUE(gate.reachable);
    gate.OnMouseDown({430.0f, 320.0f}, 0);
    ASSERT_NE(QueuedJob(gate), nullptr);
    // The order takes no resources: the five stock values that Give(10) set all stay at 10.
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 10, 10, 10, 10}));

    // Keeps an in-between openFraction to show the gate opens over several steps rather than
    // jumping from 0 to 1; the 1500-step cap makes a stuck gate fail instead of hang.
    float seen = 0.0f;
    for (int i = 0; i < 1500 && gate.openFraction < 1.0f; ++i)
    {
        Step();
        if (gate.openFraction > 0.0f && gate.openFraction < 1.0f)
            seen = gate.openFraction;
    }
    EXPECT_GT(seen, 0.0f);
    EXPECT_EQ(gate.openFraction, 1.0f);
    EXPECT_FALSE(level->level18Flag);
    // With footprintState 1 the gate no longer stands on the road, so the cell checked blocked
    // earlier is now passable.
    EXPECT_EQ(gate.footprintState, 1);
    EXPECT_TRUE(map.Grid()->IsPassable(cell, &map.cellFlags));
    EXPECT_EQ(Count("big_gate_open"), 1);
    EXPECT_EQ(goals.GetGoalItem(57)->counter, 1);
    // Forty more steps run the middle animation to frame 2, the last of the three registered, and
    // the open gate takes no more presses.
    Step(40);
    EXPECT_EQ(gate.middleAnimation->frame, 2);
    EXPECT_FALSE(gate.hittable);
}
} // namespace

namespace
{
TEST_F(QuestWalkTest, AWorkerReadsTheSignItsTextShowsForThreeSecondsAndTheWayCounts)
{
    PutEffect("goal_completed.pyro");
    Start(5);
    // The level clock stands still: the time panel's stars stay out of this.
    level->timeStopped = true;
    Give(10);
    People(3.0f);
    ObjectInfo& row = BalanceRow("waymark");
    row.peopleCost = 1;
    row.timeCost = 0.5f;
    GoalsPanel& goals = PutGoalsPanel();
    Goal(58, 2);
    // The sign's info pop-up needs a default font; the font is reset at the end of the test.
    game->defaultFont = FontRef(GetFont(PoolString("data\\fonts\\float_text_font.font")).Get());
    PutFramedAnimation("data\\images\\objects\\waymarks\\waymark_0", {1, 20.0f, 30.0f});
    ObjectEditor* kind = Kind(42, {{10, 40, 4, false}});
    kind->workerPoints.Append({10, 40, 4, false});
    Waymark& sign = Place(CreateWaymark(kind), kind, {400.0f, 300.0f, 20.0f, 30.0f});
    CurrentLevelMap()->Refresh(true, false);
    Step(2);
    ASSERT_TRUE(sign.hittable);
    sign.OnMouseDown({405.0f, 310.0f}, 0);
    ASSERT_NE(QueuedJob(sign), nullptr);
    for (int i = 0; i < 1500 && sign.readProgress < 1.0f; ++i)
        Step();
    EXPECT_EQ(sign.readProgress, 1.0f);
    EXPECT_EQ(goals.GetGoalItem(58)->counter, 1);
    // A copy of the handle is kept so the pop-up can still be looked up in the level's list after
    // the sign drops its own reference.
    const Handle<> shown = sign.InfoWindow;
    ASSERT_NE(shown.Get(), nullptr);
    EXPECT_GE(level->objects.IndexOf(shown), 0);
    // Three seconds and the fade later the pop-up has left the level.
    Step(int32_t(4.0f / kStep));
    EXPECT_LT(level->objects.IndexOf(shown), 0);
    EXPECT_EQ(sign.InfoWindow.Get(), nullptr);
    EXPECT_FALSE(sign.hittable);
    game->defaultFont = FontRef();
}
} // namespace
