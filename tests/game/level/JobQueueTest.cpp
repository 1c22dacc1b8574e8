/*
 * Tests the level's job queue. They check how a Task plans a route to one of its target's enter
 * points and marks that point busy, how the worker and druid queues pick the nearest free units
 * for a GlobalTask, and how jobs hand out work and retire. They also cover cancelling, refunds and
 * the spoken reply. JobTest builds a walled map with a main building; each test then places
 * targets with AddTarget, workers with AddWorker and jobs with MakeJob, and drives
 * GlobalTaskManager::Update one step at a time. QueuePicks and direct FindNearestUnits calls
 * compare the pruned nearest-unit search with the search that measures every candidate on every
 * enter point. ReplyTest adds a player and an ambient sound manager so the names SayReply plays
 * can be read back from the sound channels.
 */
#include "MapObjectTestSupport.h"

#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/ShuttleStation.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/level/GlobalTask.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RopeBridge.h"
#include "game/presentation/Spline.h"
#include "game/screens/Player.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"
#include "testkit/VillagerAnimations.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

// The level over a 102 x 76 grid walled at column 50, its main building at (100, 100) with free
// workers, every cell reachable for workers and druids unless a test says otherwise.
class JobTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then terrain types and villager animations, before any map
        // or unit is made.
        MapObjectFixture::SetUp();
        RegisterTerrainTypes();
        testkit::PutVillagerAnimations();
        // One byte per cell, row by row: the cell at column x of row y sits at y * 102 + x. For
        // example, the wall cell of row 3 is 3 * 102 + 50 = 356.
        std::vector<uint8_t> cells(102 * 76, 1);
        for (int y = 0; y < 76; ++y)
            cells[size_t(y * 102 + 50)] = 0;
        // The map file is written into the test folder before the LevelMap below is created from
        // that path.
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
        fileForgetListings();
        map = CreateObject<LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;
        // Writes the same flag byte into every cell. Tests that need nothing reachable call
        // SetReach(0) later.
        SetReach(6);

        // The main building's kind gets one worker point and one enter point, both at offset (5,
        // 5).
        mainKind = objects.Kind(11);
        mainKind->workerPoints.Append({5, 5, 4, false});
        mainKind->enterPoints.Append({5, 5, -1, false});
        Handle<MainBuilding> building = CreateMainBuilding(mainKind, nullptr);
        // The building is 60 x 60 at (100, 100), so its horizontal centre is 130. The refund texts
        // in the cancel test are checked against that centre.
        main = &objects.Place(*level.Get(), building, mainKind, {100.0f, 100.0f, 60.0f, 60.0f});
        level->mainBuilding = building;
        // The tests put their own workers: the one the building makes on joining the level goes.
        level->RemoveObject(main->workers.ItemAt(0));
        // Leaves main->workers empty, so only the workers a test adds are candidates for the
        // queue.
        main->workers.Clear();
        // ReplyTest::Put gives its objects this kind as their editor record.
        targetKind = objects.Kind(8);
    }
    void TearDown() override
    {
        // Tear-down runs SetUp in reverse: the held worker handles go first, then the grid and the
        // map handles, then the base fixture.
        workers.clear();
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        map = Handle<LevelMap>();
        MapObjectFixture::TearDown();
    }

    void SetReach(uint8_t bits)
    {
        // Overwrites any bits set earlier, such as the random blocked cells the layout test ORs in
        // after calling this.
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            map->cellFlags.ItemAt(i) = bits;
    }

    Worker& AddWorker(float x, float y, bool listed = true)
    {
        // With listed false, the worker is on the level but not in main->workers. The level's
        // FindNearestWorkers then finds it only once the level is won. Every worker is also kept
        // in workers so tests can reach it and TearDown can drop it.
        Handle<Worker> worker = CreateObject<Worker>();
        // Routes are searched from the hot spot: the worker stands with it at (x, y).
        const FloatPoint hotSpot = worker->GetHotSpot();
        // Example: with a hot spot of (10, 20), a worker added at (200, 200) gets x 190 and y 180.
        worker->x = x - hotSpot.x;
        worker->y = y - hotSpot.y;
        // On the screen, as the main building puts its workers there.
        if (listed)
            main->workers.Append(worker);
        level->AddObject(worker);
        workers.push_back(worker);
        return *worker.Get();
    }

    // A target on the level with enter points at the offsets (orientations 10, 11, ...).
    ProbeObject& AddTarget(float x, float y, std::vector<IntPoint> points)
    {
        // Point i gets orientation 10 + i. Tests read the chosen point back from arrivalFacing:
        // point 1 gives 11. The target is placed at (x, y) with a 40 x 40 size.
        ObjectEditor* kind = objects.Kind(8);
        for (size_t i = 0; i < points.size(); ++i)
            kind->enterPoints.Append({points[i].x, points[i].y, int32_t(10 + i), false});
        ProbeObject& target = objects.Place(*level.Get(), CreateObject<ProbeObject>(), kind, {x, y, 40.0f, 40.0f});
        return target;
    }

    // A job for the target as an object's action builds it: an approach and a work Task per unit.
    Handle<GlobalTask> MakeJob(MapObject& target, int32_t units, bool druid = false)
    {
        // The job's units list is left empty for the queue to fill. With units 0, both task lists
        // stay empty, which the test of a job for no one relies on.
        Handle<GlobalTask> job = CreateGlobalTask();
        const Handle<> object = Handle<>::FromIndex(target.ownHandle);
        job->target = object;
        job->unitsNeeded = units;
        job->druidJob = druid;
        for (int32_t i = 0; i < units; ++i)
        {
            // The approach Task has no unit yet and walks to the target. Assigning a unit takes
            // one of these per unit.
            job->approachTasks.Append(MakeTask2(Handle<>(), object));
            Handle<Task> work = MakeTask1(Handle<>());
            // Each work Task wraps one named subtask, "action", of duration 1.
            work->subTasks.Append(MakeNamedTask(Handle<>(), PoolString("action"), 1.0f));
            job->workTasks.Append(work);
        }
        return job;
    }

    // The dereference assumes the level's worker queue is a GlobalTaskManager; the druid test
    // casts druidQueue the same way.
    GlobalTaskManager& Workers() { return *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()); }

    // Lists, in channel order, the engine sound names of the channels that have one. Reply keeps
    // only the names added after a count it takes first.
    std::vector<std::string> PlayedNames() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
            if (SoundChannel* channel = gSoundManager->channels.ItemAt(i).Get(); channel && channel->engineSound)
                names.push_back(channel->engineSound->name.c_str());
        return names;
    }

    MetadataNative::LevelMap record;
    Handle<LevelMap> map;
    MainBuilding* main = nullptr;
    ObjectEditor* mainKind = nullptr;
    ObjectEditor* targetKind = nullptr;
    std::vector<Handle<Worker>> workers;
};

