/*
 * Tests quest items on a treasure level: chests, crate boxes and flowers. Each test opens a level
 * with placements, sets goals with Goal, finds the objects by type with All, and then steps time,
 * presses items and finishes the work. It checks when an item is offered, how it is drawn while it
 * fades, and that collecting it frees its cell and counts toward its goal only once.
 */
#include "game/level/ExpirienceManager.h"
#include "game/presentation/ParticlesObject.h"

#include "TreasureLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace Game;
using treasuretest::TreasurePlaced;

// Adds nothing to the treasure level fixture, so these tests only get a suite name of their own.
class QuestItemsTest : public treasuretest::TreasureLevelTest
{
};

TEST_F(QuestItemsTest, AWorkerFetchesAChestThatFadesWithTheWorkAndCountsForItsGoalOnce)
{
    Open(5, {{"Objects\\QuestItems\\Chest", 400, 300}, {"Objects\\QuestItems\\Chest_water", 600, 300}});
    Goal(12, 2);
    // Collecting the chest is later expected to give exactly these 7 level points, with no more
    // from the second chest.
    game->expirienceManager->pointsTable.Insert(PoolString("event_quest_item_earned"), 7);
    const std::vector<QuestChest*> chests = All<QuestChest>();
    ASSERT_EQ(chests.size(), 2u);
    QuestChest& chest = *chests[0];
    EXPECT_EQ(chest.Info, game->objects.FindRow("quest_chest"));
    EXPECT_STREQ(chest.InfoKey.CStr(), "quest chest info");
    EXPECT_EQ(chest.goalLink.Get(), &Item(12));
    // The land and water chest records give different widths, 30 and 32.
    EXPECT_EQ(chest.width, 30.0f);
    EXPECT_EQ(chests[1]->width, 32.0f);
    LevelMap& map = *CurrentLevelMap();
    IntPoint cell;
    // The chest's footprint cell is blocked until it is collected; the same cell is checked as
    // passable afterwards.
    ASSERT_TRUE(map.FootprintCell(chest, {0, 0}, cell));
    EXPECT_FALSE(map.Grid()->IsPassable(cell, &map.cellFlags));

    // Items are only hittable and reachable after the level has stepped a little.
    Step(2);
    ASSERT_TRUE(chest.hittable);
    ASSERT_TRUE(chest.reachable);
    Press(chest);
    ASSERT_NE(QueuedJob(chest), nullptr);
    EXPECT_EQ(chest.WorkTimer, 0.0f);
    // The worker's steps: the action at the chest, then carrying it home.
    Task& steps = *UnitSteps(*QueuedJob(chest), 0);
    ASSERT_EQ(steps.subTasks.Count(), 2);
    EXPECT_STREQ(dynamic_cast<Task*>(steps.subTasks.ItemAt(0).Get())->name.CStr(), "action");
    EXPECT_EQ(dynamic_cast<Task*>(steps.subTasks.ItemAt(0).Get())->workFlag, 1);
    EXPECT_STREQ(dynamic_cast<Task*>(steps.subTasks.ItemAt(1).Get())->name.CStr(), "carry");
    int32_t fading = 0;
    // The 1500-step cap makes a chest that never vanishes fail the test instead of hanging it.
    for (int32_t i = 0; i < 1500 && chest.vanish < 1.0f; ++i)
    {
        Step();
        if (chest.vanish > 0.0f && chest.vanish < 1.0f)
        {
            ++fading;
            EXPECT_FALSE(chest.NormalSelectable);
            const std::vector<Quad> quads = Drawn(chest);
            ASSERT_EQ(quads.size(), 1u);
            // The alpha is truncated from sqrt(1 - vanish) * 255; for example, vanish 0.75 gives
            // sqrt(0.25) = 0.5, so 127.5 becomes 127.
            EXPECT_EQ(quads[0].alpha, uint32_t(std::sqrt(1.0f - chest.vanish) * 255.0f)) << chest.vanish;
        }
    }
    // More than three fading frames show the fade is spread over several steps rather than done in
    // one.
    EXPECT_GT(fading, 3);
    EXPECT_EQ(chest.vanish, 1.0f);
    // -1 marks the work as done, where 0 meant queued but not started.
    EXPECT_EQ(chest.WorkTimer, -1.0f);
    EXPECT_EQ(chest.footprintState, 1);
    EXPECT_FALSE(chest.blocking);
    EXPECT_TRUE(map.Grid()->IsPassable(cell, &map.cellFlags));
    EXPECT_EQ(game->expirienceManager->levelPoints, 7);
    EXPECT_EQ(Item(12).counter, 1);
    // The goal link is cleared on collection, which keeps the chest from counting a second time.
    EXPECT_EQ(chest.goalLink.Get(), nullptr);
    EXPECT_TRUE(Drawn(chest).empty());
    // Collected, it stays on the level and is never offered again.
    Step(60);
    EXPECT_FALSE(chest.hittable);
    Press(chest);
    EXPECT_EQ(QueuedJob(chest), nullptr);
    EXPECT_EQ(Item(12).counter, 1);
}

