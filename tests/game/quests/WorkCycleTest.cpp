// A quest object's order in its three shapes: what is paid and queued, which steps each unit gets,
// where the hooks sit, and how the hooks fire as real units walk and work.
#include "game/buildings/BuildingLevelFixture.h"

#include "core/MemoryManager.h"
#include "testkit/ClassTable.h"
#include "game/buildings/DruidHut.h"
#include "game/level/MapObject.h"
#include "game/level/TaskCreators.h"
#include "game/quests/Bonuses.h"
#include "game/quests/WorkCycle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/ambience/Blizzard.h"
#include "game/units/Druid.h"
#include "game/units/Human.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

// What the hooks saw, in order.
std::vector<std::string> gHookLog;
// Each progress hook call appends the object's WorkTimer here. gHookLog holds only "start" and
// "done".
std::vector<float> gProgress;

int32_t LogStart(__BaseClass__*, Handle<>)
{
    gHookLog.push_back("start");
    return 0;
}
// Runs the standard progress first, so the logged WorkTimer is the value after this frame's
// advance.
int32_t LogProgress(__BaseClass__* target, Handle<> task)
{
    StandardStepProgress(target, task);
    gProgress.push_back(dynamic_cast<MapObject*>(target)->WorkTimer);
    return 0;
}
int32_t LogDone(__BaseClass__*, Handle<>)
{
    gHookLog.push_back("done");
    return 0;
}

std::string NameOf(const Task& task)
{
    // Built from the pointer and the stored length, not by scanning for a terminator.
    return std::string(task.name.CStr(), size_t(task.name.Length()));
}

class WorkCycleTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        // The logs are globals that outlive a test, so each test starts them empty.
        gHookLog.clear();
        gProgress.clear();
    }
    void TearDown() override
    {
        // The multiplier is static. Without this reset, a doubled work speed from one test would
        // carry into the next.
        Bonus::WorkSpeedMultiplier = 1.0f;
        // A hut exists only in tests that called AddHutDruid.
        if (hut.Get() != nullptr)
        {
            // The hut and its druid name each other.
            hut->druid = Handle<>();
            // The hut also leaves the level's list before the fixture tears the level down.
            level->druidHuts.Clear();
            hut = Handle<DruidHut>();
        }
        BuildingLevelTest::TearDown();
    }

    // A row of the workers, time and a price in every resource.
    ObjectInfo& WorkRow(int32_t people, float time)
    {
        // The row is reset before it is filled. Each resource gets a different price, so the stock
        // check shows exactly which amount each one lost.
        ObjectInfo& row = BalanceRow("almaz");
        row.ResetData();
        row.peopleCost = people;
        row.timeCost = time;
        row.foodCost = 1;
        row.woodCost = 2;
        row.stoneCost = 3;
        row.silverCost = 4;
        row.waterCost = 5;
        return row;
    }

    MapObject& Object()
    {
        // A fresh 40 by 40 object at (400, 300), of kind 2, with the single point {20, 40, 4,
        // false}.
        return Place(CreateObject<MapObject>(), Kind(2, {{20, 40, 4, false}}), {400.0f, 300.0f, 40.0f, 40.0f});
    }

    WorkCycle Logged(WorkShape shape) const
    {
        // Only the shape is set. Every other field keeps WorkCycle's default until a test sets it.
        WorkCycle cycle;
        cycle.shape = shape;
        return cycle;
    }

    void Hooks(WorkCycle& cycle, MapObject& object)
    {
        // All three hooks target the object's own handle. This is what lets LogProgress cast its
        // target to MapObject.
        cycle.hooks.onStart = MakeHook(SelfHandle(object), &LogStart);
        cycle.hooks.onProgress = MakeHook(SelfHandle(object), &LogProgress);
        cycle.hooks.onEnd = MakeHook(SelfHandle(object), &LogDone);
    }

    // A druid hut whose druid casts for frames x frame time facing north.
    void AddHutDruid(int32_t frames, float frameTime)
    {
        PutOrientedAnimation("data\\images\\druid\\cast", {frames, 64.0f, 64.0f, 0.0f, 0.0f});
        hut = CreateDruidHut();
        hut->druid = CreateDruid(hut);
        level->druidHuts.Append(hut);
        auto* druid = dynamic_cast<Druid*>(hut->druid.Get());
        ASSERT_NE(druid, nullptr);
        OrientedAnimation* cast = druid->FindAnimation(PoolString("cast"));
        ASSERT_NE(cast, nullptr);
        // Directions 0 to 4 get the frame time, so one cast cycle lasts frames × frameTime. For
        // example, 8 × 0.125 = 1 s.
        for (int32_t d = 0; d < 5; ++d)
            if (Animation* shown = cast->Direction(d))
                shown->frameTime = frameTime;
    }

    GlobalTaskManager& DruidQueue() { return *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get()); }

    Handle<DruidHut> hut;
};