// One row per creator: which handles it sets, whether it plans a walk, and its name, duration and
// work flag. The remaining fields must start unset on every row.
TEST_F(JobTest, ConstructorsAndCreatorsSetTheirDefaults)
{
    Handle<> unit = CreateObject<Worker>();
    Handle<> target = CreateObject<ProbeObject>();
    struct Case
    {
        const char* what;
        Handle<Task> task;
        bool hasTarget;
        bool walks;
        const char* name;
        float duration;
        uint8_t bonusSpeed;
    };
    const Case cases[] = {
        {"MakeTask1", MakeTask1(unit), false, false, "", -1.0f, 0},
        {"MakeTask2", MakeTask2(unit, target), true, true, "", -1.0f, 0},
        {"MakeTask3", MakeTask3(unit, target, PoolString("axe")), true, true, "axe", -1.0f, 0},
        {"MakeTask4", MakeTask4(unit, PoolString("pick"), 2.5f, 3), false, false, "pick", 2.5f, 3},
        {"MakeNamedTask", MakeNamedTask(unit, PoolString("cast"), 4.0f), false, false, "cast", 4.0f, 1},
        {"MakeNamedTaskFlagged", MakeNamedTaskFlagged(unit, PoolString("dig"), 1.5f, 0), false, false, "dig", 1.5f, 0},
    };
    for (const Case& c : cases)
    {
        const Task& t = *c.task.Get();
        EXPECT_EQ(t.unit.Slot(), unit.Slot()) << c.what;
        // A creator that takes no target leaves both target handles at slot 0.
        EXPECT_EQ(t.target.Slot(), c.hasTarget ? target.Slot() : 0) << c.what;
        EXPECT_EQ(t.workTarget.Slot(), c.hasTarget ? target.Slot() : 0) << c.what;
        EXPECT_EQ(t.needsRoute != 0, c.walks) << c.what;
        EXPECT_TRUE(PoolString::Equals(t.name, PoolString(c.name))) << c.what;
        EXPECT_EQ(t.duration, c.duration) << c.what;
        EXPECT_EQ(t.workFlag, c.bonusSpeed) << c.what;
        EXPECT_FALSE(t.started || t.arrived) << c.what;
        EXPECT_EQ(t.elapsed, 0.0f) << c.what;
        EXPECT_EQ(t.workPoint, -1) << c.what;
        EXPECT_EQ(t.arrivalFacing, -1) << c.what;
        EXPECT_EQ(t.route.Count(), 0) << c.what;
    }
    // A fresh GlobalTask starts out needing units, with both counts zero and the druid flag off.
    Handle<GlobalTask> job = CreateGlobalTask();
    EXPECT_TRUE(job->needsUnits);
    EXPECT_FALSE(job->druidJob);
    EXPECT_EQ(job->unitsNeeded, 0);
    EXPECT_EQ(job->unitsAssigned, 0);
}

TEST_F(JobTest, PlanningTakesTheFirstFreeReachableEnterPointAndMarksIt)
{
    // Two enter points at the same place: equally long routes.
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {0, 0}});
    const Handle<> object = Handle<>::FromIndex(target.ownHandle);
    Worker& unit = AddWorker(200.0f, 200.0f);
    // All three tasks belong to the same unit. Only the busy bytes of the target decide which
    // point each one gets.
    Handle<Task> first = MakeTask2(Handle<>::FromIndex(unit.ownHandle), object);
    first->PlanRoute();
    EXPECT_EQ(first->workPoint, 0);
    EXPECT_EQ(first->arrivalFacing, 10);
    ASSERT_GT(first->route.Count(), 0);
    // The route is walked by the unit's corner: it ends a hot spot before the enter point.
    const FloatPoint hotSpot = unit.GetHotSpot();
    EXPECT_EQ(first->route.ItemAt(first->route.Count() - 1).x, 300 - int32_t(hotSpot.x));
    EXPECT_EQ(first->route.ItemAt(first->route.Count() - 1).y, 300 - int32_t(hotSpot.y));
    // The target keeps one busy byte per enter point. Planning sets the chosen point's byte to 1.
    EXPECT_EQ(target.WorkPointBusy.ItemAt(0), 1);
    EXPECT_EQ(target.WorkPointBusy.ItemAt(1), 0);

    Handle<Task> second = MakeTask2(Handle<>::FromIndex(unit.ownHandle), object);
    second->PlanRoute();
    EXPECT_EQ(second->workPoint, 1);
    EXPECT_EQ(second->arrivalFacing, 11);
    EXPECT_EQ(target.WorkPointBusy.ItemAt(1), 1);

    // Everything busy: the second pass takes the first of the equal points; nothing new is marked.
    Handle<Task> third = MakeTask2(Handle<>::FromIndex(unit.ownHandle), object);
    third->PlanRoute();
    EXPECT_EQ(third->workPoint, 0);
    EXPECT_GT(third->route.Count(), 0);
}

