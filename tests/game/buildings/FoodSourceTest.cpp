/*
 * Tests for food sources: bushes, nests and mushrooms. The "bush" row gives a wood price, a food
 * yield and a 10 s refill, with 3 wood in stock and a main building to carry to. Put gives a
 * source its records at (100,200) and adds it to the level, and SecondsToFull updates in 0.01 s
 * steps until the source is full. The tests follow a gathering from StartAction through the queued
 * approach, action and carry steps to the yield. They also cover the refund on cancel, the empty
 * wait and fade back in, and how fullness maps to the alpha of the full image.
 */
#include "game/buildings/Bush.h"
#include "game/buildings/FoodSource.h"
#include "game/buildings/Mushrooms.h"
#include "game/buildings/Nest.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/level/ObjectSelection.h"

#include "LevelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;

class FoodSourceTest : public leveltest::LevelObjectTest
{
public:
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        for (const char* name : {"data\\images\\objects\\trees\\bush\\bush_empty", "data\\images\\objects\\trees\\bush\\bush_berry",
                                 "data\\images\\objects\\trees\\bush\\snow", "data\\images\\objects\\trees\\bush\\shadow",
                                 "data\\images\\objects\\nest\\nest_empty", "data\\images\\objects\\nest\\eggs",
                                 "data\\images\\objects\\nest\\nest_shadow"})
            AddImage(name, 2, 4, 30, 20);
        // Two workers, 1 wood a gathering, 5 food back, 10 s to refill.
        Row("bush", 1, 2.0f, 1, 5, 0, 10.0f);
        // Three wood, so the 1-wood price can be paid and its refund seen.
        SetCounter(Level::WoodCounter, 3);
        AddMainBuilding(false);
    }

    template <class T> T& Put(const Handle<T>& source)
    {
        placement.x = 100;
        placement.y = 200;
        source->placementRecord = &placement;
        source->editorRecord = &kind;
        level->AddObject(source);
        source->UpdateBounds();
        return *source.Get();
    }

    // Updates until the source is full again; the seconds it took.
    static float SecondsToFull(FoodSource& source)
    {
        float t = 0.0f;
        // The 100 s cap ends the loop if the source never fills.
        while (source.fullness < 1.0f && t < 100.0f)
        {
            source.Update(0.01f);
            t += 0.01f;
        }
        // The time is a float sum of steps, so callers compare it with a tolerance.
        return t;
    }

    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(FoodSourceTest, AGatheringPaysItsPriceQueuesItsStepsAndRefundsOnlyBeforeWork)
{
    Bush& bush = Put(CreateBush(level));
    // Starting pays the price at once (3 wood to 2) and queues one job whose refund holds that
    // price.
    bush.StartAction();
    EXPECT_EQ(bush.WorkTimer, 0.0f);
    EXPECT_EQ(Amount(Level::WoodCounter), 2);
    GlobalTask& job = QueuedJob(Workers());
    EXPECT_EQ(job.unitsNeeded, 1);
    EXPECT_EQ(job.refund.woodProfit, 1);
    EXPECT_EQ(job.refund.foodProfit, 0);
    ASSERT_EQ(job.workTasks.Count(), 1);
    EXPECT_EQ(ApproachOf(job, 0).workTarget.Get(), &bush);
    Task& action = StepOf(job, 0, 0);
    EXPECT_EQ(Name(action), "action");
    EXPECT_EQ(action.duration, 2.0f);
    EXPECT_EQ(action.workFlag, 1);
    // The single action carries the progress and end callbacks that drive the bush.
    EXPECT_TRUE(action.onProgress.IsSet() && action.onEnd.IsSet());
    EXPECT_EQ(Name(StepOf(job, 0, 1)), "carry");
    // The carry step takes the yield to the main building.
    EXPECT_EQ(StepOf(job, 0, 1).workTarget.Get(), level->mainBuilding.Get());

    // Cancelled while the units are on the way: the price comes back.
    bush.FinishAction();
    EXPECT_EQ(bush.WorkTimer, -1.0f);
    EXPECT_EQ(Amount(Level::WoodCounter), 3);
    EXPECT_EQ(Workers().jobs.Count(), 0);
}

