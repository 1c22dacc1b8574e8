/*
 * Drives the factory collect cycle on a placed FoodFactory in a started level: StartAction charges
 * the collect set from the counters and queues a job whose per-worker work steps carry start,
 * progress and end callbacks, which the tests either reach by stepping the level or invoke by
 * hand. SetUp raises food to 100 before each test so charges and refunds show as plain
 * differences, and Gains counts the floating profit texts left on the level. Further tests cover
 * how broken balance rows and ice targets are refused, what a click orders in each factory state,
 * the ice bolt's timeline, and the boost sparkle under the generation bonus.
 */
#include "FactoryTestSupport.h"

#include "engine/files/Folders.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Druid.h"
#include "testkit/DebugLog.h"

#include <fstream>

namespace
{
using namespace factorytest;

using testkit::CountOf;
using testkit::DebugLog;

class CollectTest : public FactoryTest
{
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        StartLevel();
        // Starting at 100 lets a charge of 3 read as 97 and its refund as a return to 100.
        Counter(Level::FoodCounter).amount.target = 100.0f;
    }

    ValueObject& Counter(int32_t index) { return level->Counter(index); }
    float Food() { return Counter(Level::FoodCounter).amount.target; }

    // The "+N" texts floating on the level.
    int32_t Gains(const std::string& text = "+5")
    {
        int32_t n = 0;
        // Walks every level object; the dynamic_cast skips all but FloatText labels, and only
        // labels whose text equals the given one are counted.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* label = dynamic_cast<FloatText*>(level->ObjectAt(i)))
                n += mapobjtest::TextOf(*label) == text ? 1 : 0;
        return n;
    }

};

TEST_F(CollectTest, TheJobPaysTheCollectSetAndSendsEachWorkerInAndOutWithTheProfit)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    // A 1 s collect by 2 workers that charges 3 food, which the job keeps as its refund, and pays
    // +5 to each finishing worker.
    SetCollect(BalanceRow("foodfactory1"), 1.0f, 2, 3, 5);
    Worker& first = AddWorker({120.0f, 120.0f});
    Worker& second = AddWorker({130.0f, 120.0f});
    farm.StartAction();
    // WorkTimer at 0 marks a job queued but not yet worked; it is -1 once the work is over.
    EXPECT_EQ(farm.WorkTimer, 0.0f);
    EXPECT_EQ(Food(), 97.0f);
    GlobalTask* job = OrderedJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->unitsNeeded, 2);
    EXPECT_EQ(job->refund.foodProfit, 3);
    ASSERT_EQ(job->workTasks.Count(), 2);
    for (int32_t unit = 0; unit < 2; ++unit)
    {
        // Every collector's step carries the three callbacks.
        const Task& step = WorkStep(*job, unit);
        EXPECT_TRUE(PoolString::Equals(step.name, PoolString("action")));
        EXPECT_EQ(step.duration, 1.0f);
        EXPECT_EQ(step.workFlag, 1);
        EXPECT_TRUE(step.onStart.IsSet() && step.onProgress.IsSet() && step.onEnd.IsSet());
    }
    // A second click while the job waits starts nothing.
    farm.StartAction();
    EXPECT_EQ(Queue().jobs.Count() + Queue().inProgress.Count(), 1);

    bool bothInside = false;
    // Steps up to 2000 updates until both workers have left; bothInside records whether, at some
    // update, both were inside while the timer ran.
    for (int i = 0; i < 2000 && Count("building_ppl_out") < 2; ++i)
    {
        Step();
        bothInside = bothInside || (!first.outside && !second.outside && farm.WorkTimer > 0.0f);
    }
    EXPECT_TRUE(bothInside);
    EXPECT_EQ(Count("building_ppl_in"), 2);
    EXPECT_EQ(Count("building_ppl_out"), 2);
    EXPECT_TRUE(first.outside && second.outside);
    EXPECT_EQ(farm.WorkTimer, -1.0f);
    EXPECT_FALSE(farm.nearEnd);
    // Each finishing worker is paid.
    EXPECT_EQ(Gains(), 2);
}