TEST_F(JobTest, TheSecondPassTakesTheNearestPointAndUnreachablePointsWaitForIt)
{
    // The enter points land at (400, 400) and (220, 220). From (200, 200), point 1 is far nearer,
    // so the second pass picks it in both cases below.
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{100, 100}, {-80, -80}});
    Worker& unit = AddWorker(200.0f, 200.0f);
    const Handle<> object = Handle<>::FromIndex(target.ownHandle);
    // Nothing reachable: the first pass finds nothing and the second takes the nearest point.
    SetReach(0);
    Handle<Task> task = MakeTask2(Handle<>::FromIndex(unit.ownHandle), object);
    task->PlanRoute();
    EXPECT_EQ(task->workPoint, 1);
    // Reachable but busy: the same.
    SetReach(2);
    target.WorkPointBusy.ItemAt(0) = 1;
    target.WorkPointBusy.ItemAt(1) = 1;
    Handle<Task> again = MakeTask2(Handle<>::FromIndex(unit.ownHandle), object);
    again->PlanRoute();
    EXPECT_EQ(again->workPoint, 1);
    // The second pass leaves the busy bytes as they were.
    EXPECT_EQ(target.WorkPointBusy.ItemAt(0), 1);
}

TEST_F(JobTest, EnterPointsOffTheGridAreSkippedByTheFirstPass)
{
    // Left of the grid, right of it, and one inside; all reach bits set.
    ProbeObject& target = AddTarget(30.0f, 300.0f, {{-60, 0}, {1000, 0}, {200, 0}});
    Worker& unit = AddWorker(40.0f, 290.0f);
    Handle<Task> task = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(target.ownHandle));
    task->PlanRoute();
    EXPECT_EQ(task->workPoint, 2);
    // Skipped points are not marked busy.
    EXPECT_EQ(target.WorkPointBusy.ItemAt(0), 0);
    EXPECT_EQ(target.WorkPointBusy.ItemAt(1), 0);
}

TEST_F(JobTest, TheMainBuildingAndDruidHutsGetNoBusyBytes)
{
    Worker& unit = AddWorker(300.0f, 300.0f);
    // The main building's single enter point is chosen, but its busy byte stays 0 after planning.
    Handle<Task> home = MakeTask2(Handle<>::FromIndex(unit.ownHandle), level->mainBuilding);
    home->PlanRoute();
    EXPECT_EQ(home->workPoint, 0);
    EXPECT_EQ(main->WorkPointBusy.ItemAt(0), 0);

    ObjectEditor* hutKind = objects.Kind(8);
    // The hut's kind gets one enter point of orientation 3. The test checks that planning to a
    // DruidHut leaves its byte at 0 too.
    hutKind->enterPoints.Append({0, 0, 3, false});
    DruidHut& hut = objects.Place(*level.Get(), CreateDruidHut(), hutKind, {250.0f, 250.0f, 40.0f, 40.0f});
    Handle<Task> toHut = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(hut.ownHandle));
    toHut->PlanRoute();
    EXPECT_EQ(toHut->workPoint, 0);
    EXPECT_EQ(hut.WorkPointBusy.ItemAt(0), 0);
}

TEST_F(JobTest, APresetEnterPointIsKeptBusyOrUnreachable)
{
    // Point 1 lies in the wall: no path.
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {206, 0}});
    Worker& unit = AddWorker(200.0f, 200.0f);
    SetReach(0);
    Handle<Task> task = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(target.ownHandle));
    // A preset workPoint is honoured even though its byte is already 1 and no path exists. The
    // facing is still taken from the point, while the route stays empty.
    task->workPoint = 1;
    target.WorkPointBusy.ItemAt(1) = 1;
    task->PlanRoute();
    EXPECT_EQ(task->workPoint, 1);
    EXPECT_EQ(task->arrivalFacing, 11);
    EXPECT_EQ(task->route.Count(), 0);
    // A preset index past the list (a job with more units than the data has entrances) wraps onto
    // the entrances there are; a target without any gets no route, and nothing ends the program.
    SetReach(2);
    struct Wrap
    {
        int32_t preset, expected;
    };
    // The expected points match the preset taken modulo the target's two entrances: 2 gives 0, 3
    // gives 1, 7 gives 1.
    for (const Wrap& c : {Wrap{2, 0}, Wrap{3, 1}, Wrap{7, 1}})
    {
        Handle<Task> wrong =
            MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(target.ownHandle));
        wrong->workPoint = c.preset;
        wrong->PlanRoute();
        EXPECT_EQ(wrong->workPoint, c.expected) << c.preset;
        EXPECT_EQ(wrong->arrivalFacing, 10 + c.expected) << c.preset;
    }
    ProbeObject& bare = AddTarget(260.0f, 260.0f, {});
    Handle<Task> none = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(bare.ownHandle));
    none->workPoint = 1;
    none->PlanRoute();
    // A target with no enter points resets the preset to -1 and plans no route.
    EXPECT_EQ(none->workPoint, -1);
    EXPECT_EQ(none->route.Count(), 0);
}

TEST_F(JobTest, AFullRefreshReplansTheListedTasksUnlessRoutesAreKept)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {20, 0}});
    Worker& unit = AddWorker(200.0f, 200.0f);
    Handle<Task> task = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(target.ownHandle));
    task->PlanRoute();
    const int32_t chosen = task->workPoint;
    const int32_t length = task->route.Count();
    ASSERT_GT(length, 0);
    // The task goes into the map's list so that Refresh sees it.
    map->tasks.Append(task);
    // The route is cleared so that a replan shows up as a route again.
    task->route.Clear();
    // With the second argument true, the listed task keeps its cleared route. With false it is
    // planned anew, back to the same point and the same route length.
    map->Refresh(true, true);
    EXPECT_EQ(task->route.Count(), 0);
    map->Refresh(true, false);
    EXPECT_EQ(task->workPoint, chosen);
    EXPECT_EQ(task->route.Count(), length);
}

TEST_F(JobTest, AUnitOnASplineTurnsRoundToTheMirroredDistance)
{
    // A two-point spline from (400, 200) to (600, 220) goes into the map record. SyncSplines then
    // builds it on the map, and its length is forced to 200.
    auto* spline = new MetadataNative::Spline();
    spline->parent = &record.Splines;
    spline->Name = PoolString("bridge");
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{400, 200}});
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{600, 220}});
    record.Splines.Append(spline);
    record.revision = 2;
    map->SyncSplines();
    Handle<Spline> bridge = map->FindSpline(PoolString("bridge"));
    bridge->length = 200.0f;

    ProbeObject& target = AddTarget(300.0f, 200.0f, {{0, 0}});
    // The worker stands 10 along the spline with code 0. The target lies to the left at (300,
    // 200).
    Worker& unit = AddWorker(590.0f, 218.0f);
    unit.currentSpline = bridge;
    unit.splineCode = 0;
    unit.splineDistance = 10.0f;
    Handle<Task> task = MakeTask2(Handle<>::FromIndex(unit.ownHandle), Handle<>::FromIndex(target.ownHandle));
    task->PlanRoute();
    ASSERT_GT(task->route.Count(), 0);
    // The planned route starts with the other code, and the unit's distance is mirrored: 200 - 10
    // = 190.
    EXPECT_EQ(task->route.ItemAt(0).code, 10000);
    EXPECT_EQ(unit.splineCode, 10000);
    EXPECT_EQ(unit.splineDistance, 190.0f);
    // The spline handle is dropped from the unit before tear-down.
    unit.currentSpline = Handle<>();
}

