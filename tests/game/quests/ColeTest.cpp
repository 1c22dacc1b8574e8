/*
 * Runs a cole plot through its stages in a test scene. A druid order digs it into a sprout, which
 * grows over a drawn time into a ripe cole that pops to full size. A worker then harvests it for
 * silver and a goal count, or, if it sits idle too long, weeds take it and a worker axes them
 * away. The fixture registers pictures whose widths tell them apart and rows whose last number
 * sets the grow and weed times. The tests then check stage, growth, row and drawn quads after each
 * call.
 */
#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GoalItem.h"
#include "game/quests/Cole.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Game;

// Grow time on the cole row; the drawn grow time must fall in kGrow to twice kGrow, here 4 to 8 s.
constexpr float kGrow = 4.0f;
// Weed time on the weed row; the drawn countdown must fall in 6 to 12 s.
constexpr float kWeeds = 6.0f;

class ColeTest : public settest::SceneTest
{
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        const char* names[] = {"place", "weed", "stage_0", "stage_1", "stage_2"};
        for (int32_t i = 0; i < 5; ++i)
            AddImage(std::string("data\\images\\objects\\questitems\\cole\\") + names[i], 0, 0, 50.0f + float(i), 30);
        AddImage("data\\images\\objects\\questitems\\silver_token", 0, 0, 10, 10);
        Row("cole place", 1, 2.0f, 0, 0, 0);
        Row("sprout", 1, 0.0f, 0, 0, 0);
        // The harvest's silver token must carry this 7.
        Row("cole", 1, 2.0f, 0, 0, 0, kGrow).silverProfit = 7;
        Row("cole weed", 1, 2.0f, 0, 0, 0, kWeeds);
        // Goal 69 is the item whose counter a harvest raises and an axing leaves alone.
        Goal(69, 5);
        AddMainBuilding(false);
    }

    Cole& MakeCole()
    {
        // Each cole gets its own editor, kept in kinds until the fixture goes, since Make is
        // handed a reference to it.
        kinds.push_back(std::make_unique<ColePlaceEditor>());
        return Make<Cole>(*kinds.back(), 300, 300);
    }

    // The first unit's step of the plot's order, from the queue of the kind.
    Task& Order(Cole& cole, GlobalTaskManager& queue)
    {
        // The count before the call is the index of the job StartAction appends; a stage that
        // takes no order fails the check below.
        const int32_t before = queue.jobs.Count();
        cole.StartAction();
        EXPECT_EQ(queue.jobs.Count(), before + 1);
        return StepOf(*dynamic_cast<GlobalTask*>(queue.jobs.ItemAt(before).Get()), 0, 0);
    }

    // Widths of the quads one draw queues: the picture each shows.
    std::vector<float> Widths(Cole& cole)
    {
        std::vector<float> out;
        for (const Box& b : DrawOf(cole))
            out.push_back(b.w);
        return out;
    }

    // Dug and grown to the ripe cole, popped to full size.
    void Ripen(Cole& cole)
    {
        Finish(Order(cole, Druids()));
        // Up to 100 steps of 0.1 s, ten seconds, covers any grow time up to 8 s; the 11 steps
        // after give 1.1 s for the one-second pop.
        for (int32_t i = 0; i < 100 && cole.stage != Cole::kRipe; ++i)
            cole.Update(0.1f);
        for (int32_t i = 0; i < 11; ++i)
            cole.Update(0.1f);
        ASSERT_EQ(cole.growth, 1.0f);
    }

    std::vector<std::unique_ptr<ColePlaceEditor>> kinds;
};