TEST_F(QuestItemsTest, AWaterChestBobsAndALandChestStaysAtItsFixedOffset)
{
    Open(5, {{"Objects\\QuestItems\\Chest", 400, 300}, {"Objects\\QuestItems\\Chest_water", 600, 300}});
    Goal(12, 2);
    const std::vector<QuestChest*> chests = All<QuestChest>();
    QuestChest& land = *chests[0];
    QuestChest& water = *chests[1];
    EXPECT_EQ(land.bobTimer, -1.0f);
    EXPECT_EQ(water.bobTimer, 0.0f);
    for (int32_t frame = 0; frame < 40; ++frame)
    {
        Step();
        // The water chest's y follows 300 + 1.5 * sin(2 * bobTimer), and its timer moves each
        // step.
        EXPECT_FLOAT_EQ(Drawn(water)[0].y, 300.0f + 1.5f * std::sin(2.0f * water.bobTimer));
        // The land chest's bobTimer stays -1, so its offset is fixed at 1.5 * sin(-2), about
        // -1.36, near y 298.64.
        EXPECT_FLOAT_EQ(Drawn(land)[0].y, 300.0f + 1.5f * std::sin(-2.0f));
    }
    // The bob timer advances by kStep per step, so 40 steps give 40 * kStep.
    EXPECT_NEAR(water.bobTimer, 40 * kStep, 1e-4f);
}

TEST_F(QuestItemsTest, ACrateBoxWaitsForItsGoalToUnlockWhereAChestDoesNot)
{
    Open(5, {{"Objects\\QuestItems\\Chest", 400, 300},
             {"Objects\\QuestItems\\CrateBox", 600, 300, {}, false, true},
             {"Objects\\QuestItems\\CrateBox", 700, 300}});
    // Both goals wait for the food goal.
    Goal(1, 1);
    Goal(12, 1, 0, {1});
    Goal(65, 2, 0, {1});
    QuestChest& chest = *All<QuestChest>()[0];
    const std::vector<QuestCrateBox*> boxes = All<QuestCrateBox>();
    ASSERT_EQ(boxes.size(), 2u);
    QuestCrateBox& box = *boxes[0];
    EXPECT_EQ(box.Info, game->objects.FindRow("crate box"));
    EXPECT_EQ(box.goalLink.Get(), &Item(65));
    Step(3);
    // The chest is offered even though its goal waits, while the box is not.
    EXPECT_TRUE(chest.hittable);
    EXPECT_FALSE(box.hittable);
    Press(box);
    EXPECT_EQ(QueuedJob(box), nullptr);
    // The snow cover only where the record asks for it, at the box's alpha.
    const std::vector<Quad> snowy = Drawn(box);
    // Only the placement with the extra record fields draws a second, covering quad.
    ASSERT_EQ(snowy.size(), 2u);
    EXPECT_EQ(snowy[1].alpha, 255u);
    EXPECT_EQ(Drawn(*boxes[1]).size(), 1u);

    // The food goal reached and its token landed: the box is offered.
    Item(1).AddProgressFrom(1, Handle<>());
    // Completion takes steps after the progress is added, so the loop waits for it with a 600-step
    // cap.
    for (int32_t i = 0; i < 600 && !Item(1).IsComplete(); ++i)
        Step();
    ASSERT_TRUE(Item(1).IsComplete());
    Step(2);
    EXPECT_TRUE(box.hittable);
    Press(box);
    ASSERT_NE(QueuedJob(box), nullptr);
    FinishWork(box);
    EXPECT_EQ(box.vanish, 1.0f);
    EXPECT_EQ(Item(65).counter, 1);
    // Once collected, the box loses hit, hover glow and selection together.
    EXPECT_FALSE(box.hittable || box.glowOnHover || box.NormalSelectable);
    Step(5);
    EXPECT_FALSE(box.hittable);
}