TEST_F(JobTest, AJobTakesTheFreeWorkerAtOnceAndBlocksTheJobsBehindIt)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {10, 0}});
    ProbeObject& later = AddTarget(400.0f, 300.0f, {{0, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    Worker& b = AddWorker(220.0f, 200.0f);
    // Worker b starts busy, so the first update can take only a.
    b.busy = true;
    Handle<GlobalTask> job = MakeJob(target, 2);
    Handle<GlobalTask> next = MakeJob(later, 1);
    QueueGlobalTask(job);
    // Queuing the same job twice leaves one entry, which the count of 2 with next confirms.
    QueueGlobalTask(job);
    QueueGlobalTask(next);
    ASSERT_EQ(Workers().jobs.Count(), 2);

    Workers().Update(0.017f);
    EXPECT_EQ(Workers().currentJob.Slot(), job.Slot());
    ASSERT_EQ(job->units.Count(), 1);
    EXPECT_EQ(job->units.ItemAt(0).Slot(), a.ownHandle);
    EXPECT_TRUE(a.busy);
    EXPECT_EQ(a.waitTime, 0.0f);
    EXPECT_FALSE(a.jobDone);
    // Taking a hands over one approach task: unitsNeeded drops from 2 to 1, unitsAssigned rises to
    // 1, and one approach task is left.
    EXPECT_EQ(job->unitsNeeded, 1);
    EXPECT_EQ(job->unitsAssigned, 1);
    EXPECT_TRUE(job->needsUnits);
    EXPECT_EQ(job->approachTasks.Count(), 1);
    ASSERT_EQ(a.tasks.Count(), 1);
    // While the current job still needs a unit, the job queued behind it gets none.
    Workers().Update(0.017f);
    EXPECT_EQ(next->units.Count(), 0);

    b.busy = false;
    // A stale wait time on b shows that being assigned resets it to 0.
    b.waitTime = 7.0f;
    Workers().Update(0.017f);
    ASSERT_EQ(job->units.Count(), 2);
    EXPECT_EQ(b.waitTime, 0.0f);
    EXPECT_FALSE(job->needsUnits);

    // The next step hands out the work and moves the job to the running list.
    Workers().Update(0.017f);
    EXPECT_EQ(Workers().jobs.Count(), 1);
    EXPECT_EQ(Workers().inProgress.Count(), 1);
    EXPECT_EQ(Workers().currentJob.Slot(), 0);
    EXPECT_EQ(a.tasks.Count(), 2);
    EXPECT_EQ(b.tasks.Count(), 2);
}

TEST_F(JobTest, UnitsOfOneSearchStartHalfASecondApart)
{
    // The single enter point is at (300, 300). Worker c at (290, 290) is nearest, then a at (200,
    // 200), then b at (100, 300).
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    Worker& b = AddWorker(100.0f, 300.0f);
    Worker& c = AddWorker(290.0f, 290.0f);
    QueueGlobalTask(MakeJob(target, 3));
    Workers().Update(0.017f);
    // Nearest first: c, then a, then b.
    EXPECT_EQ(c.waitTime, 0.0f);
    // The k-th nearest unit waits 0.5 * k seconds: 0, 0.5, 1.0.
    EXPECT_EQ(a.waitTime, 0.5f);
    EXPECT_EQ(b.waitTime, 1.0f);
}

TEST_F(JobTest, TiesGoToTheEarlierWorkerAndAWonLevelCallsEveryFreeWorker)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    Worker& first = AddWorker(200.0f, 200.0f);
    // A second listed worker stands on the same spot as first, so their routes tie.
    AddWorker(200.0f, 200.0f);
    // The unlisted outsider is nearest of all, but it is not in main->workers.
    Worker& outsider = AddWorker(295.0f, 295.0f, false);
    PoolArray<Handle<>> found;
    level->FindNearestWorkers(1, found, Handle<>::FromIndex(target.ownHandle));
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.ItemAt(0).Slot(), first.ownHandle);

    Handle<LevelCompletedManager> completion = CreateLevelCompletedManager();
    // With a started completion manager, the search also reaches unlisted workers, and the
    // outsider wins on distance.
    completion->started = true;
    level->completedManager = completion;
    PoolArray<Handle<>> won;
    level->FindNearestWorkers(1, won, Handle<>::FromIndex(target.ownHandle));
    ASSERT_EQ(won.Count(), 1);
    EXPECT_EQ(won.ItemAt(0).Slot(), outsider.ownHandle);

    // Without a main building nobody is found; a target without enter points finds nobody.
    level->completedManager = Handle<>();
    // The same list is reused for both calls below; each call is expected to leave it empty.
    PoolArray<Handle<>> none;
    level->FindNearestWorkers(1, none, Handle<>::FromIndex(AddTarget(500.0f, 500.0f, {}).ownHandle));
    EXPECT_EQ(none.Count(), 0);
    const Handle<> keep = level->mainBuilding;
    level->mainBuilding = Handle<>();
    level->FindNearestWorkers(1, none, Handle<>::FromIndex(target.ownHandle));
    EXPECT_EQ(none.Count(), 0);
    level->mainBuilding = keep;
}

