// Snowdrifts on a level loaded from its files: the variant table, a worker clearing one through the
// press, the level's update and draw, and the done hook's payment rules.

#include "game/quests/Bonuses.h"

#include "RoadQuestLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;
using roadquest::kDrifts;
using roadquest::RoadPlaced;

// Fixture for snowdrifts on a road level; each test places drifts with OpenRoad and moves time
// with Step.
class GoafTest : public roadquest::RoadQuestTest
{
protected:
    void TearDown() override
    {
        // The resource multiplier is static, and the payment test sets it to 2, so it is put back
        // to 1 before the next test.
        Bonus::ResourcesX2Multiplier = 1.0f;
        RoadQuestTest::TearDown();
    }
};

TEST_F(GoafTest, EachVariantHasItsPictureRowAndKeyAndAnUnknownOneIsInert)
{
    OpenRoad(
        {{kDrifts[0], 300, 300}, {kDrifts[1], 300, 400}, {kDrifts[2], 300, 500}, {kDrifts[3], 600, 300}});
    struct Case
    {
        const char* row;
        const char* key;
        float width;
    };
    const Case cases[] = {
        {"goaf_0", "goaf 0 info", 30.0f}, {"goaf_1", "goaf 1 info", 32.0f}, {"goaf_2", "goaf 2 info", 34.0f}};
    // Two level steps let the drifts load and update before they are read.
    Step(2);
    for (int32_t v = 0; v < 3; ++v)
    {
        Goaf& drift = First<Goaf>(v);
        EXPECT_EQ(drift.Info, game->objects.FindRow(cases[v].row)) << v;
        EXPECT_EQ(std::string(drift.InfoKey.CStr()), cases[v].key);
        // Each variant is told apart by its picture's width: 30, 32 or 34, drawn opaque.
        EXPECT_EQ(Shapes(drift), (std::vector<std::pair<float, uint32_t>>{{cases[v].width, 255u}})) << v;
        EXPECT_TRUE(drift.hittable);
        EXPECT_TRUE(Blocks(drift));
    }
    // The fourth drift uses a variant outside the table: no row, no key, no picture and no hit
    // area.
    Goaf& odd = First<Goaf>(3);
    EXPECT_EQ(odd.Info, nullptr);
    EXPECT_TRUE(odd.InfoKey.Length() == 0);
    EXPECT_TRUE(Shapes(odd).empty());
    EXPECT_FALSE(odd.hittable);
    odd.StartAction();
    // Ordering it queues nothing and leaves the timer idle at -1.
    EXPECT_EQ(QueuedJob(odd), nullptr);
    EXPECT_EQ(odd.WorkTimer, -1.0f);
}

TEST_F(GoafTest, AWorkerClearsTheDriftWhichFadesWithTheWorkAndPaysDoubleUnderTheBonus)
{
    OpenRoad({{kDrifts[1], 300, 300}});
    Goaf& drift = First<Goaf>();
    // Four wood for the row and five experience points for the action, so both payments can be
    // checked.
    BalanceRow("goaf_1").woodProfit = 4;
    game->expirienceManager->pointsTable.Insert(PoolString("action_remove_roadwoods"), 5);
    Bonus::ResourcesX2Multiplier = 2.0f;
    Step(2);
    ASSERT_TRUE(drift.reachable);
    const int32_t before = level->AvailableAmount(Level::WoodCounter);
    Press(drift);
    GlobalTask* job = QueuedJob(drift);
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->druidJob);
    // The worker's steps: the action at the drift, then the carry home.
    auto* steps = UnitSteps(*job, 0);
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->subTasks.Count(), 2);
    EXPECT_EQ(std::string(dynamic_cast<Task*>(steps->subTasks.ItemAt(1).Get())->name.CStr()), "carry");

    bool faded = false;
    // Up to 2000 steps until the timer is back at -1, i.e. the work is done.
    for (int32_t i = 0; i < 2000 && drift.WorkTimer != -1.0f; ++i)
    {
        Step();
        // One sample mid-work: the drift is not hittable and its snow is 1 minus the progress.
        if (drift.WorkTimer > 0.2f && drift.WorkTimer < 0.8f && !faded)
        {
            faded = true;
            EXPECT_FALSE(drift.hittable);
            EXPECT_FLOAT_EQ(drift.snow, 1.0f - drift.WorkTimer);
            // The drawn alpha is the snow times 255, cut to an int and kept to its low byte.
            const uint32_t alpha = uint32_t(int32_t(drift.snow * 255.0f) & 255);
            EXPECT_EQ(Shapes(drift), (std::vector<std::pair<float, uint32_t>>{{32.0f, alpha}}));
        }
    }
    ASSERT_TRUE(faded);
    EXPECT_EQ(drift.snow, 0.0f);
    // A cleared drift draws nothing or draws fully transparent.
    EXPECT_TRUE(Shapes(drift).empty() || Shapes(drift)[0].second == 0u);
    EXPECT_EQ(drift.footprintState, 1);
    EXPECT_FALSE(Blocks(drift));
    EXPECT_EQ(Played("work_finish"), 1);
    EXPECT_EQ(Experience(), 5);
    EXPECT_EQ(Item(117).counter, 1);
    EXPECT_EQ(drift.goalLink.Get(), nullptr);

    // The wood comes home with the worker: the row's 4, doubled.
    for (int32_t i = 0; i < 2000 && level->AvailableAmount(Level::WoodCounter) == before; ++i)
        Step();
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), before + 8);
    Step(5);
    EXPECT_FALSE(drift.hittable);
}

TEST_F(GoafTest, WithoutAWorkerNothingIsPaidAQuietLevelHearsNoFinishAndTheFootprintToggles)
{
    OpenRoad({{kDrifts[0], 300, 300}});
    Goaf& drift = First<Goaf>();
    BalanceRow("goaf_0").woodProfit = 4;
    Step(2);
    level->quiet = true;
    const std::vector<int32_t> stock = Stock();
    // An empty unit handle means no worker, so the done hook pays nothing, though it still frees
    // the footprint and counts goal 117.
    drift.OnStepDone(Handle<>());
    EXPECT_EQ(Played("work_finish"), 0);
    EXPECT_EQ(drift.footprintState, 1);
    EXPECT_EQ(Item(117).counter, 1);
    // Thirty steps show that no payment arrives late.
    Step(30);
    EXPECT_EQ(Stock(), stock);
    // Any stage other than 0 goes back to 0; a second done finds no goal to count.
    drift.footprintState = 2;
    drift.OnStepDone(Handle<>());
    EXPECT_EQ(drift.footprintState, 0);
    EXPECT_TRUE(Blocks(drift));
    // The second done leaves goal 117 at 1.
    EXPECT_EQ(Item(117).counter, 1);
}
} // namespace