TEST_F(WorkCycleTest, EachShapeBuildsItsStepsPaysOnceAndQueuesWithItsManager)
{
    struct Case
    {
        const char* what;
        WorkShape shape;
        const char* step;
        bool druid;
        uint8_t flag;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"action and carry", WorkShape::ActionAndCarry, "action", false, 1, {"action", "carry"}},
        {"single step", WorkShape::SingleStep, "action", false, 0, {"action"}},
        {"a druid's dig", WorkShape::SingleStep, "dig", true, 1, {"dig"}},
    };
    // Two people and 3 s, so each job needs two units and each work step lasts 3 s.
    WorkRow(2, 3.0f);
    Start();
    // What the level makes once on its first steps is not the orders'.
    Step(600);
    for (const Case& c : cases)
    {
        // The stock is refilled for every case so the price can always be paid.
        Give(10);
        MapObject& object = Object();
        const std::vector<int32_t> before = Stock();
        // The live count before the order. The order, cancelled and faded, must return to it.
        const int32_t live = gMemoryManager->liveCount;
        WorkCycle cycle = Logged(c.shape);
        cycle.stepName = c.step;
        cycle.druid = c.druid;
        cycle.speedBonusFlag = c.flag;
        Hooks(cycle, object);
        ASSERT_TRUE(QueueWorkCycle(object, &BalanceRow("almaz"), cycle)) << c.what;
        // A queued order sets WorkTimer to 0. It is -1 when there is none or after a cancel.
        EXPECT_EQ(object.WorkTimer, 0.0f) << c.what;
        EXPECT_EQ(Stock(), (std::vector<int32_t>{before[0] - 1, before[1] - 2, before[2] - 3, before[3] - 4,
                                                 before[4] - 5}))
            << c.what;

        // Druid orders go to the druid queue, all others to the worker queue.
        GlobalTaskManager& queue = c.druid ? DruidQueue() : WorkerQueue();
        ASSERT_EQ(queue.jobs.Count(), 1) << c.what;
        auto* job = dynamic_cast<GlobalTask*>(queue.jobs.ItemAt(0).Get());
        EXPECT_EQ(job->druidJob, c.druid) << c.what;
        // unitsNeeded comes from the row's two people. The refund carries the full price, for
        // example 1 food and 5 water.
        EXPECT_EQ(job->unitsNeeded, 2) << c.what;
        EXPECT_EQ(job->refund.foodProfit, 1) << c.what;
        EXPECT_EQ(job->refund.waterProfit, 5) << c.what;
        // There is one approach task and one work task for each unit.
        ASSERT_EQ(job->approachTasks.Count(), 2) << c.what;
        ASSERT_EQ(job->workTasks.Count(), 2) << c.what;
        for (int32_t unit = 0; unit < 2; ++unit)
        {
            auto* approach = dynamic_cast<Task*>(job->approachTasks.ItemAt(unit).Get());
            EXPECT_EQ(approach->workTarget.Get(), &object) << c.what;
            Task* steps = UnitSteps(*job, unit);
            ASSERT_EQ(steps->subTasks.Count(), int32_t(c.steps.size())) << c.what;
            for (size_t s = 0; s < c.steps.size(); ++s)
                EXPECT_EQ(NameOf(*dynamic_cast<Task*>(steps->subTasks.ItemAt(int32_t(s)).Get())), c.steps[s]) << c.what;
            auto* work = dynamic_cast<Task*>(steps->subTasks.ItemAt(0).Get());
            EXPECT_EQ(work->duration, 3.0f) << c.what;
            EXPECT_EQ(work->workFlag, c.flag) << c.what;
            EXPECT_EQ(work->target.Get(), &object) << c.what;
            // Only the first unit's step reports.
            EXPECT_EQ(work->onStart.IsSet(), unit == 0) << c.what;
            EXPECT_EQ(work->onProgress.IsSet(), unit == 0) << c.what;
            EXPECT_EQ(work->onEnd.IsSet(), unit == 0) << c.what;
            if (c.steps.size() == 2)
            {
                // In the action-and-carry shape, the second step carries to the main building.
                EXPECT_EQ(dynamic_cast<Task*>(steps->subTasks.ItemAt(1).Get())->workTarget.Get(), level->mainBuilding.Get());
            }
        }
        // FirstWorkStep is unit 0's first sub-step, the only step whose hooks are set.
        EXPECT_EQ(FirstWorkStep(*job), dynamic_cast<Task*>(UnitSteps(*job, 0)->subTasks.ItemAt(0).Get()));

        // Once work has begun a right click changes nothing.
        object.WorkTimer = 0.3f;
        object.OnMouseDown({0.0f, 0.0f}, -1);
        EXPECT_EQ(queue.jobs.Count(), 1) << c.what;
        // While the units are still to come it returns exactly the price, and the order leaves
        // nothing behind.
        object.WorkTimer = 0.0f;
        object.OnMouseDown({0.0f, 0.0f}, -1);
        EXPECT_EQ(object.WorkTimer, -1.0f) << c.what;
        EXPECT_EQ(Stock(), before) << c.what;
        EXPECT_EQ(queue.jobs.Count(), 0) << c.what;
        // The floating price texts fade and go.
        Step(600);
        // Once the price texts have gone, nothing the order made remains alive.
        EXPECT_EQ(gMemoryManager->liveCount, live) << c.what;
    }
}