// The slots of the units the search of the job queue picks, measuring only candidates that can win
// or every candidate on every enter point, on a map that remembers nothing.
std::vector<int32_t> QueuePicks(LevelMap& map, const std::vector<Handle<Worker>>& units,
                                const Handle<>& target, int32_t count, bool every)
{
    // Routes remembered by an earlier search are forgotten, so each call measures from scratch and
    // one mode cannot reuse the other's routes.
    map.ForgetRoutes();
    PoolArray<Handle<>> candidates, found;
    for (const Handle<Worker>& unit : units)
        candidates.Append(unit);
    // The returned number of routes asked for is ignored here; the fixed-layout test checks it.
    FindNearestUnits(candidates, count, found, target, every);
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < found.Count(); ++i)
        slots.push_back(found.ItemAt(i).Slot());
    return slots;
}

TEST_F(JobTest, EqualRoutesGoToTheEarlierCandidateAndUnreachableOnesAreNeverPicked)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    const Handle<> object = Handle<>::FromIndex(target.ownHandle);
    // Straight walks of 100 pixels, across and aslant: the later one is fewer cells away.
    Worker& across = AddWorker(400.0f, 300.0f, false);
    Worker& aslant = AddWorker(360.0f, 380.0f, false);
    // Nearest in a straight line, but behind the wall.
    Worker& walled = AddWorker(560.0f, 300.0f, false);
    // The far worker can reach the target, so it fills the third place.
    Worker& far = AddWorker(100.0f, 700.0f, false);
    const float lengths[2] = {
        across.PathLength(
            [&]
            {
                Route route;
                map->FindPath(Handle<>::FromIndex(across.ownHandle), {300, 300}, route, false);
                return route;
            }()),
        aslant.PathLength(
            [&]
            {
                Route route;
                map->FindPath(Handle<>::FromIndex(aslant.ownHandle), {300, 300}, route, false);
                return route;
            }())};
    // The tie is checked on the map's own path lengths before the pick order is compared.
    ASSERT_EQ(lengths[0], lengths[1]);
    Route none;
    ASSERT_FALSE(map->FindPath(Handle<>::FromIndex(walled.ownHandle), {300, 300}, none, false));

    // Four units are asked for, but the walled worker has no route, so only three come back.
    const std::vector<int32_t> expected = {across.ownHandle, aslant.ownHandle, far.ownHandle};
    for (const bool every : {false, true})
        EXPECT_EQ(QueuePicks(*map.Get(), workers, object, 4, every), expected) << every;
    // Listed the other way round, the other one of the tie comes first.
    const std::vector<Handle<Worker>> reversed(workers.rbegin(), workers.rend());
    const std::vector<int32_t> reversedExpected = {aslant.ownHandle, across.ownHandle, far.ownHandle};
    for (const bool every : {false, true})
        EXPECT_EQ(QueuePicks(*map.Get(), reversed, object, 4, every), reversedExpected) << every;

    std::vector<float> floors;
    PoolArray<Handle<>> walledOnly;
    walledOnly.Append(Handle<>::FromIndex(walled.ownHandle));
    // A candidate with no path to the point gets an infinite floor.
    map->RouteLengthFloors(walledOnly, {{300, 300}}, floors);
    EXPECT_EQ(floors, std::vector<float>{std::numeric_limits<float>::infinity()});
}

// On generated layouts (scattered blocked cells, a bridge over the wall, units on blocked cells and
// on the bridge, units standing together) the job queue picks the units that measuring every
// candidate on every enter point picks.
TEST_F(JobTest, TheNearestUnitsAreThoseOfEveryCandidateMeasured)
{
    // A bridge spline from (450, 400) to (580, 420) with its length forced to 140. Unit 3 of each
    // layout stands on it.
    auto* spline = new MetadataNative::Spline();
    spline->parent = &record.Splines;
    spline->Name = PoolString("bridge");
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{450, 400}});
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{580, 420}});
    record.Splines.Append(spline);
    record.revision = 2;
    map->SyncSplines();
    Handle<Spline> bridge = map->FindSpline(PoolString("bridge"));
    bridge->length = 140.0f;

    size_t picked = 0;
    // Workers pile up across seeds because none are removed, so each seed's units are found by
    // offset from the end of workers.
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Reach is reset before each seed's random blocked cells are ORed in, so blocks do not
        // carry over between seeds.
        SetReach(6);
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            if (random() % 100 < 30)
                map->cellFlags.ItemAt(i) |= 1;
        // Seeds 3 and 6 disable the bridge; the other seeds keep it enabled.
        bridge->enabled = uint8_t(seed % 3 != 0);
        std::vector<Handle<Worker>> units;
        // Few candidates or many: the search takes one field of all enter points or one per point.
        const int32_t unitCount = seed % 2 == 0 ? 12 : 24;
        for (int32_t i = 0; i < unitCount; ++i)
        {
            Worker& unit = AddWorker(float(random() % 1000), float(random() % 750), false);
            units.push_back(workers.back());
            if (i == 3)
            {
                unit.currentSpline = bridge;
                // Even seeds put unit 3 on the bridge with code 0 and odd seeds with code 10000,
                // both 40 along it.
                unit.splineCode = seed % 2 == 0 ? 0 : 10000;
                unit.splineDistance = 40.0f;
            }
        }
        for (const int32_t twin : {2, 7})
            units.push_back(Handle<Worker>(workers[workers.size() - size_t(unitCount) + size_t(twin)]));
        std::vector<IntPoint> points;
        for (int32_t p = 0; p < 3; ++p)
            points.push_back({int32_t(random() % 300) - 150, int32_t(random() % 300) - 150});
        ProbeObject& target = AddTarget(float(100 + random() % 800), float(100 + random() % 550), points);
        const Handle<> object = Handle<>::FromIndex(target.ownHandle);

        // Five picks are asked for. The pruned search must return the same units in the same order
        // as the full one.
        const std::vector<int32_t> every = QueuePicks(*map.Get(), units, object, 5, true);
        EXPECT_EQ(QueuePicks(*map.Get(), units, object, 5, false), every);
        picked += every.size();
        // The spline handle is dropped from unit 3 before the next seed places new units.
        units[3]->currentSpline = Handle<>();
    }
    // Most layouts have units to pick.
    EXPECT_GT(picked, 15u);
}