TEST_F(FoodSourceTest, TheGatheredBushStaysEmptyThenFadesInOverItsLastSecond)
{
    Bush& bush = Put(CreateBush(level));
    Worker& worker = AddWorker();
    bush.StartAction();
    Task& action = StepOf(QueuedJob(Workers()), 0, 0);
    // Half the action done by a worker leaves the bush three-quarters full and sets the refill
    // clock to the row's 10 s.
    Progress(action, 0.5f, Handle<>::FromIndex(worker.ownHandle));
    EXPECT_EQ(bush.WorkTimer, 0.25f);
    EXPECT_EQ(bush.fullness, 0.75f);
    EXPECT_EQ(bush.refillTimer, 10.0f);
    // Finishing empties the bush and books the refill.
    Finish(action, Handle<>::FromIndex(worker.ownHandle));
    EXPECT_EQ(bush.WorkTimer, -1.0f);
    EXPECT_EQ(bush.fullness, 0.0f);
    EXPECT_TRUE(bush.refillPending);
    // The yield reaches the level at once; the price stays paid.
    EXPECT_EQ(Amount(Level::FoodCounter), 5);
    EXPECT_EQ(Amount(Level::WoodCounter), 2);

    // Empty for 9 s (the last progress set the clock to 10), then full over one second.
    for (int i = 0; i < 890; ++i)
        bush.Update(0.01f);
    // After 8.9 s the bush is still empty, neither selectable nor highlighted.
    EXPECT_EQ(bush.fullness, 0.0f);
    EXPECT_FALSE(bush.NormalSelectable);
    EXPECT_FALSE(bush.glowOnHover);
    EXPECT_FALSE(bush.Selection->enabled);
    for (int i = 0; i < 60; ++i)
        bush.Update(0.01f);
    // At 9.5 s, half way through the last second, fullness is near one half and clicks are still
    // refused.
    EXPECT_GT(bush.fullness, 0.4f);
    EXPECT_LT(bush.fullness, 0.6f);
    EXPECT_FALSE(bush.NormalSelectable);
    const float rest = SecondsToFull(bush);
    // The remaining half second fills it; only then does it take clicks again.
    EXPECT_NEAR(rest, 0.5f, 0.03f);
    EXPECT_TRUE(bush.NormalSelectable);
    EXPECT_TRUE(bush.glowOnHover);
    EXPECT_TRUE(bush.Selection->enabled);
    // Deselected once on becoming full.
    EXPECT_FALSE(bush.refillPending);
    EXPECT_EQ(bush.BlinkA, 0.0f);
    bush.Update(0.01f);
    // Once full, the blink starts advancing from 0 on the next update.
    EXPECT_GT(bush.BlinkA, 0.0f);
    bush.BlinkA = -1.0f;
    bush.Update(0.01f);
    // Update leaves a negative blink as it is.
    EXPECT_EQ(bush.BlinkA, -1.0f);
}

TEST_F(FoodSourceTest, OnlyTheFirstWorkerCarriesTheCallbacks)
{
    Row("bush", 2, 2.0f, 0, 5, 0, 10.0f);
    Bush& bush = Put(CreateBush(level));
    bush.StartAction();
    GlobalTask& job = QueuedJob(Workers());
    ASSERT_EQ(job.workTasks.Count(), 2);
    // The second worker's action has no callbacks, so only the first worker's end sets the refill
    // and pays.
    Task& second = StepOf(job, 1, 0);
    EXPECT_FALSE(second.onStart.IsSet() || second.onProgress.IsSet() || second.onEnd.IsSet());
    Finish(StepOf(job, 0, 0), Handle<>::FromIndex(AddWorker().ownHandle));
    const float timer = bush.refillTimer;
    Finish(second, Handle<>::FromIndex(AddWorker().ownHandle));
    // The second finish leaves the timer and the 5 food unchanged.
    EXPECT_EQ(bush.refillTimer, timer);
    EXPECT_EQ(Amount(Level::FoodCounter), 5);
}

