// Forest restorators on a level loaded from its files: palms around them burn, go out, fall and come
// back through a druid's cast ordered by a press at the restorator.

#include "game/presentation/ParticlesObject.h"

#include "RoadQuestLevelFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;
using roadquest::kPalm;
using roadquest::kRestorator;
using roadquest::RoadPlaced;

class ForestRestoratorTest : public roadquest::RoadQuestTest
{
protected:
    // The first restorator at (300, 300) reaching 150 px, the second at (600, 300) reaching 5 px; a
    // palm near the first, placed as given.
    void Open(RoadPlaced palm = {kPalm, 320, 320})
    {
        OpenRoad({{kRestorator, 300, 300, -1, 150.0f}, {kRestorator, 600, 300, -1, 5.0f}, palm});
        near = &First<ForestRestorator>();
        far = &First<ForestRestorator>(1);
        tree = &First<Tree>();
    }

    static bool Offers(const ForestRestorator& r) { return r.NormalSelectable && r.hittable; }
    static bool Sparkles(const ForestRestorator& r) { return r.sparkles->started != 0; }
    int32_t Counter() { return Item(63).counter; }

    // A palm placed after the load, within the first restorator's reach.
    GameObjectEditor lateSpot = []
    {
        GameObjectEditor p;
        p.x = 330;
        p.y = 340;
        return p;
    }();
    ForestRestorator* near = nullptr;
    ForestRestorator* far = nullptr;
    Tree* tree = nullptr;
};

TEST_F(ForestRestoratorTest, AForestAtRestWakesItOnlyOnceACharredTreeIsNoLongerBurning)
{
    Open();
    ASSERT_EQ(near->trees.Count(), 1);
    EXPECT_EQ(far->trees.Count(), 0);
    Step(2);
    for (ForestRestorator* r : {near, far})
    {
        EXPECT_TRUE(r->restored);
        EXPECT_FALSE(Offers(*r));
        EXPECT_FALSE(Sparkles(*r));
    }
    tree->SetBurning(true, 22);
    ASSERT_TRUE(tree->charred);
    Step(5);
    EXPECT_FALSE(Offers(*near));
    EXPECT_EQ(Counter(), 0);

    tree->SetBurning(false, 22);
    Step(2);
    EXPECT_TRUE(Offers(*near));
    EXPECT_TRUE(Sparkles(*near));
    EXPECT_FALSE(near->restored);
    // The goal was not complete: the restorator takes its share back.
    EXPECT_EQ(Counter(), -1);
    // Without a tree in range the other never wakes.
    EXPECT_FALSE(Offers(*far));
    EXPECT_FALSE(Sparkles(*far));

    // A tree that joins the level is gathered by every restorator in range at once.
    Handle<GameObject> late = level->CreateObject(roadquest::RoadQuestTest::KindOf(kPalm), &lateSpot);
    level->AddObject(late);
    EXPECT_EQ(near->trees.Count(), 2);
    EXPECT_EQ(far->trees.Count(), 0);
}

TEST_F(ForestRestoratorTest, AtTheStartADownTreeKeepsItOfferingWithoutTouchingTheGoal)
{
    Open({kPalm, 320, 320, -1, 0.0f, false, false, true});
    ASSERT_FALSE(tree->standing);
    Step(2);
    EXPECT_FALSE(near->restored);
    EXPECT_TRUE(Offers(*near));
    EXPECT_TRUE(Sparkles(*near));
    EXPECT_EQ(Counter(), 0);
}

TEST_F(ForestRestoratorTest, AtTheStartAStandingCharredTreeWakesItInTheFirstUpdateAndTakesItsShare)
{
    Open();
    tree->SetBurning(true, 22);
    tree->SetBurning(false, 22);
    ASSERT_TRUE(tree->standing && tree->charred && !tree->burning);
    Step();
    EXPECT_TRUE(Offers(*near));
    EXPECT_TRUE(Sparkles(*near));
    EXPECT_EQ(Counter(), -1);
}