// On fixed layouts the search of the job queue's first step asks for the routes of the
// candidates that can still win and no others; measuring every candidate asks for every pair.
TEST_F(JobTest, TheFirstSearchAsksOnlyForTheRoutesThatCanWin)
{
    std::mt19937 random(5);
    const auto scattered = [&](int32_t count)
    {
        std::vector<FloatPoint> at;
        for (int32_t i = 0; i < count; ++i)
            at.push_back({float(20 + random() % 460), float(20 + random() % 720)});
        return at;
    };
    std::vector<FloatPoint> row;
    // Twelve units in a column at x 300, from y 340 to y 670 in steps of 30. With the target at
    // (300, 300), the nearest three are at 340, 370 and 400, so only their three routes should be
    // asked for.
    for (int32_t k = 0; k < 12; ++k)
        row.push_back({300.0f, 340.0f + 30.0f * float(k)});
    std::vector<FloatPoint> crowd = scattered(20);
    // Beyond the wall: no route, and the flood tells so without a search.
    crowd.push_back({700.0f, 300.0f});
    crowd.push_back({800.0f, 500.0f});
    // Four enter points at the target's corners, 20 px out on each axis.
    const std::vector<IntPoint> corners = {{-20, -20}, {20, -20}, {-20, 20}, {20, 20}};
    const struct
    {
        const char* name;
        std::vector<FloatPoint> units;
        std::vector<IntPoint> points;
        int32_t asked;
    } cases[] = {
        {"a row, one enter point: the three nearest", row, {{0, 0}}, 3},
        // Each candidate measured on every point, with one floor for all four.
        {"eight, four enter points in one field", scattered(8), corners, 16},
        {"a crowd, a field per enter point", crowd, corners, 17},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Handle<Worker>> units;
        for (const FloatPoint& at : c.units)
        {
            AddWorker(at.x, at.y, false);
            units.push_back(workers.back());
        }
        const Handle<> target = Handle<>::FromIndex(AddTarget(300.0f, 300.0f, c.points).ownHandle);
        // Both modes start with remembered routes forgotten. The return value is the number of
        // routes the search asked for.
        const auto search = [&](bool every, std::vector<int32_t>& picks)
        {
            map->ForgetRoutes();
            PoolArray<Handle<>> candidates, found;
            for (const Handle<Worker>& unit : units)
                candidates.Append(unit);
            const int32_t asked = FindNearestUnits(candidates, 3, found, target, every);
            for (int32_t i = 0; i < found.Count(); ++i)
                picks.push_back(found.ItemAt(i).Slot());
            return asked;
        };
        std::vector<int32_t> pruned, every;
        EXPECT_EQ(search(false, pruned), c.asked);
        // The full search asks for one route per unit and point. For the crowd that is 22 × 4 =
        // 88.
        EXPECT_EQ(search(true, every), int32_t(c.units.size() * c.points.size()));
        EXPECT_EQ(pruned, every);
        EXPECT_EQ(pruned.size(), 3u);
        // The case's units leave the level, so the next case starts with only its own units on it.
        for (const Handle<Worker>& unit : units)
            level->RemoveObject(unit);
    }
}

TEST_F(JobTest, AJobRetiresOnlyWhenEveryUnitHasArrived)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {10, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    Worker& b = AddWorker(220.0f, 200.0f);
    Handle<GlobalTask> job = MakeJob(target, 2);
    QueueGlobalTask(job);
    // The first update assigns both free workers. The second dispatches them and moves the job to
    // inProgress.
    Workers().Update(0.017f);
    Workers().Update(0.017f);
    ASSERT_EQ(Workers().inProgress.Count(), 1);
    // The callbacks that AssignGlobalTask put on the walk.
    auto* walkA = dynamic_cast<Task*>(a.tasks.ItemAt(0).Get());
    auto* walkB = dynamic_cast<Task*>(b.tasks.ItemAt(0).Get());
    // The walk's start and end callbacks are called by hand in place of a real walk. The test
    // expects start to engage the unit and end to mark it done.
    walkA->unitOnStart.Invoke(a.tasks.ItemAt(0));
    walkA->unitOnEnd.Invoke(a.tasks.ItemAt(0));
    walkB->unitOnStart.Invoke(b.tasks.ItemAt(0));
    EXPECT_TRUE(a.engaged && a.jobDone);
    // With b still on its way, the job stays in progress and a stays engaged.
    Workers().Update(0.017f);
    EXPECT_EQ(Workers().inProgress.Count(), 1);
    EXPECT_TRUE(a.engaged);
    walkB->unitOnEnd.Invoke(b.tasks.ItemAt(0));
    // Once b's walk ends too, the job retires and both units are released.
    Workers().Update(0.017f);
    EXPECT_EQ(Workers().inProgress.Count(), 0);
    EXPECT_FALSE(a.engaged || b.engaged);
}

TEST_F(JobTest, MissingStepsBreakTheContract)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    AddWorker(200.0f, 200.0f);
    Handle<GlobalTask> bare = MakeJob(target, 1);
    // With no approach tasks, AssignUnits throws an int.
    bare->approachTasks.Clear();
    EXPECT_THROW(Workers().AssignUnits(*bare.Get()), int);

    Handle<GlobalTask> short_ = MakeJob(target, 1);
    short_->workTasks.Clear();
    // The job is put straight into jobs, so AssignUnits succeeds. DispatchUnits then throws
    // because there is no work task to hand out.
    Workers().jobs.Append(short_);
    Workers().AssignUnits(*short_.Get());
    EXPECT_THROW(Workers().DispatchUnits(*short_.Get()), int);
}

TEST_F(JobTest, AJobForNoOneLeavesTheQueueWithoutTakingAWorker)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    Worker& worker = AddWorker(200.0f, 200.0f);
    // A job needing zero units has no approach or work tasks.
    Handle<GlobalTask> job = MakeJob(target, 0);
    QueueGlobalTask(job);
    // Within three updates the job leaves both lists, and the worker gets no task.
    for (int i = 0; i < 3; ++i)
        Workers().Update(0.017f);
    EXPECT_EQ(Workers().jobs.Count() + Workers().inProgress.Count(), 0);
    EXPECT_EQ(worker.tasks.Count(), 0);
    EXPECT_FALSE(worker.engaged);
}

