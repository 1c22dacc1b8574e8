/*
 * Tests Godsend, a quest object whose variant chooses its picture, info row and companion effect.
 * Variants 0 and 1 are clickable and keep a particle burst on the level; variant 2 is not
 * clickable and puts an overlay layer on the level instead of the burst. An order queues one
 * worker job whose first step is an action followed by a carry. The action's progress fades the
 * picture, and its finish frees the footprint, starts the burst and books resources or a goal. Any
 * other variant loads nothing.
 */
#include "game/ambience/AdditionObves.h"
#include "game/hud/GoalItem.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/Spline.h"
#include "game/presentation/SplineEffect.h"
#include "game/quests/Godsend.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

// Fixture that places godsends at (100, 120) and orders them.
class GodsendTest : public settest::SceneTest
{
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Widths 30 to 33 tell the four pictures apart in the drawn boxes.
        AddImage("data\\images\\objects\\decorations\\vilagestuff\\barrel", 0, 0, 30, 20);
        AddImage("data\\images\\levels\\level_42\\masgic_stone2", 0, 0, 31, 20);
        AddImage("data\\images\\levels\\level_42\\boiler2", 0, 0, 32, 20);
        AddImage("data\\images\\levels\\level_42\\boiler", 0, 0, 33, 20);
    }

    Godsend& MakeGodsend(int32_t variant)
    {
        // The editors are kept in the fixture so each godsend's kind lasts for the whole test.
        kinds.push_back(std::make_unique<GodsendEditor>());
        kinds.back()->variant = variant;
        return Make<Godsend>(*kinds.back(), 100, 120);
    }

    // Orders the godsend; the first worker's "action" step.
    Task& Order(Godsend& godsend)
    {
        // Counts the jobs first so the new job is found at the old count, past any earlier ones.
        const int32_t before = Workers().jobs.Count();
        godsend.StartAction();
        EXPECT_EQ(Workers().jobs.Count(), before + 1);
        GlobalTask& job = *dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(before).Get());
        // The first unit's second step must be the carry home.
        EXPECT_EQ(Name(StepOf(job, 0, 1)), "carry");
        return StepOf(job, 0, 0);
    }

    // Owns the godsend kinds made by MakeGodsend.
    std::vector<std::unique_ptr<GodsendEditor>> kinds;
};

// Variant 2's own picture is the 32-wide one, and its overlay draws the 33-wide one.
TEST_F(GodsendTest, EachVariantTakesItsPictureRowAndCompanion)
{
    struct Case
    {
        int32_t variant;
        float width;
        const char* row;
        bool clickable;
        bool overlay;
    };
    const Case cases[] = {
        {0, 30, "godsend_barall", true, false},
        {1, 31, "masgic_stone", true, false},
        {2, 32, "masgic_stone", false, true},
    };
    for (const Case& c : cases)
    {
        Godsend& godsend = MakeGodsend(c.variant);
        // One update before reading, so the variant's state is in place.
        godsend.Update(kStep);
        EXPECT_EQ(godsend.width, c.width) << c.variant;
        EXPECT_EQ(godsend.Info, game->objects.FindRow(c.row)) << c.variant;
        EXPECT_EQ(godsend.NormalSelectable, c.clickable) << c.variant;
        EXPECT_EQ(godsend.hittable, c.clickable) << c.variant;
        // The boiler's layer joins the screen instead of the burst.
        ASSERT_EQ(godsend.overlay.Get() != nullptr, c.overlay) << c.variant;
        // The burst is on the level for variants 0 and 1 only.
        EXPECT_NE(Listed(godsend.particles), c.overlay) << c.variant;
        // The burst waits at the centre.
        EXPECT_EQ(godsend.particles->offsetX, godsend.x + godsend.width / 2.0f) << c.variant;
        EXPECT_EQ(godsend.particles->offsetY, godsend.y + godsend.height / 2.0f) << c.variant;
        std::vector<Box> drawn = DrawOf(godsend);
        ASSERT_EQ(drawn.size(), 1u) << c.variant;
        EXPECT_EQ(drawn[0].w, c.width) << c.variant;
        EXPECT_EQ(Alpha(drawn[0]), 255u) << c.variant;
        if (!c.overlay)
            continue;
        EXPECT_TRUE(Listed(godsend.overlay));
        EXPECT_EQ(godsend.overlay->alpha, 1.0f);
        // The layer stands at its record plus the godsend's position.
        drawn = DrawOf(*godsend.overlay.Get());
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].w, 33.0f);
        EXPECT_EQ(Alpha(drawn[0]), 255u);
        // The record adds nothing, so the layer draws at the godsend's (100, 120).
        EXPECT_EQ(drawn[0].x, 100.0f);
        EXPECT_EQ(drawn[0].y, 120.0f);
        // The layer sorts 100 above the godsend, so it draws over it.
        EXPECT_FLOAT_EQ(godsend.overlay->DrawOrderKey(), godsend.DrawOrderKey() + 100.0f);
        // Taken off the level, the layer goes with it.
        const Handle<Godsend> kept = Handle<Godsend>::FromIndex(godsend.ownHandle);
        level->RemoveObject(kept);
        EXPECT_FALSE(Listed(kept->overlay));
    }
    // Any other variant loads nothing and draws nothing.
    Godsend& other = MakeGodsend(3);
    EXPECT_EQ(other.image.Get(), nullptr);
    EXPECT_EQ(other.Info, nullptr);
    EXPECT_TRUE(DrawOf(other).empty());
}