TEST_F(ForestRestoratorTest, ACompletedGoalIsCountedAgainFromTheRestoratorsStillAtRest)
{
    Open();
    Goal(63, 2);
    Step(2);
    GoalItem& goal = Item(63);
    goal.AddProgressFrom(2, Handle<>());
    ASSERT_TRUE(goal.done);
    // The flying token has arrived.
    goal.tokenArrived = true;
    ASSERT_TRUE(goal.IsComplete());

    tree->standing = false;
    Step();
    EXPECT_TRUE(Offers(*near));
    // Reset, then 1 from the restorator still at rest (the far one); the waking one counts nothing.
    EXPECT_FALSE(goal.done);
    EXPECT_EQ(goal.counter, 1);
}

TEST_F(ForestRestoratorTest, TheDruidsCastRestoresEveryTreeInRangeCountsOnceAndPutsTheSparklesOut)
{
    OpenRoad({{kRestorator, 300, 300, -1, 150.0f},
              {kPalm, 320, 320, -1, 0.0f, false, false, true},
              {kPalm, 350, 330}});
    ForestRestorator& r = First<ForestRestorator>();
    Tree& down = First<Tree>();
    Tree& burnt = First<Tree>(1);
    burnt.SetBurning(true, 22);
    burnt.SetBurning(false, 22);
    game->expirienceManager->pointsTable.Insert(PoolString("action_activate_totem"), 9);
    Step(2);
    ASSERT_TRUE(r.hittable);
    ASSERT_TRUE(r.reachable);
    Press(r);
    GlobalTask* job = JobOf(r, DruidQueue());
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->druidJob);
    Task& cast = *FirstWorkStep(*job);
    EXPECT_EQ(std::string(cast.name.CStr()), "cast");
    EXPECT_EQ(r.WorkTimer, 0.0f);

    const Handle<> task = Handle<>::FromIndex(cast.ownHandle);
    cast.onStart.Invoke(task);
    EXPECT_FALSE(r.NormalSelectable);
    cast.elapsed = cast.duration * 0.25f;
    cast.onProgress.Invoke(task);
    EXPECT_FLOAT_EQ(r.WorkTimer, 0.25f);
    const int32_t counted = Counter();
    cast.elapsed = cast.duration;
    cast.onProgress.Invoke(task);
    cast.onEnd.Invoke(task);
    DruidQueue().FinishTasksOf(Handle<>::FromIndex(r.ownHandle));

    EXPECT_EQ(r.WorkTimer, -1.0f);
    EXPECT_TRUE(down.standing && down.regrowing);
    EXPECT_TRUE(burnt.standing && !burnt.charred);
    EXPECT_EQ(Experience(), 9);
    EXPECT_EQ(Counter(), counted + 1);
    EXPECT_EQ(r.goalLink.Get(), nullptr);
    EXPECT_FALSE(Sparkles(r));
    Step(2);
    EXPECT_TRUE(r.restored);
    EXPECT_FALSE(Offers(r));
}

TEST_F(ForestRestoratorTest, ADecorRestoratorHidesOnlyItselfAndTheSnowLiesOverThePicture)
{
    // A felled palm in both ranges, so that both would offer the cast.
    OpenRoad({{kRestorator, 300, 300, -1, 150.0f, false, true},
              {kRestorator, 600, 300, -1, 300.0f, true},
              {kPalm, 350, 320, -1, 0.0f, false, false, true}});
    ForestRestorator& snowy = First<ForestRestorator>();
    ForestRestorator& decor = First<ForestRestorator>(1);
    ASSERT_EQ(snowy.trees.Count(), 1);
    ASSERT_EQ(decor.trees.Count(), 1);
    // The picture and its snow, both at the placement.
    const auto atPlacement = [&]
    {
        int32_t count = 0;
        for (const Quad& q : Drawn(snowy))
            count += q.x == 300.0f && q.y == 300.0f && q.alpha == 255u ? 1 : 0;
        return count;
    };
    EXPECT_EQ(atPlacement(), 2);

    // The decor one updates after it and hides only itself: not drawn, no press, no goal share.
    Step(2);
    EXPECT_EQ(atPlacement(), 2);
    EXPECT_TRUE(Drawn(decor).empty());
    EXPECT_EQ(decor.goalLink.Get(), nullptr);
    EXPECT_NE(snowy.goalLink.Get(), nullptr);
    Press(decor);
    EXPECT_EQ(JobOf(decor, DruidQueue()), nullptr);
    EXPECT_EQ(decor.WorkTimer, -1.0f);
    Press(snowy);
    EXPECT_NE(JobOf(snowy, DruidQueue()), nullptr);
}
} // namespace