class ReplyTest : public JobTest
{
protected:
    void SetUp() override
    {
        JobTest::SetUp();
        player = CreateObject<Player>();
        game->currentPlayer = player;
        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        // Each ReplyTest starts with one worker, which Reply assigns as workers[0].
        AddWorker(200.0f, 200.0f);
    }
    void TearDown() override
    {
        game->ambientSoundManager = Handle<>();
        game->currentPlayer = Handle<Player>();
        ambience = Handle<AmbientSoundManager>();
        player = Handle<Player>();
        JobTest::TearDown();
    }

    // The names played by dispatching a one-unit job for the object.
    std::vector<std::string> Reply(MapObject& object, bool druid = false)
    {
        // All workers are freed first, so an earlier reply's state cannot change the next one.
        for (size_t i = 0; i < workers.size(); ++i)
            workers[i]->busy = false;
        const size_t before = PlayedNames().size();
        Handle<GlobalTask> job = MakeJob(object, 1, druid);
        job->units.Append(workers[0]);
        // The job is given its unit directly, so only SayReply runs and no assignment.
        Workers().SayReply(*job.Get());
        std::vector<std::string> names = PlayedNames();
        // Only the names added after the count taken above are returned, so sounds already playing
        // are left out.
        return std::vector<std::string>(names.begin() + int(before), names.end());
    }

    template <class T> T& Put(Handle<T> object)
    {
        // Every object gets targetKind as its editor record before joining the level.
        object->editorRecord = targetKind;
        level->AddObject(object);
        return *object.Get();
    }

    Handle<Player> player;
    Handle<AmbientSoundManager> ambience;
};

TEST_F(ReplyTest, TheReplyNamesWhatTheUnitsWillDo)
{
    using Names = std::vector<std::string>;
    const Names fix{"worker_will_fix"}, build{"worker_will_build"}, onMyWay{"worker_onmyway"};
    struct Case
    {
        const char* what;
        std::function<MapObject&()> make;
        Names expected;
    };
    const Case cases[] = {
        {"broken building",
         [&]() -> MapObject& {
             BuildingObject& b = Put(CreateObject<BuildingObject>());
             b.broken = true;
             return b;
         },
         fix},
        {"burning building",
         [&]() -> MapObject& {
             BuildingObject& b = Put(CreateObject<BuildingObject>());
             b.burning = true;
             b.buildProgress = 1.0f;
             return b;
         },
         fix},
        {"building at progress exactly 0", [&]() -> MapObject& { return Put(CreateObject<BuildingObject>()); }, build},
        {"building under way",
         [&]() -> MapObject& {
             BuildingObject& b = Put(CreateObject<BuildingObject>());
             b.buildProgress = 0.5f;
             return b;
         },
         onMyWay},
        {"demolition of a broken building",
         [&]() -> MapObject& {
             BuildingObject& b = Put(CreateObject<BuildingObject>());
             b.broken = true;
             b.demolishing = true;
             b.buildProgress = 1.0f;
             return b;
         },
         onMyWay},
        {"unrepaired bridge", [&]() -> MapObject& { return Put(CreateBridge(targetKind, nullptr)); }, fix},
        {"repairing bridge",
         [&]() -> MapObject& {
             Bridge& b = Put(CreateBridge(targetKind, nullptr));
             b.repairProgress = 0.2f;
             return b;
         },
         onMyWay},
        {"rope bridge at stage 3",
         [&]() -> MapObject& {
             RopeBridge& r = Put(CreateRopeBridge(targetKind, nullptr));
             r.stage = 3;
             return r;
         },
         fix},
        {"rope bridge at stage 2", [&]() -> MapObject& { return Put(CreateRopeBridge(targetKind, nullptr)); }, onMyWay},
        {"pontoon at stage 4",
         [&]() -> MapObject& {
             Pontoon& p = Put(CreatePontoon(targetKind));
             p.stage = 4;
             return p;
         },
         fix},
        {"unrepaired station", [&]() -> MapObject& { return Put(CreateShuttleStation(targetKind, nullptr)); }, fix},
        {"plain object", [&]() -> MapObject& { return Put(CreateObject<ProbeObject>()); }, onMyWay},
        {"completion zone", [&]() -> MapObject& { return Put(CreateLevelCompletedWorkerZone()); }, Names{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reply(c.make()), c.expected) << c.what;
    // The same plain object with the druid flag plays the druid's name.
    EXPECT_EQ(Reply(Put(CreateObject<ProbeObject>()), true), Names{"druid_onmyway"});
}

TEST_F(ReplyTest, SilenceWithVoicesOffOrAVoiceStillPlaying)
{
    BuildingObject& burning = Put(CreateObject<BuildingObject>());
    burning.burning = true;
    // With voices disabled, nothing plays even for a building that would get the fix reply.
    player->DisableVoices = true;
    EXPECT_TRUE(Reply(burning).empty());
    // The test of the reply still counts the burning building as broken.
    EXPECT_TRUE(burning.IsBroken());

    player->DisableVoices = false;
    ResourceTableRef<SoundResource> voice = GetSound(PoolString("voice"));
    // A voice still listed and playing in the ambience manager silences the reply. Once the voice
    // is stopped, the reply plays again.
    ambience->voices.Append(voice->PlayAt(512.0f, false));
    EXPECT_TRUE(Reply(Put(CreateObject<ProbeObject>())).empty());
    sndStop(ambience->voices.ItemAt(0)->engineSound);
    EXPECT_EQ(Reply(Put(CreateObject<ProbeObject>())), std::vector<std::string>{"worker_onmyway"});
}

TEST_F(JobTest, ACancelWhileWaitingRecallsAndRefundsFromTheMainBuilding)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    // The job needs two units but only a exists, so it stays in the waiting list with a assigned.
    Handle<GlobalTask> job = MakeJob(target, 2);
    job->refund.foodProfit = 1;
    job->refund.woodProfit = 2;
    job->refund.stoneProfit = 3;
    job->refund.silverProfit = 4;
    job->refund.waterProfit = 5;
    Handle<GlobalTask> second = MakeJob(target, 1);
    QueueGlobalTask(job);
    QueueGlobalTask(second);
    Workers().Update(0.017f);
    ASSERT_TRUE(a.busy);

    // Finishing the target's tasks returns true for the waiting job. A goes free and keeps only
    // its walk to the main building.
    EXPECT_TRUE(Workers().FinishTasksOf(Handle<>::FromIndex(target.ownHandle)));
    // The recalled worker carries nothing: it is free, with only its way home left.
    EXPECT_FALSE(a.busy);
    ASSERT_EQ(a.tasks.Count(), 1);
    EXPECT_EQ(dynamic_cast<Task*>(a.tasks.ItemAt(0).Get())->target.Slot(), level->mainBuilding.Slot());
    EXPECT_EQ(Workers().currentJob.Slot(), 0);
    EXPECT_EQ(Workers().jobs.Count(), 1);
    // Only the water counter is checked. Each of the five refund amounts gets its own floating
    // text.
    EXPECT_EQ(level->AvailableAmount(Level::WaterCounter), 5);
    std::vector<std::string> texts;
    for (FloatText* text : FloatTexts())
    {
        texts.push_back(TextOf(*text));
        // Each text is centred on x 130, the main building's horizontal centre.
        EXPECT_EQ(text->x, RoundHalfDown(130.0f - text->width * 0.5f));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"+1", "+2", "+3", "+4", "+5"}));
    EXPECT_EQ(FloatTexts()[1]->y, RoundHalfDown(125.0f - FloatTexts()[1]->height * 0.5f));

    // One job per call; then none is left.
    EXPECT_TRUE(Workers().FinishTasksOf(Handle<>::FromIndex(target.ownHandle)));
    EXPECT_FALSE(Workers().FinishTasksOf(Handle<>::FromIndex(target.ownHandle)));
}