TEST_F(CollectTest, AnInsideWorkerIsNotDrawn)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    SetCollect(BalanceRow("foodfactory1"), 1.0f, 1, 0, 5);
    Worker& worker = AddWorker();
    farm.StartAction();
    // Steps until the timer turns positive, the point at which the worker is inside.
    for (int i = 0; i < 2000 && farm.WorkTimer <= 0.0f; ++i)
        Step();
    ASSERT_GT(farm.WorkTimer, 0.0f);
    EXPECT_FALSE(worker.outside);
    // Its 64 x 64 figure is not among what it draws (its dust may still settle).
    const auto figures = [&] {
        int32_t n = 0;
        for (const Quad& q : QuadsOf(worker))
            n += q.w == 64.0f && q.h == 64.0f ? 1 : 0;
        return n;
    };
    EXPECT_EQ(figures(), 0);
    // Setting the flag by hand brings the 64 x 64 figure back, so the outside flag decides whether
    // it is drawn.
    worker.outside = true;
    EXPECT_EQ(figures(), 1);
}

TEST_F(CollectTest, TheReturnStepRunsWaterHomeOnlyFromTheWells)
{
    // The last key differs from the first only by a trailing space and gets the carry step, so the
    // whole key must match for water to be run home.
    const struct
    {
        const char* key;
        const char* back;
    } cases[] = {{"waterfactory info", "water_run"},
                 {"waterfactory2 info", "water_run"},
                 {"foodfactory1 info", "carry"},
                 {"waterfactory info ", "carry"}};
    SetCollect(BalanceRow("foodfactory1"), 1.0f, 1, 0, 1);
    for (const auto& c : cases)
    {
        FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
        farm.InfoKey = PoolString(c.key);
        farm.QueueCollectJob();
        GlobalTask* job = OrderedJob();
        ASSERT_NE(job, nullptr);
        // Sub-task 1 of the first work sequence is the step after the work; in every case its
        // target is the main building.
        auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
        auto* back = dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get());
        EXPECT_EQ(std::string(back->name.CStr()), c.back) << c.key;
        EXPECT_EQ(back->target.Slot(), level->mainBuilding.Slot()) << c.key;
        // Clearing the queued jobs lets the next case's OrderedJob find only its own job.
        Queue().jobs.Clear();
    }
}

TEST_F(CollectTest, CancellingTheWaitingJobRefundsTheCollectSet)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    ObjectInfo& row = BalanceRow("foodfactory1");
    SetCollect(row, 1.0f, 1, 3, 5);
    // A water charge of 2 on top of the food: water goes from 10 to 8.
    row.collectWater = 2;
    Counter(Level::WaterCounter).amount.target = 10.0f;
    farm.StartAction();
    EXPECT_EQ(Food(), 97.0f);
    EXPECT_EQ(Counter(Level::WaterCounter).amount.target, 8.0f);
    // Finishing the factory's tasks before any worker arrives cancels the waiting job, which gives
    // back both the 3 food and the 2 water.
    ASSERT_TRUE(Queue().FinishTasksOf(Handle<>::FromIndex(farm.ownHandle)));
    EXPECT_EQ(Food(), 100.0f);
    EXPECT_EQ(Counter(Level::WaterCounter).amount.target, 10.0f);
}

TEST_F(CollectTest, ADruidOrNoUnitGetsNothingButTheProgressMoves)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    // With a 2 s collect, an elapsed 1 s makes the progress report set the timer to 0.5.
    SetCollect(BalanceRow("foodfactory1"), 2.0f, 1, 0, 5);
    farm.QueueCollectJob();
    GlobalTask& job = *OrderedJob();
    Handle<Druid> druid = CreateDruid(Handle<>());
    // Each pass gives the step the druid, then an empty unit, and runs the three callbacks by
    // hand; the timer still moves and ends at -1.
    for (Human* unit : std::initializer_list<Human*>{druid.Get(), nullptr})
    {
        Task& step = WorkStep(job, 0);
        step.unit = unit != nullptr ? Handle<>::FromIndex(unit->ownHandle) : Handle<>();
        const bool outside = unit != nullptr && unit->outside;
        const Handle<> held = Handle<>::FromIndex(step.ownHandle);
        step.onStart.Invoke(held);
        step.elapsed = 1.0f;
        step.onProgress.Invoke(held);
        EXPECT_EQ(farm.WorkTimer, 0.5f);
        step.onEnd.Invoke(held);
        EXPECT_EQ(farm.WorkTimer, -1.0f);
        if (unit != nullptr)
        {
            EXPECT_EQ(unit->outside, outside);
        }
        // Reset so the next pass starts from a queued, unworked job.
        farm.WorkTimer = 0.0f;
    }
    // Neither pass plays a door sound or pays a profit text.
    EXPECT_TRUE(SoundNames().empty());
    EXPECT_EQ(Gains(), 0);
}