TEST_F(ColeTest, ThePlotIsDugBecomesASproutAndRipensAfterItsGrowTime)
{
    // A fixed seed makes the drawn grow and weed times repeat from run to run.
    gMemoryManager->randomSeed = 42u;
    Cole& cole = MakeCole();
    EXPECT_GE(cole.growTime, kGrow);
    EXPECT_LE(cole.growTime, 2.0f * kGrow);
    EXPECT_GE(cole.weedCountdown, kWeeds);
    EXPECT_LE(cole.weedCountdown, 2.0f * kWeeds);
    EXPECT_EQ(cole.width, 50.0f);
    EXPECT_TRUE(cole.NormalSelectable);

    Task& dig = Order(cole, Druids());
    EXPECT_EQ(Name(dig), "dig");
    EXPECT_EQ(dig.workFlag, 1);
    EXPECT_TRUE(QueuedJob(Druids()).druidJob);
    // The step's start is invoked by hand, as a worker taking it would, and it makes the plot
    // unselectable.
    dig.onStart.Invoke(Handle<>::FromIndex(dig.ownHandle));
    EXPECT_FALSE(cole.NormalSelectable);
    // The planted picture fades in with the digging.
    Progress(dig, 1.0f);
    // Halfway through the dig, stage_0 (52) is drawn over the plot at alpha 127, half of 255
    // rounded down.
    EXPECT_EQ(cole.growth, 0.5f);
    std::vector<Box> drawn = DrawOf(cole);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].w, 52.0f);
    EXPECT_EQ(Alpha(drawn[1]), 127u);
    Finish(dig);
    EXPECT_EQ(cole.stage, Cole::kSprout);
    EXPECT_EQ(cole.Info, game->objects.FindRow("sprout"));
    EXPECT_FALSE(cole.druidJob);

    // The sprout takes no order and grows for its drawn time.
    const int32_t druidJobs = Druids().jobs.Count();
    cole.StartAction();
    EXPECT_EQ(Druids().jobs.Count(), druidJobs);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    const float growTime = cole.growTime;
    // Half the grow time gives growth 0.5, drawing place, stage_0 and stage_1 together.
    cole.Update(growTime / 2.0f);
    EXPECT_FLOAT_EQ(cole.growth, 0.5f);
    EXPECT_EQ(Widths(cole), (std::vector<float>{50, 52, 53}));
    // Growth stops at 1, but the stage turns ripe only on the following update.
    cole.Update(growTime);
    EXPECT_EQ(cole.growth, 1.0f);
    EXPECT_EQ(cole.stage, Cole::kSprout);
    EXPECT_FALSE(cole.NormalSelectable);
    cole.Update(kStep);
    EXPECT_EQ(cole.stage, Cole::kRipe);
    EXPECT_EQ(cole.Info, game->objects.FindRow("cole"));

    // The one-second pop: orderable only once the growth is exactly 1.
    for (int32_t i = 0; i < 9; ++i)
        cole.Update(0.1f);
    EXPECT_LT(cole.growth, 1.0f);
    EXPECT_FALSE(cole.NormalSelectable);
    // Nine steps of 0.1 leave growth just under 1; 0.2 more takes it to exactly 1.
    cole.Update(0.2f);
    EXPECT_EQ(cole.growth, 1.0f);
    EXPECT_TRUE(cole.NormalSelectable);
}

TEST_F(ColeTest, TheRipeColePopsAboutItsCornerUnderTheQueuesTransform)
{
    Cole& cole = MakeCole();
    // Stage and growth are set directly, without updates.
    cole.stage = Cole::kRipe;
    struct Case
    {
        float growth;
        float scale;
    };
    // At 0.3 the cole overshoots to 125 %, and does not rock; at 1 it stands at full size.
    for (const Case& c : {Case{0.3f, 1.25f}, Case{1.0f, 1.0f}})
    {
        cole.growth = c.growth;
        // A fully faded sprout queues no quad: the cole is always the last one.
        const std::vector<Box> drawn = DrawOf(cole);
        ASSERT_GE(drawn.size(), 2u);
        // stage_2 is 54 by 30: at 0.3 it is drawn 67.5 by 37.5, and x stays at 300 because the
        // scale is about the corner.
        EXPECT_NEAR(drawn.back().w, 54.0f * c.scale, 1e-3f) << c.growth;
        EXPECT_NEAR(drawn.back().h, 30.0f * c.scale, 1e-3f) << c.growth;
        EXPECT_NEAR(drawn.back().x, 300.0f, 1e-3f) << c.growth;
        // The images before it are drawn plainly, and the queue's transform is back afterwards.
        EXPECT_EQ(drawn[0].w, 50.0f);
        EXPECT_TRUE(queue->transform2D.identity != 0);
    }
}