TEST_F(JobTest, AfterTheJobRetiresNothingIsRefunded)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    Handle<GlobalTask> job = MakeJob(target, 1);
    job->refund.foodProfit = 4;
    QueueGlobalTask(job);
    // Two updates assign a and dispatch it. Setting jobDone then lets the third update retire the
    // job.
    Workers().Update(0.017f);
    Workers().Update(0.017f);
    a.jobDone = true;
    Workers().Update(0.017f);
    // A retired job is not found, so no food comes back.
    EXPECT_FALSE(Workers().FinishTasksOf(Handle<>::FromIndex(target.ownHandle)));
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 0);
}

TEST_F(JobTest, ARightClickCancelsOnlyAnOrderWhoseUnitsHaveNotStarted)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}, {10, 0}});
    Worker& a = AddWorker(200.0f, 200.0f);
    target.ResetInfo();
    // A WorkTimer of 0 marks the order as not started.
    target.WorkTimer = 0.0f;
    QueueGlobalTask(MakeJob(target, 1));
    Workers().Update(0.017f);
    // Point 0 is marked busy by hand, so the cancel can be seen clearing it.
    target.WorkPointBusy.ItemAt(0) = 1;

    // With the timer past 0, the click leaves the job queued.
    target.WorkTimer = 0.3f;
    target.OnMouseDown(FloatPoint{}, -1);
    EXPECT_EQ(Workers().jobs.Count(), 1);

    target.WorkTimer = 0.0f;
    target.OnMouseDown(FloatPoint{}, -1);
    // Cancelling sets the timer to -1, frees the enter point, drops the job and frees the worker,
    // and starts fading out the yes icon.
    EXPECT_EQ(target.WorkTimer, -1.0f);
    EXPECT_EQ(target.WorkPointBusy.ItemAt(0), 0);
    EXPECT_EQ(Workers().jobs.Count(), 0);
    EXPECT_FALSE(a.busy);
    auto* tick = dynamic_cast<InfoIcon*>(target.YesIcon.Get());
    EXPECT_FALSE(tick->shown);
    EXPECT_TRUE(tick->fading);
}

TEST_F(JobTest, FinishOrderedActionsCancelsExactlyTheObjectsAtZero)
{
    ProbeObject& ordered = AddTarget(300.0f, 300.0f, {{0, 0}});
    ProbeObject& working = AddTarget(350.0f, 300.0f, {{0, 0}});
    AddWorker(200.0f, 200.0f);
    AddWorker(200.0f, 250.0f);
    ordered.WorkTimer = 0.0f;
    working.WorkTimer = 0.25f;
    // Both jobs are queued but no update runs, so neither has been dispatched.
    QueueGlobalTask(MakeJob(ordered, 1));
    QueueGlobalTask(MakeJob(working, 1));
    // Only the object whose timer is exactly 0 is cancelled. The one at 0.25 keeps its timer and
    // its job.
    FinishOrderedActions();
    EXPECT_EQ(ordered.WorkTimer, -1.0f);
    EXPECT_EQ(working.WorkTimer, 0.25f);
    ASSERT_EQ(Workers().jobs.Count(), 1);
    EXPECT_EQ(dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(0).Get())->target.Slot(), working.ownHandle);
}

TEST_F(JobTest, DruidJobsGoToTheDruidsOfTheHuts)
{
    ProbeObject& target = AddTarget(300.0f, 300.0f, {{0, 0}});
    target.druidJob = true;
    Handle<Human> busyDruid = CreateObject<Human>();
    // A busy druid goes first in the hut list, to show that the queue skips it.
    busyDruid->busy = true;
    Handle<Human> druid = CreateObject<Human>();
    druid->x = 250.0f;
    druid->y = 250.0f;
    // Each druid gets its own hut in level->druidHuts and is added to the level.
    for (const Handle<Human>& d : {busyDruid, druid})
    {
        Handle<DruidHut> hut = CreateDruidHut();
        hut->druid = d;
        level->druidHuts.Append(hut);
        level->AddObject(d);
    }
    Handle<GlobalTask> job = MakeJob(target, 1, true);
    // The job carries the druid flag, so it lands in druidQueue rather than the worker queue.
    QueueGlobalTask(job);
    auto& druids = *dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get());
    ASSERT_EQ(druids.jobs.Count(), 1);
    druids.Update(0.017f);
    ASSERT_EQ(job->units.Count(), 1);
    // The free druid is assigned and marked busy.
    EXPECT_EQ(job->units.ItemAt(0).Slot(), druid.Slot());
    EXPECT_TRUE(druid->busy);
}
} // namespace