TEST_F(CollectTest, TheGenerationBonusRescalesOnlyWhatIsLeft)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    SetCollect(BalanceRow("foodfactory1"), 10.0f, 1, 0, 5);
    farm.QueueCollectJob();
    Task& step = WorkStep(*OrderedJob(), 0);
    const Handle<> held = Handle<>::FromIndex(step.ownHandle);
    step.elapsed = 4.0f;
    // Elapsed 4 of 10 under a bonus of 2: duration and elapsed are both divided by 2, which keeps
    // the done fraction 4 / 10 = 0.4 that the timer reports.
    Bonus::ResourcesGenerationSpeedMultiplier = 2.0f;
    step.onProgress.Invoke(held);
    // 2 s of 5 s done: 3 s left.
    EXPECT_FLOAT_EQ(step.duration, 5.0f);
    EXPECT_FLOAT_EQ(step.elapsed, 2.0f);
    EXPECT_FLOAT_EQ(farm.WorkTimer, 0.4f);
    // speedScaled records the rescale, so the second report under the same bonus does not divide
    // again.
    EXPECT_TRUE(farm.speedScaled);
    // A second report under the same bonus changes nothing.
    step.onProgress.Invoke(held);
    EXPECT_FLOAT_EQ(step.duration, 5.0f);
    step.elapsed = 3.0f;
    Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
    step.onProgress.Invoke(held);
    // 3 s of 5 s done: the work resumes at 6 s of 10 s.
    EXPECT_FLOAT_EQ(step.duration, 10.0f);
    EXPECT_FLOAT_EQ(step.elapsed, 6.0f);
    EXPECT_FALSE(farm.speedScaled);
    EXPECT_FALSE(farm.nearEnd);
}

TEST_F(CollectTest, TheNearEndFlagComesOnTheFirstReportWithATenthsLeftAlsoWhenABonusJumpsPastIt)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    SetCollect(BalanceRow("foodfactory1"), 10.0f, 1, 0, 5);
    farm.QueueCollectJob();
    Task& step = WorkStep(*OrderedJob(), 0);
    const Handle<> held = Handle<>::FromIndex(step.ownHandle);
    const struct
    {
        float elapsed;
        float bonus;
        bool nearEnd;
    } reports[] = {{9.6f, 1.0f, false}, {9.75f, 1.0f, true}};
    for (const auto& r : reports)
    {
        step.elapsed = r.elapsed;
        Bonus::ResourcesGenerationSpeedMultiplier = r.bonus;
        step.onProgress.Invoke(held);
        EXPECT_EQ(farm.nearEnd, r.nearEnd) << r.elapsed;
    }
    // The end callback clears nearEnd.
    step.onEnd.Invoke(held);
    EXPECT_FALSE(farm.nearEnd);

    // 9.2 s of 10 leave 0.8 s; a bonus of 4 leaves 0.2 s in one step.
    farm.WorkTimer = 0.0f;
    step.duration = 10.0f;
    step.elapsed = 9.2f;
    // Cleared so this report rescales under the new bonus of 4.
    farm.speedScaled = false;
    Bonus::ResourcesGenerationSpeedMultiplier = 4.0f;
    step.onProgress.Invoke(held);
    EXPECT_TRUE(farm.nearEnd);
}