TEST_F(QuestItemsTest, FlowersAreOfferedWhileTheirGoalIsOpenAndNothingCoversThem)
{
    Open(5, {{"Objects\\QuestItems\\Flowers_red", 400, 300}, {"Objects\\QuestItems\\Flowers_other", 600, 300}});
    Goal(52, 2);
    const std::vector<QuestFlowers*> flowers = All<QuestFlowers>();
    ASSERT_EQ(flowers.size(), 2u);
    QuestFlowers& red = *flowers[0];
    QuestFlowers& other = *flowers[1];
    EXPECT_STREQ(red.InfoKey.CStr(), "quest flowers red info");
    ASSERT_NE(red.sparkles.Get(), nullptr);
    EXPECT_TRUE(red.sparkles->started);
    // The sparkles are an object of their own in the level's object list.
    EXPECT_GE(level->objects.IndexOf(Handle<>(red.sparkles)), 0);
    // Their sparkles are ahead of each other's from the start, and born at the flowers: none shines
    // at the screen's corner while the level opens.
    const std::vector<Quad> opening = Drawn(red);
    ASSERT_GT(opening.size(), 1u);
    const auto away = [&](const Quad& q)
    { return std::hypot(q.x - (red.x + red.width / 2.0f), q.y - (red.y + red.height / 2.0f)) > 40.0f; };
    EXPECT_EQ(std::count_if(opening.begin(), opening.end(), away), 0);
    // A colour outside the three: no picture, key or sparkles, but the same goal.
    EXPECT_EQ(other.image.Get(), nullptr);
    EXPECT_EQ(other.InfoKey.Length(), 0);
    EXPECT_EQ(other.sparkles.Get(), nullptr);
    EXPECT_EQ(other.goalLink.Get(), &Item(52));
    Step(2);
    EXPECT_TRUE(red.revealed);
    EXPECT_TRUE(red.hittable);
    // After the level starts, the sparkles sit at the flowers' horizontal centre.
    EXPECT_FLOAT_EQ(red.sparkles->offsetX, red.x + red.width / 2.0f);

    // Covered, they dim to half at once and take no press.
    red.uncovered = false;
    red.fade = 0.5f;
    Step(2);
    EXPECT_FALSE(red.hittable);
    // With fade set to 0.5, the alpha is 0.5 * 255 = 127.5, truncated to 127.
    EXPECT_EQ(Drawn(red)[0].alpha, 127u);
    Press(red);
    EXPECT_EQ(QueuedJob(red), nullptr);
    red.uncovered = true;
    // 0.6 seconds of steps is enough for the fade to climb back to 1 once uncovered.
    Step(int32_t(0.6f / kStep));
    EXPECT_EQ(red.fade, 1.0f);
    EXPECT_TRUE(red.hittable);

    // The flowers without a picture are fetched all the same and count.
    other.OnMouseDown({}, 0);
    ASSERT_NE(QueuedJob(other), nullptr);
    FinishWork(other);
    EXPECT_EQ(other.vanish, 1.0f);
    EXPECT_EQ(other.footprintState, 1);
    EXPECT_EQ(Item(52).counter, 1);
    Press(red);
    ASSERT_NE(QueuedJob(red), nullptr);
    FinishWork(red);
    // Collecting the flowers stops their sparkles.
    EXPECT_FALSE(red.sparkles->started);
    EXPECT_EQ(Item(52).counter, 2);
    Step(2);
    EXPECT_FALSE(red.hittable);
}
} // namespace