TEST_F(WorkCycleTest, ACastIsTimedByTheFirstHutDruidAndRefusedWithoutOne)
{
    WorkRow(1, 9.0f);
    Start();
    Give(10);
    MapObject& object = Object();
    const std::vector<int32_t> before = Stock();
    WorkCycle cycle = Logged(WorkShape::DruidCast);

    // No hut: refused, nothing paid or queued.
    EXPECT_FALSE(QueueWorkCycle(object, &BalanceRow("almaz"), cycle));
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(DruidQueue().jobs.Count(), 0);
    EXPECT_EQ(object.WorkTimer, -1.0f);

    // 8 frames of 0.125 s make a 1 s cast cycle.
    AddHutDruid(8, 0.125f);
    for (float cycles : {1.0f, 2.0f})
    {
        cycle.castCycles = cycles;
        ASSERT_TRUE(QueueWorkCycle(object, &BalanceRow("almaz"), cycle));
        ASSERT_EQ(DruidQueue().jobs.Count(), 1);
        auto* job = dynamic_cast<GlobalTask*>(DruidQueue().jobs.ItemAt(0).Get());
        EXPECT_TRUE(job->druidJob);
        Task* cast = FirstWorkStep(*job);
        ASSERT_NE(cast, nullptr);
        EXPECT_EQ(NameOf(*cast), "cast");
        EXPECT_EQ(cast->workFlag, 0);
        // The duration is cycles × the 1 s cycle, so the two cases give 1 s and 2 s.
        EXPECT_FLOAT_EQ(cast->duration, 1.0f * cycles);
        // The right press cancels while WorkTimer is still 0. The stock returns to before and the
        // queue empties for the next round.
        object.OnMouseDown({0.0f, 0.0f}, -1);
        EXPECT_EQ(Stock(), before);
    }
}

