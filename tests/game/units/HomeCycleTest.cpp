// A worker's round through the real job queue: out of the main building for a job, through its
// steps, recalled when idle and home again with what it carries.
#include "game/buildings/BuildingLevelFixture.h"

#include "game/level/MapObject.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/quests/Bonuses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Pays the unit of the step it ends, as a demolition does: carried home, not booked.
class Payer : public GameObject
{
public:
    void Pay(Handle<> task)
    {
        auto* step = static_cast<Task*>(task.Get());
        ObjectInfo row;
        row.woodProfit = 3;
        row.stoneProfit = 1;
        static_cast<Human*>(step->unit.Get())->ShowResourceGain(row, Handle<>(), true);
    }
};

class HomeCycleTest : public buildingtest::BuildingLevelTest
{
protected:
    void TearDown() override
    {
        Bonus::WorkSpeedMultiplier = 1.0f;
        payer = Handle<Payer>();
        BuildingLevelTest::TearDown();
    }

    Worker& WorkerAt(int32_t i) { return *static_cast<Worker*>(main->workers.ItemAt(i).Get()); }

    // Frames in which the step's clock moved, until it is done.
    int32_t WorkFrames(Task& step)
    {
        int32_t frames = 0;
        for (int32_t i = 0; i < 400 && step.elapsed != step.duration; ++i)
        {
            const float before = step.elapsed;
            Step();
            if (step.elapsed != before)
                ++frames;
        }
        return frames;
    }

    Handle<Payer> payer;
};

TEST_F(HomeCycleTest, TheNearerWorkerGoesOutOnceWorksAndIsRecalledHomeWithItsLoad)
{
    Start();
    // A second worker housed as the building houses its first.
    Handle<Worker> second = CreateWorker();
    second->x = WorkerAt(0).x;
    second->y = WorkerAt(0).y;
    level->AddObject(second);
    main->workers.Append(second);
    ASSERT_EQ(main->workers.Count(), 2);
    Worker& far = WorkerAt(0);
    Worker& near = WorkerAt(1);
    // Both inside; the second stands nearer the job.
    near.x += 300.0f;
    EXPECT_FALSE(far.outside || near.outside);
    Bonus::WorkSpeedMultiplier = 2.0f;
    // Something carried from before: a "carry" step keeps it, a work step drops it.
    near.cargo.woodProfit = 2;

    MapObject& bush = Place(CreateObject<MapObject>(), Kind(2, {{0, 0, 2, false}}), {700.0f, 150.0f, 40.0f, 40.0f});
    const Handle<> target = Handle<>::FromIndex(bush.ownHandle);
    payer = CreateObject<Payer>();
    Handle<GlobalTask> job = CreateGlobalTask();
    job->target = target;
    job->unitsNeeded = 1;
    Handle<Task> approach = MakeTask3(Handle<>(), target, PoolString("carry"));
    job->approachTasks.Append(approach);
    Handle<Task> work = MakeTask1(Handle<>());
    Handle<Task> action = MakeTask4(Handle<>(), PoolString("action"), 0.5f, 1);
    Handle<Task> talk = MakeTask4(Handle<>(), PoolString("talk"), 0.5f, 0);
    talk->onEnd = MakeCallback<Payer, &Payer::Pay>(payer);
    work->subTasks.Append(action);
    work->subTasks.Append(talk);
    job->workTasks.Append(work);
    QueueGlobalTask(job);

    // The nearer one takes it with no delay and comes out as its route is planned: one leave.
    Step(3);
    ASSERT_EQ(job->units.Count(), 1);
    EXPECT_EQ(job->units.ItemAt(0).Slot(), near.ownHandle);
    EXPECT_TRUE(near.busy);
    EXPECT_EQ(near.waitTime, 0.0f);
    EXPECT_TRUE(near.outside);
    EXPECT_GT(approach->route.Count(), 0);
    EXPECT_FALSE(far.busy || far.outside);
    EXPECT_EQ(Count("building_ppl_out"), 1);

    for (int32_t i = 0; i < 600 && !approach->arrived; ++i)
        Step();
    ASSERT_TRUE(approach->arrived);
    EXPECT_EQ(near.cargo.woodProfit, 2);
    EXPECT_EQ(Count("building_ppl_out"), 1);

    // The bonus doubles the clock of the flagged step only: 15 frames of 0.034 s, then 30 of 0.017.
    for (int32_t i = 0; i < 600 && !action->arrived; ++i)
        Step();
    ASSERT_TRUE(action->arrived);
    EXPECT_EQ(near.cargo.woodProfit, 0);
    EXPECT_EQ(WorkFrames(*action.Get()) + 1, 15);
    EXPECT_EQ(WorkFrames(*talk.Get()), 30);
    EXPECT_FALSE(near.busy);
    EXPECT_EQ(near.cargo.woodProfit, 3);
    EXPECT_EQ(near.cargo.stoneProfit, 1);

    // Idle outside: recalled after 2 s, the main building's points freed, one Task home.
    main->WorkPointBusy.Clear();
    main->WorkPointBusy.Append(1);
    for (int32_t i = 0; i < 200 && !near.returning; ++i)
        Step();
    ASSERT_TRUE(near.returning);
    EXPECT_TRUE(near.busy);
    EXPECT_EQ(main->WorkPointBusy.At(0), 0);
    ASSERT_EQ(near.tasks.Count(), 1);
    EXPECT_EQ(static_cast<Task*>(near.tasks.ItemAt(0).Get())->target.Slot(), main->ownHandle);

    // Home: in once, the load booked once.
    for (int32_t i = 0; i < 600 && near.tasks.Count() > 0; ++i)
        Step();
    EXPECT_FALSE(near.outside);
    EXPECT_FALSE(near.busy);
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 3, 1, 0, 0}));
    EXPECT_EQ(Count("building_ppl_in"), 1);
    EXPECT_FALSE(far.busy || far.outside);
}

TEST_F(HomeCycleTest, OnlyAnUnflaggedStepToTheMainBuildingTakesTheWorkerIn)
{
    Start();
    Worker& worker = WorkerAt(0);
    MapObject& bush = Place(CreateObject<MapObject>(), Kind(2, {{0, 0, 2, false}}), {700.0f, 150.0f, 40.0f, 40.0f});
    const Handle<> self = Handle<>::FromIndex(worker.ownHandle);
    const Handle<> home = Handle<>::FromIndex(main->ownHandle);
    struct Case
    {
        const char* what;
        Handle<> target;
        uint8_t workFlag;
        bool goesIn;
    };
    for (const Case& c : {Case{"main building, flagged", home, 1, false},
                          Case{"another object", Handle<>::FromIndex(bush.ownHandle), 0, false},
                          Case{"main building", home, 0, true}})
    {
        worker.outside = true;
        worker.cargo.foodProfit = 2;
        main->doorCooldown = 0.0f;
        const int32_t ins = Count("building_ppl_in");
        const std::vector<int32_t> before = Stock();
        Handle<Task> step = MakeTask2(self, c.target);
        step->workFlag = c.workFlag;
        worker.ReturnHome(step);
        EXPECT_EQ(worker.outside, !c.goesIn) << c.what;
        EXPECT_EQ(Count("building_ppl_in"), ins + (c.goesIn ? 1 : 0)) << c.what;
        EXPECT_EQ(Stock()[0], before[0] + (c.goesIn ? 2 : 0)) << c.what;
    }
}
} // namespace