TEST_F(GodsendTest, TheBarrelPaysOnlyAWorkerAndStopsBlockingEitherWay)
{
    // The barrel's row: 2.0 s of work yielding 4 food and 6 wood.
    Row("godsend_barall", 1, 2.0f, 0, 4, 6);
    AddMainBuilding(false);
    // Once finished by a worker and once by a unit that is not a worker.
    for (const bool byWorker : {true, false})
    {
        Godsend& barrel = MakeGodsend(0);
        EXPECT_TRUE(barrel.blocking);
        Task& step = Order(barrel);
        EXPECT_EQ(Name(step), "action");
        EXPECT_EQ(step.workFlag, 1);
        EXPECT_EQ(barrel.WorkTimer, 0.0f);
        step.onStart.Invoke(Handle<>::FromIndex(step.ownHandle));
        EXPECT_FALSE(barrel.NormalSelectable);
        EXPECT_FALSE(barrel.glowOnHover);
        // The picture fades with the work.
        Progress(step, 0.5f);
        // 0.5 s of 2.0 s is a progress of 0.25, so the fade is 0.75 and the alpha trunc(0.75 x
        // 255) = 191.
        EXPECT_EQ(barrel.fade, 0.75f);
        EXPECT_EQ(Alpha(DrawOf(barrel).at(0)), 191u);
        Worker& worker = AddWorker();
        // Any other unit (here a plain object) is no worker.
        const Handle<> other = CreateObject<GameObject>();
        const Handle<> unit = byWorker ? Handle<>::FromIndex(worker.ownHandle) : other;
        const int32_t food = Amount(Level::FoodCounter);
        const int32_t wood = Amount(Level::WoodCounter);
        Finish(step, unit);
        EXPECT_EQ(barrel.WorkTimer, -1.0f);
        EXPECT_EQ(barrel.fade, 0.0f);
        // Either finisher frees the footprint and starts the burst.
        EXPECT_EQ(barrel.footprintState, 1) << byWorker;
        EXPECT_TRUE(barrel.particles->started);
        // The worker's yield is booked on the spot.
        EXPECT_EQ(Amount(Level::FoodCounter), food + (byWorker ? 4 : 0));
        EXPECT_EQ(Amount(Level::WoodCounter), wood + (byWorker ? 6 : 0));
        // Fully faded, the barrel queues nothing.
        EXPECT_TRUE(DrawOf(barrel).empty());
        barrel.Update(kStep);
        // A finished barrel stays unorderable after the next update.
        EXPECT_FALSE(barrel.NormalSelectable);
    }
}

TEST_F(GodsendTest, TheMagicStoneFindsTheStoneFromTheMainBuilding)
{
    Row("masgic_stone", 1, 2.0f, 0, 0, 0);
    // Goal 114 is the stone's goal, counted when the stone is finished.
    Goal(114, 1);
    MainBuilding& main = AddMainBuilding(false);
    main.x = 600.0f;
    main.y = 400.0f;
    // A main building at (600, 400), 40 by 40, has its centre at (620, 420).
    main.width = main.height = 40.0f;
    Godsend& stone = MakeGodsend(1);
    Task& step = Order(stone);
    Finish(step);
    EXPECT_EQ(Item(114).counter, 1);
    ASSERT_EQ(Tokens().size(), 1u);
    // The token starts at the main building's centre, far from the stone at (100, 120).
    EXPECT_NEAR(Tokens()[0]->spline->points.At(0).x, 620, 2);
    EXPECT_NEAR(Tokens()[0]->spline->points.At(0).y, 420, 2);
}

TEST_F(GodsendTest, AWorkOfNoLengthWritesMinusOneAndDrawsTheWrappedFade)
{
    // A work of length 0.0 makes the step report -1.
    Row("godsend_barall", 1, 0.0f, 0, 0, 0);
    AddMainBuilding(false);
    Godsend& barrel = MakeGodsend(0);
    Task& step = Order(barrel);
    Progress(step, 0.0f);
    EXPECT_EQ(barrel.WorkTimer, -1.0f);
    // The fade is 1 - (-1) = 2, and trunc(2 x 255) = 510 keeps the low byte 254.
    EXPECT_EQ(barrel.fade, 2.0f);
    EXPECT_EQ(Alpha(DrawOf(barrel).at(0)), 254u);
}
} // namespace