TEST_F(CollectTest, ThePaidAndTimedDispatchRefusesBrokenRowsOnce)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    ObjectInfo& row = BalanceRow("foodfactory1");
    const struct
    {
        float seconds;
        int32_t people;
        const char* note;
    } rows[] = {{5.0f, 0, "fewer than one collecting worker"}, {0.0f, 1, "no collect time"},
                {-1.0f, 2, "no collect time"}};
    for (const auto& r : rows)
    {
        SetCollect(row, r.seconds, r.people, 3, 5);
        // notedFaults is cleared so this row's fault can be logged again; the two clicks then show
        // that the second refusal adds no line.
        farm.notedFaults = 0;
        const size_t before = CountOf(DebugLog(), r.note);
        for (int click = 0; click < 2; ++click)
        {
            farm.StartAction();
            EXPECT_EQ(farm.WorkTimer, -1.0f) << r.note;
            EXPECT_EQ(Food(), 100.0f) << r.note;
            EXPECT_EQ(OrderedJob(), nullptr) << r.note;
        }
        const std::string log = DebugLog();
        // Exactly one new line with the note per row, despite two clicks.
        EXPECT_EQ(CountOf(log, r.note), before + 1) << r.note;
        EXPECT_NE(log.find("\"foodfactory1\""), std::string::npos);
    }
    // An ice target refuses every click the same way.
    SetCollect(row, 5.0f, 1, 3, 5);
    farm.iceTarget = true;
    farm.StartAction();
    EXPECT_EQ(OrderedJob(), nullptr);
    EXPECT_EQ(Food(), 100.0f);
    // With the same row and state, clearing the flag lets the click queue the job, so the refusal
    // came from the flag.
    farm.iceTarget = false;
    farm.StartAction();
    EXPECT_NE(OrderedJob(), nullptr);
}

TEST_F(CollectTest, AClickDemolishesRebuildsRepairsOrCollectsByTheFactorysState)
{
    ObjectInfo& row = BalanceRow("foodfactory1");
    SetCollect(row, 5.0f, 1, 0, 5);
    row.timeCost = 4.0f;
    row.peopleCost = 1;
    row.demolitionTime = 3.0f;
    row.demolitionPeopleCost = 1;
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    const struct
    {
        const char* state;
        const char* work; // none: no job
    } cases[] = {{"demolition mode", "demolish"}, {"burnt", "build"}, {"broken", "build"},
                 {"idle", "action"},             {"working", nullptr}};
    for (const auto& c : cases)
    {
        const std::string state = c.state;
        FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
        // Demolition mode lives on the GUI, not on the factory, and is reset after the loop
        // because the GUI outlasts each case.
        gui->demolitionMode = state == "demolition mode" ? 1 : 0;
        farm.burnt = state == "burnt";
        farm.broken = state == "broken";
        // A positive WorkTimer means work is under way, and the click then orders nothing.
        if (state == "working")
            farm.WorkTimer = 0.5f;
        farm.StartAction();
        GlobalTask* job = OrderedJob();
        if (c.work == nullptr)
        {
            EXPECT_EQ(job, nullptr) << c.state;
            continue;
        }
        ASSERT_NE(job, nullptr) << c.state;
        EXPECT_EQ(job->target.Slot(), farm.ownHandle) << c.state;
        ASSERT_GT(job->workTasks.Count(), 0) << c.state;
        EXPECT_STREQ(WorkStep(*job, 0).name.CStr(), c.work) << c.state;
        // FinishAction removes the factory's job, leaving the queue empty for the next case.
        farm.FinishAction();
        EXPECT_EQ(OrderedJob(), nullptr) << c.state;
    }
    gui->demolitionMode = 0;
}