TEST_F(WorkCycleTest, RealWorkersFireArrivalProgressAndDoneAndTheBonusShortensOnlyFlaggedSteps)
{
    WorkRow(1, 1.0f);
    Start();
    People(3.0f);
    struct Case
    {
        uint8_t flag;
        float bonus;
        int32_t expectedFrames;
    };
    // 1 s of work: 59 frames of 0.017 s, or half of that under a doubled work speed.
    for (const Case& c : {Case{1, 1.0f, 59}, Case{0, 2.0f, 59}, Case{1, 2.0f, 30}})
    {
        Give(10);
        MapObject& object = Object();
        gHookLog.clear();
        gProgress.clear();
        Bonus::WorkSpeedMultiplier = c.bonus;
        WorkCycle cycle = Logged(WorkShape::SingleStep);
        cycle.speedBonusFlag = c.flag;
        Hooks(cycle, object);
        const int32_t live = gMemoryManager->liveCount;
        ASSERT_TRUE(QueueWorkCycle(object, &BalanceRow("almaz"), cycle));
        int32_t frames = 0;
        // The 2000-frame cap ends the loop if a hook never fires, so the test fails instead of
        // hanging.
        while (gHookLog.size() < 2 && frames < 2000)
        {
            Step();
            ++frames;
        }
        ASSERT_EQ(gHookLog, (std::vector<std::string>{"start", "done"})) << int(c.flag) << " " << c.bonus;
        // Progress on each frame of work and once more at the clamp, ending at exactly 1.
        ASSERT_FALSE(gProgress.empty());
        EXPECT_EQ(gProgress.back(), 1.0f);
        // The frames of work plus the one clamp call. For example, 59 + 1 = 60, within a margin of
        // 2.
        EXPECT_NEAR(float(gProgress.size()), float(c.expectedFrames + 1), 2.0f) << int(c.flag) << " " << c.bonus;
        for (size_t i = 1; i < gProgress.size(); ++i)
            EXPECT_GE(gProgress[i], gProgress[i - 1]);
        // Let the worker go home; nothing the order made stays behind.
        Step(600);
        // The object is marked for removal and given two steps, so the level drops it before the
        // live count is compared.
        object.removeRequested = true;
        Step(2);
        EXPECT_LE(gMemoryManager->liveCount, live);
    }
}
TEST_F(WorkCycleTest, CastsToHumansAndStormsFollowTheClassTree)
{
    Start();
    AddHutDruid(1, 0.1f);
    const Handle<> worker = main->workers.ItemAt(0);
    const Handle<> druid = hut->druid;
    // The main building's handle serves as an object that is neither a human nor a storm.
    const Handle<> other = Handle<>::FromIndex(main->ownHandle);
    struct Case
    {
        const char* what;
        Handle<> object;
        int32_t (*cast)(const Handle<>&);
        bool ok;
    };
    using H = const Handle<>&;
    // The unary plus turns each captureless lambda into a plain function pointer, which is what
    // Case::cast holds.
    const auto human = +[](H h) { return CastToHuman(h.Slot(), h.Get()).Slot(); };
    const auto toDruid = +[](H h) { return CastToDruid(h.Slot(), h.Get()).Slot(); };
    const auto storm = +[](H h) { return CastToBlizzard(h.Slot(), h.Get()).Slot(); };
    const Case cases[] = {
        {"worker as human", worker, human, true},   {"druid as human", druid, human, true},
        {"druid as druid", druid, toDruid, true},   {"worker as druid", worker, toDruid, false},
        {"building as human", other, human, false}, {"worker as storm", worker, storm, false},
        {"none as human", Handle<>(), human, false},
    };
    for (const Case& c : cases)
    {
        // The slot count is read only for a live handle. The empty handle gets 0.
        const uint32_t count = c.object.Get() != nullptr ? SlotCount(c.object.Slot()) : 0u;
        // A successful cast returns the same slot, and a refused one returns 0.
        EXPECT_EQ(c.cast(c.object), c.ok ? c.object.Slot() : 0) << c.what;
        // The cast's handle went with the call: the count is as it was.
        if (c.object.Get() != nullptr)
        {
            EXPECT_EQ(SlotCount(c.object.Slot()), count) << c.what;
        }
    }
    const uint32_t before = SlotCount(worker.Slot());
    // Keeping the result as a Handle<Human> holds the slot, so the count rises by exactly one.
    Handle<Human> held = CastToHuman(worker.Slot(), worker.Get());
    EXPECT_EQ(SlotCount(worker.Slot()), before + 1u);
}
} // namespace