TEST_F(ColeTest, AHarvestDropsSilverAndCountsTheGoalThenThePlotIsBare)
{
    Cole& cole = MakeCole();
    Ripen(cole);
    Task& harvest = Order(cole, Workers());
    EXPECT_EQ(Name(harvest), "action");
    EXPECT_EQ(harvest.workFlag, 1);
    harvest.onStart.Invoke(Handle<>::FromIndex(harvest.ownHandle));
    Finish(harvest);
    const std::vector<TreasureSilver*> tokens = TokensOf<TreasureSilver>();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0]->amount, 7);
    EXPECT_EQ(tokens[0]->delay, 0.0f);
    EXPECT_EQ(Item(69).counter, 1);
    EXPECT_EQ(cole.stage, Cole::kPlace);
    EXPECT_EQ(cole.growth, 0.0f);
    EXPECT_TRUE(cole.druidJob);
    EXPECT_TRUE(cole.NormalSelectable);
    EXPECT_EQ(cole.Info, game->objects.FindRow("cole place"));
    EXPECT_EQ(cole.WorkTimer, -1.0f);
}

TEST_F(ColeTest, WeedsTakeAnIdleRipeColeAndAreClearedForNothing)
{
    Cole& cole = MakeCole();
    Ripen(cole);
    // One second of idle time before the weeds come.
    cole.weedCountdown = 1.0f;
    // An order pauses the countdown; a cancel lets it run on from where it stood.
    Order(cole, Workers());
    cole.Update(0.5f);
    EXPECT_EQ(cole.weedCountdown, 1.0f);
    // Button -1 cancels the queued order, as WorkTimer returning to -1 shows.
    cole.OnMouseDown(FloatPoint{0, 0}, -1);
    EXPECT_EQ(cole.WorkTimer, -1.0f);
    cole.Update(0.5f);
    EXPECT_EQ(cole.weedCountdown, 0.5f);
    EXPECT_EQ(cole.stage, Cole::kRipe);

    // A shown info window, which the weeds must hide.
    cole.InfoWindow = CreatePopUpWindow();
    auto* window = dynamic_cast<PopUpWindow*>(cole.InfoWindow.Get());
    window->shown = true;
    // The seed is set to 9 here and again below, so RandomFloat redraws the same grow and weed
    // times in the same order.
    gMemoryManager->randomSeed = 9u;
    cole.Update(0.5f);
    EXPECT_EQ(cole.stage, Cole::kWeed);
    EXPECT_EQ(cole.growth, 0.0f);
    EXPECT_EQ(cole.Info, game->objects.FindRow("cole weed"));
    EXPECT_FALSE(window->shown);
    // New times are drawn at once, grow time first.
    gMemoryManager->randomSeed = 9u;
    const float grow = RandomFloat(kGrow, 2.0f * kGrow);
    const float weeds = RandomFloat(kWeeds, 2.0f * kWeeds);
    EXPECT_EQ(cole.growTime, grow);
    EXPECT_EQ(cole.weedCountdown, weeds);
    // The weeds replace the cole over a second.
    cole.Update(0.5f);
    std::vector<Box> drawn = DrawOf(cole);
    // Half a second in: place, the fading ripe cole (54) and the weeds (51) at half alpha.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].w, 54.0f);
    EXPECT_EQ(drawn[2].w, 51.0f);
    EXPECT_EQ(Alpha(drawn[2]), 127u);

    Task& axe = Order(cole, Workers());
    EXPECT_EQ(Name(axe), "axe");
    Finish(axe);
    EXPECT_EQ(cole.stage, Cole::kPlace);
    EXPECT_TRUE(TokensOf<TreasureSilver>().empty());
    EXPECT_EQ(Item(69).counter, 0);
    EXPECT_TRUE(cole.NormalSelectable);
}

TEST_F(ColeTest, AGrowTimeOfZeroRipensOnTheNextUpdateWithoutANaN)
{
    // The cole row is registered again with a zero grow time before the cole is made; growth must
    // still come out as 1 and not NaN.
    Row("cole", 1, 2.0f, 0, 0, 0, 0.0f);
    Cole& cole = MakeCole();
    EXPECT_EQ(cole.growTime, 0.0f);
    Finish(Order(cole, Druids()));
    cole.Update(0.0f);
    EXPECT_EQ(cole.growth, 1.0f);
    cole.Update(0.0f);
    EXPECT_EQ(cole.stage, Cole::kRipe);
    EXPECT_FALSE(std::isnan(cole.growth));
}
} // namespace