TEST_F(FoodSourceTest, AWorkOfNoLengthEmptiesTheSourceAtOnce)
{
    Row("bush", 1, 0.0f, 0, 5, 0, 10.0f);
    Bush& bush = Put(CreateBush(level));
    bush.StartAction();
    Task& action = StepOf(QueuedJob(Workers()), 0, 0);
    // With a zero duration the first progress ends the work at once, and fullness reads 2.
    Progress(action, 0.0f);
    EXPECT_EQ(bush.WorkTimer, -1.0f);
    EXPECT_EQ(bush.fullness, 2.0f);
    Finish(action);
    EXPECT_EQ(bush.fullness, 0.0f);
    // No worker: no yield, the refill still booked; nothing drawn out of range.
    EXPECT_EQ(Amount(Level::FoodCounter), 0);
    EXPECT_TRUE(bush.refillPending);
    // FullAlpha caps at 255 for fullness above 1.
    EXPECT_EQ(FoodSource::FullAlpha(2.0f), 255);
}

TEST_F(FoodSourceTest, TheFullImageFollowsTheFullness)
{
    // The alpha rises faster than the fullness: half full already gives 180 of 255.
    for (const auto& [value, alpha] : std::vector<std::pair<float, int>>{{0.25f, 127}, {0.5f, 180}, {1.0f, 255}, {0.0f, 0}})
        EXPECT_EQ(FoodSource::FullAlpha(value), alpha) << value;

    Bush& bush = Put(CreateBush(level));
    bush.fullness = 0.25f;
    placement.snow = true;
    device.ClearLog();
    bush.Draw(*queue);
    const std::vector<Box> quads = Boxes();
    // Base, berries and snow, each at the placement plus its offset.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x, 102.0f);
    EXPECT_EQ(quads[0].y, 204.0f);
    // The base quad is opaque; the berries take the alpha for a fullness of 0.25.
    EXPECT_EQ(quads[0].colour >> 24, 255u);
    EXPECT_EQ(quads[1].colour >> 24, 127u);
    bush.fullness = 0.0f;
    placement.snow = false;
    bush.Draw(*queue);
    // Empty and without snow, only the base is drawn.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FoodSourceTest, NestsStartEmptyAtARandomMomentAndMushroomsShareTheBushRow)
{
    Row("nest", 1, 2.0f, 0, 3, 0, 20.0f);
    gMemoryManager->randomSeed = 99;
    // Reseeding replays the draw CreateNest makes: a nest starts empty with a random 10 to 30 s
    // wait.
    const float expected = RandomFloat(10.0f, 30.0f);
    gMemoryManager->randomSeed = 99;
    Nest& nest = Put(CreateNest(level));
    EXPECT_EQ(nest.fullness, 0.0f);
    EXPECT_TRUE(nest.refillPending);
    EXPECT_EQ(nest.refillTimer, expected);
    EXPECT_EQ(nest.Info, game->objects.FindRow("nest"));
    // It fills after that wait, within the tolerance of the 0.01 s steps.
    EXPECT_NEAR(SecondsToFull(nest), expected, 0.03f);
    EXPECT_FALSE(nest.refillPending);
    EXPECT_EQ(nest.BlinkA, 0.0f);

    // The shadows stand on the screen at the placement and leave with their owner.
    auto* shadow = dynamic_cast<GameObject*>(nest.shadow.Get());
    ASSERT_NE(shadow, nullptr);
    // The shadow is its own level object on layer -2, anchored at the placement.
    EXPECT_EQ(shadow->layer, -2);
    EXPECT_GE(level->objects.IndexOf(nest.shadow), 0);
    EXPECT_EQ(nest.shadowAnchor.x, 100);
    const Handle<> shadowHeld = nest.shadow;
    level->RemoveObject(Handle<>::FromIndex(nest.ownHandle));
    // Removing the nest takes its shadow off the level as well.
    EXPECT_LT(level->objects.IndexOf(shadowHeld), 0);

    Handle<Mushrooms> mushrooms = CreateMushrooms();
    EXPECT_EQ(mushrooms->Info, game->objects.FindRow("bush"));
    EXPECT_EQ(std::string(mushrooms->InfoKey.CStr()), "mushrooms info");
    // Mushrooms use the bush row but their own info key; they start full and anchor the work icon
    // at 0.2.
    EXPECT_EQ(mushrooms->fullness, 1.0f);
    EXPECT_EQ(mushrooms->WorkIconAnchorY, 0.2f);
}
} // namespace