TEST_F(CollectTest, TheIceBoltFallsLandsBreaksAndClearsOnItsSchedule)
{
    MetadataNative::gMetadata.Objects.TrollSettings.Speed = 384.0f;
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    SetCollect(BalanceRow("foodfactory1"), 5.0f, 1, 0, 5);
    // Never launched: the target flag alone keeps refusing.
    farm.iceTarget = true;
    Step(200);
    EXPECT_TRUE(farm.iceTarget);
    EXPECT_FALSE(farm.broken);
    farm.StartAction();
    EXPECT_EQ(OrderedJob(), nullptr);

    farm.LaunchIceBolt();
    // The bolt starts 768 above its spot; at 384 per second it reaches offset 0 after 768 / 384 =
    // 2 s, the landing time checked below.
    EXPECT_EQ(farm.boltOffset, -768.0f);
    const auto dustRuns = [&] { return farm.boltDust->started != 0; };
    float t = 0.0f, dustAt = -1.0f, landedAt = -1.0f, brokenAt = -1.0f, clearAt = -1.0f;
    bool hoverable = false;
    // Steps until the target flag clears, for at most 400 updates (6.8 s at 17 ms), stamping the
    // first time each event is seen.
    for (int i = 0; i < 400 && clearAt < 0.0f; ++i)
    {
        Step();
        t += kStep;
        if (dustAt < 0.0f && dustRuns())
            dustAt = t;
        if (landedAt < 0.0f && farm.boltOffset >= 0.0f)
            landedAt = t;
        if (brokenAt < 0.0f && farm.broken)
            brokenAt = t;
        if (!farm.iceTarget)
            clearAt = t;
        else
            hoverable = hoverable || farm.hittable || farm.glowOnHover;
    }
    // Within two steps of 17 ms.
    EXPECT_NEAR(dustAt, 1.5f, 0.035f);
    EXPECT_NEAR(landedAt, 2.0f, 0.035f);
    EXPECT_NEAR(brokenAt - landedAt, 1.8f, 0.04f);
    EXPECT_NEAR(clearAt - landedAt, 2.8f, 0.04f);
    EXPECT_FALSE(hoverable);
    EXPECT_FALSE(dustRuns());
    EXPECT_FALSE(farm.stoneDust->started);
    EXPECT_TRUE(farm.broken);
}

TEST_F(CollectTest, ABoltWithoutSpeedIsNotLaunchedAndTheTargetIsFreed)
{
    MetadataNative::gMetadata.Objects.TrollSettings.Speed = 0.0f;
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    farm.iceTarget = true;
    farm.LaunchIceBolt();
    // With no speed, the launch clears the target flag and writes a log line instead of starting
    // the bolt.
    EXPECT_FALSE(farm.iceTarget);
    EXPECT_FALSE(farm.iceBolt->started);
    EXPECT_NE(DebugLog().find("ice bolt is not launched"), std::string::npos);
    // A factory the troll did not pick is left alone.
    MetadataNative::gMetadata.Objects.TrollSettings.Speed = 384.0f;
    // The target flag is now clear, so a launch with speed still starts nothing.
    farm.LaunchIceBolt();
    EXPECT_FALSE(farm.iceBolt->started);
}

TEST_F(CollectTest, OnlyFinishedIntactIdleFactoriesSparkleWhileTheBonusRuns)
{
    FoodFactory& farm = PlaceFactory(CreateFoodFactory(0));
    const struct
    {
        float bonus;
        bool broken;
        float built;
        float work;
        bool sparkles;
    } cases[] = {{2.0f, false, 1.0f, -1.0f, true}, {1.0f, false, 1.0f, -1.0f, false},
                 {2.0f, true, 1.0f, -1.0f, false}, {2.0f, false, 0.5f, -1.0f, false},
                 {2.0f, false, 1.0f, 0.5f, false}, {2.0f, false, 1.0f, -1.0f, true}};
    for (const auto& c : cases)
    {
        Bonus::ResourcesGenerationSpeedMultiplier = c.bonus;
        farm.broken = c.broken;
        farm.buildProgress = c.built;
        farm.WorkTimer = c.work;
        Step();
        EXPECT_EQ(farm.boostParticles->started != 0, c.sparkles) << c.bonus << c.broken << c.built << c.work;
    }
    // A burning factory leaves the effect as it is.
    farm.burning = true;
    Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
    Step();
    // A bonus of 1 stopped the effect on an intact factory above; while burning, it stays started.
    EXPECT_TRUE(farm.boostParticles->started);
}
} // namespace
