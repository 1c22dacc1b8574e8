/*
 * Exercises ActiveObject's per-frame movement and Task handling on a small loaded level. Each test
 * builds a LoggedUnit through the fixture and gives it Tasks that are either already walking a
 * route (Walking) or left for the unit to plan. It then advances with Update or Step and compares
 * position, facing and the shared gLog. Recorder methods and LoggedUnit overrides both append to
 * gLog, so one vector records the exact order of Task callbacks and unit events.
 */
#include "game/units/ActiveObject.h"

#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/Spline.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// Shared event log; SetUp clears it, and a test that checks a second phase clears it again by
// hand.
std::vector<std::string> gLog;

// Receives a Task's callbacks and writes their names into the log.
class Recorder : public GameObject
{
public:
    void Start(Handle<>) { gLog.push_back("onStart"); }
    void Progress(Handle<>) { gLog.push_back("onProgress"); }
    void End(Handle<>) { gLog.push_back("onEnd"); }
    void UnitStart(Handle<>) { gLog.push_back("unitOnStart"); }
    void UnitEnd(Handle<>) { gLog.push_back("unitOnEnd"); }
};

// A unit that logs its Task events.
class LoggedUnit : public ActiveObject
{
public:
    void OnArrive(Handle<> task) override
    {
        // Logs the planning call as plain "slot 30" and the arrival call with " arrived", read
        // from the Task's arrived flag, so the expected logs can tell the two apart.
        gLog.push_back(std::string("slot 30") + (static_cast<Task*>(task.Get())->arrived ? " arrived" : ""));
    }
    void OnWorkDone(Handle<> task) override
    {
        gLog.push_back("slot 31");
        // Hands on to ActiveObject after logging so the base handling of a finished step still
        // runs.
        ActiveObject::OnWorkDone(task);
    }
};

class ActiveObjectTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        gLog.clear();
        recorder = CreateObject<Recorder>();
        // MakeUnit inserts only idle and move into a unit, so axe stays a name the unit has no
        // animation for.
        PutOrientedAnimation("data\\images\\unit\\idle");
        PutOrientedAnimation("data\\images\\unit\\move");
        PutOrientedAnimation("data\\images\\unit\\axe");
    }

    void TearDown() override
    {
        // The fixture's handles are dropped before the base class tears the level down.
        unit = Handle<LoggedUnit>();
        recorder = Handle<Recorder>();
        UnitLevelTest::TearDown();
    }

    LoggedUnit& MakeUnit(FloatPoint at, bool withAnimations = false)
    {
        unit = CreateObject<LoggedUnit>();
        // With animations, idle and move are keyed by their short names and idle is selected,
        // giving the starting look that NamesWithoutAnimationKeepTheCurrentOne expects to survive
        // arrival.
        if (withAnimations)
        {
            for (const char* name : {"idle", "move"})
                unit->animations.Insert(PoolString(name),
                                        CreateObject<OrientedAnimation>(
                                            PoolString((std::string("data\\images\\unit\\") + name).c_str())));
            unit->idleName = PoolString("idle");
            unit->moveName = PoolString("move");
            unit->SelectAnimation(unit->idleName);
        }
        return AddUnit(unit, at);
    }

    // A step already started, walking the given points.
    Handle<Task> Walking(const std::vector<RoutePoint>& points)
    {
        // Marking started lets one Update walk the given points, as the route table relies on; the
        // empty handle gives the step no target.
        Handle<Task> step = MakeTask2(unit, Handle<>());
        step->started = 1;
        for (const RoutePoint& p : points)
            step->route.Append(p);
        unit->tasks.Append(step);
        return step;
    }

    void Log(Task& task)
    {
        // Routes all five callbacks to the one Recorder so every Task event lands in gLog under
        // its own name.
        task.onStart = MakeCallback<Recorder, &Recorder::Start>(recorder);
        task.onProgress = MakeCallback<Recorder, &Recorder::Progress>(recorder);
        task.onEnd = MakeCallback<Recorder, &Recorder::End>(recorder);
        task.unitOnStart = MakeCallback<Recorder, &Recorder::UnitStart>(recorder);
        task.unitOnEnd = MakeCallback<Recorder, &Recorder::UnitEnd>(recorder);
    }

    MapObject& Target(FloatPoint at, std::vector<WorkPoint> points = {{0, 0, 2, false}})
    {
        // A 40 by 40 object of kind 2; the default work point sits at offset 0,0 with 2 as its
        // third field, which the routed test reads back as arrivalFacing 2 and as a final position
        // equal to at.
        return Place(CreateObject<MapObject>(), Kind(2, points), {at.x, at.y, 40, 40});
    }

    Handle<LoggedUnit> unit;
    Handle<Recorder> recorder;
};

TEST_F(ActiveObjectTest, RouteTableAtTheWalkingSpeed)
{
    LoadLevel(5);
    // Facing counts clockwise from 0 at north to 7 at north-west; where the unit does not move off
    // its start, the expected 4 is the facing a fresh unit keeps.
    struct Row
    {
        const char* what;
        std::vector<RoutePoint> route;
        FloatPoint at;
        int32_t facing;
        int32_t left;
    };
    // Route points are x, y, a ground value and a spline number (-1 none). On ground 1 one kStep
    // frame covers 2.975, ground 2 halves it to 1.4875, ground 7 leaves the unit at 0,0. Diagonals
    // divide 2.975 by the square root of two on each axis. In the first row the frame passes
    // points 1 and 2 and stops at 2.975 with one point left.
    const std::vector<Row> rows = {
        {"passes every point the frame covers", {{1, 0, 1, -1}, {2, 0, 1, -1}, {10, 0, 1, -1}}, {2.975f, 0}, 2, 1},
        {"lands on the last point, facing kept", {{2, 0, 1, -1}}, {2, 0}, 4, 0},
        {"half speed on mud", {{10, 0, 2, -1}}, {1.4875f, 0}, 2, 1},
        {"the shore stops it", {{10, 0, 7, -1}}, {0, 0}, 4, 1},
        {"north", {{0, -10, 1, -1}}, {0, -2.975f}, 0, 1},
        {"north-east", {{10, -10, 1, -1}}, {2.975f / 1.41421356f, -2.975f / 1.41421356f}, 1, 1},
        {"south-east", {{10, 10, 1, -1}}, {2.975f / 1.41421356f, 2.975f / 1.41421356f}, 3, 1},
        {"south", {{0, 10, 1, -1}}, {0, 2.975f}, 4, 1},
        {"south-west", {{-10, 10, 1, -1}}, {-2.975f / 1.41421356f, 2.975f / 1.41421356f}, 5, 1},
        {"west", {{-10, 0, 1, -1}}, {-2.975f, 0}, 6, 1},
        {"north-west", {{-10, -10, 1, -1}}, {-2.975f / 1.41421356f, -2.975f / 1.41421356f}, 7, 1},
    };
    for (const Row& row : rows)
    {
        MakeUnit({0, 0});
        Handle<Task> step = Walking(row.route);
        unit->Update(kStep);
        EXPECT_NEAR(unit->x, row.at.x, 1e-4) << row.what;
        EXPECT_NEAR(unit->y, row.at.y, 1e-4) << row.what;
        EXPECT_EQ(unit->facing, row.facing) << row.what;
        EXPECT_EQ(step->route.Count(), row.left) << row.what;
        // needsRoute stays 1 exactly while points are left; removing the unit makes each row start
        // from a fresh one at 0,0.
        EXPECT_EQ(step->needsRoute, row.left > 0 ? 1 : 0) << row.what;
        level->RemoveObject(unit);
    }
}

TEST_F(ActiveObjectTest, FacingRoundsHalvesDownAndEightIsNorth)
{
    // Eighths map to the nearest facing with .5 rounding down (0.5 to 0, 7.5 to 7), and anything
    // above 7.5 wraps to 0 instead of giving 8.
    const std::vector<std::pair<double, int32_t>> rows = {{0.0, 0}, {0.5, 0}, {0.51, 1}, {1.5, 1}, {6.5, 6},
                                                          {7.49, 7}, {7.5, 7}, {7.51, 0}, {7.99, 0}};
    for (const auto& [eighths, facing] : rows)
        EXPECT_EQ(ActiveObject::FacingFromEighths(eighths), facing) << eighths;
    // A direction a hair west of straight up still gives north.
    EXPECT_EQ(ActiveObject::FacingOf({-0.001f, -1.0f}), 0);
}

TEST_F(ActiveObjectTest, SplinePointsFollowTheirSplineEitherWayAndTakeItsLayer)
{
    LoadLevel(5);
    // The map's only spline, so it is index 0, runs along y 100 on layer 7.
    AddSpline("bank", {{100, 100}, {200, 100}, {300, 100}}, 7);
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    Handle<Spline> bank = map->SplineAt(0);
    const float length = bank->length;

    // Forwards from the start.
    MakeUnit({100, 100});
    // Spline number 0 makes the unit join the spline at its first point and keep its progress in
    // splineDistance, 2.975 after one frame.
    Walking({{300, 100, 1, 0}});
    unit->Update(kStep);
    EXPECT_EQ(unit->currentSpline.Slot(), bank.Slot());
    EXPECT_EQ(unit->splineCode, 0);
    EXPECT_NEAR(unit->splineDistance, 2.975f, 1e-4);
    EXPECT_NEAR(unit->x, bank->GetPosition(2.975f).x, 1e-3);
    EXPECT_EQ(unit->layer, 7);
    level->RemoveObject(unit);

    // Backwards from the end.
    MakeUnit({300, 100});
    // Code 10000 is kept as splineCode and the unit starts from the far end, so it sits at length
    // minus 2.975; the second point leaves the spline.
    Handle<Task> back = Walking({{100, 100, 1, 10000}, {100, 150, 1, -1}});
    unit->Update(kStep);
    EXPECT_EQ(unit->splineCode, 10000);
    EXPECT_NEAR(unit->x, bank->GetPosition(length - 2.975f).x, 1e-3);
    // Off the spline the layer is 0 again, and the spline is let go.
    for (int i = 0; i < 200 && back->route.Count() == 2; ++i)
        unit->Update(kStep);
    EXPECT_EQ(unit->layer, 0);
    EXPECT_EQ(unit->currentSpline.Slot(), 0);
    EXPECT_EQ(unit->splineCode, -1);
    level->RemoveObject(unit);

    // A spline number not below the count is walked as a plain point.
    MakeUnit({100, 100});
    // With one spline, 3 is out of range, so the unit walks straight south from 100,100: y grows
    // by 2.975 and facing becomes 4.
    Walking({{100, 200, 1, 3}});
    unit->Update(kStep);
    EXPECT_EQ(unit->currentSpline.Slot(), 0);
    EXPECT_NEAR(unit->y, 102.975f, 1e-4);
    EXPECT_EQ(unit->facing, 4);
    EXPECT_EQ(unit->layer, 0);
}

TEST_F(ActiveObjectTest, ARoutedStepFiresItsGroupsAtPlanningArrivalWorkAndEnd)
{
    LoadLevel(5);
    MapObject& target = Target({500, 300});
    MakeUnit({300, 300});
    // The step names the target and the animation and has no route yet, so the first Step plans
    // it.
    Handle<Task> step = MakeTask3(unit, Handle<>::FromIndex(target.ownHandle), PoolString("work"));
    step->duration = 0.05f;
    Log(*step.Get());
    unit->tasks.Append(step);

    Step();
    // The first frame only plans: Task callbacks fire, OnArrive runs without the arrived flag, a
    // route toward work point 0 is built, the step joins the map's tasks and work point 0 is
    // marked busy with 1.
    EXPECT_EQ(gLog, (std::vector<std::string>{"onStart", "unitOnStart", "slot 30"}));
    EXPECT_EQ(step->workPoint, 0);
    EXPECT_EQ(step->arrivalFacing, 2);
    ASSERT_GT(step->route.Count(), 0);
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    EXPECT_GE(map->tasks.IndexOf(step), 0);
    ASSERT_GE(target.WorkPointBusy.Count(), 1);
    EXPECT_EQ(target.WorkPointBusy.At(0), 1);

    for (int i = 0; i < 200 && unit->tasks.Count() > 0; ++i)
        Step();
    // Arrival fires onStart and unitOnStart a second time before the flagged OnArrive; onProgress
    // repeats while the 0.05 duration is worked off, then onEnd, unitOnEnd and OnWorkDone close
    // the step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"onStart", "unitOnStart", "slot 30", "onStart", "unitOnStart",
                                              "slot 30 arrived", "onProgress", "onProgress", "onProgress", "onEnd",
                                              "unitOnEnd", "slot 31"}));
    // Finishing leaves elapsed equal to duration, clears currentTask, removes the step from the
    // map's list and frees the work point.
    EXPECT_EQ(step->elapsed, step->duration);
    EXPECT_EQ(unit->x, 500.0f);
    EXPECT_EQ(unit->y, 300.0f);
    EXPECT_EQ(unit->facing, 2);
    EXPECT_EQ(unit->currentTask.Slot(), 0);
    EXPECT_LT(map->tasks.IndexOf(step), 0);
    EXPECT_EQ(target.WorkPointBusy.At(0), 0);
}

TEST_F(ActiveObjectTest, AnUnroutedStepGoesInOneFrameAndTheParentRunsAfterItsChildren)
{
    LoadLevel(5);
    MakeUnit({100, 100});
    Handle<Task> parent = MakeTask1(unit);
    // No name, duration -1 and flag 0 give the child nothing to walk or wait for, so its whole
    // callback sequence runs within one Step.
    Handle<Task> child = MakeTask4(unit, PoolString(), -1.0f, 0);
    parent->subTasks.Append(child);
    Log(*child.Get());
    Log(*parent.Get());
    unit->tasks.Append(parent);

    Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"onStart", "unitOnStart", "slot 30 arrived", "onProgress", "onEnd",
                                              "unitOnEnd", "slot 31"}));
    // Only the child ran and was removed; the parent stays queued and runs its own identical
    // sequence on the next frame.
    EXPECT_EQ(parent->subTasks.Count(), 0);
    EXPECT_EQ(unit->tasks.Count(), 1);
    gLog.clear();
    Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"onStart", "unitOnStart", "slot 30 arrived", "onProgress", "onEnd",
                                              "unitOnEnd", "slot 31"}));
    EXPECT_EQ(unit->tasks.Count(), 0);
}

TEST_F(ActiveObjectTest, AnEngagedUnitRepeatsItsEndGroupUntilReleasedThenOnceMore)
{
    LoadLevel(5);
    MakeUnit({100, 100});
    // The job and both steps are built without a unit; AssignGlobalTask sets the unit on all three
    // and hooks SetEngaged and SetJobDone onto the last step only.
    Handle<Task> job = MakeTask1(Handle<>());
    Handle<Task> first = MakeTask4(Handle<>(), PoolString(), -1.0f, 0);
    Handle<Task> last = MakeTask4(Handle<>(), PoolString(), -1.0f, 0);
    job->subTasks.Append(first);
    job->subTasks.Append(last);
    last->onEnd = MakeCallback<Recorder, &Recorder::End>(recorder);
    unit->AssignGlobalTask(job, 0.0f);
    EXPECT_FALSE(unit->jobDone);
    for (Task* t : {job.Get(), first.Get(), last.Get()})
        EXPECT_EQ(t->unit.Slot(), unit.Slot());
    EXPECT_EQ(last->unitOnStart.function, &ActiveObject::SetEngaged);
    EXPECT_EQ(last->unitOnEnd.function, &ActiveObject::SetJobDone);
    EXPECT_FALSE(first->unitOnStart.IsSet());

    const auto ends = [] { return std::count(gLog.begin(), gLog.end(), "onEnd"); };
    Step(4); // the first step, then the last one three times
    EXPECT_TRUE(unit->engaged);
    EXPECT_TRUE(unit->jobDone);
    EXPECT_EQ(ends(), 3);
    EXPECT_EQ(unit->currentTask.Slot(), last.Slot());
    // Clearing engaged lets the last step finish for good: one more onEnd, and the job's sub-steps
    // are used up.
    unit->engaged = false;
    Step();
    EXPECT_EQ(ends(), 4);
    EXPECT_EQ(job->subTasks.Count(), 0);
}

TEST_F(ActiveObjectTest, BuildersAndQueuingCheckWhatTheyAreGiven)
{
    LoadLevel(5);
    MakeUnit({0, 0});
    // Before any BeginTask, committing or adding a timed step throws an int; queuing also throws
    // for this task, built with its unit set and no sub-steps.
    EXPECT_THROW(unit->CommitTask(), int);
    EXPECT_THROW(unit->AddTimedTask(PoolString("x"), 1.0f, 0), int);
    EXPECT_THROW(unit->QueueTasks(MakeTask1(unit)), int);

    // BeginTask opens a top task, AddTaskTo and AddTimedTask append sub-steps to it, and
    // CommitTask moves it into tasks, leaving pendingTasks empty.
    Handle<Task> top = unit->BeginTask();
    Handle<Task> walk = unit->AddTaskTo(recorder);
    Handle<Task> work = unit->AddTimedTask(PoolString("dig"), 2.0f, 1);
    unit->CommitTask();
    ASSERT_EQ(unit->tasks.Count(), 1);
    EXPECT_EQ(unit->tasks.At(0).Slot(), top.Slot());
    EXPECT_EQ(unit->pendingTasks.Count(), 0);
    EXPECT_EQ(top->subTasks.Count(), 2);
    EXPECT_EQ(walk->needsRoute, 1);
    EXPECT_EQ(work->duration, 2.0f);
    EXPECT_EQ(work->workFlag, 1);

    // Queued steps tell the unit of their first start and their last end.
    unit->ClearTasks();
    Handle<Task> queued = MakeTask1(Handle<>());
    queued->subTasks.Append(MakeTask4(Handle<>(), PoolString(), -1.0f, 0));
    unit->QueueTasks(queued);
    Task& only = *static_cast<Task*>(queued->subTasks.At(0).Get());
    // With one sub-step, that step is both first and last, so it carries both the first-reached
    // and the last-reached hooks.
    EXPECT_EQ(only.unitOnStart.function, &ActiveObject::CallOnFirstTaskReached);
    EXPECT_EQ(only.unitOnEnd.function, &ActiveObject::CallOnLastTaskReached);
    EXPECT_EQ(only.unit.Slot(), unit.Slot());
}

TEST_F(ActiveObjectTest, AStepWithoutARouteLeavesTheUnitStanding)
{
    // The target's enter point lies in a field of impassable cells.
    SetTerrain(60, 40, 80, 60, 0);
    LoadLevel(5);
    MapObject& target = Target({700, 500});
    MakeUnit({100, 100});
    Handle<Task> step = MakeTask3(unit, Handle<>::FromIndex(target.ownHandle), PoolString("axe"));
    Log(*step.Get());
    unit->tasks.Append(step);
    // Five frames without a route log the planning callbacks only once; the step keeps needsRoute
    // 1 with an empty route and the unit stays at 100,100.
    Step(5);
    EXPECT_EQ(gLog, (std::vector<std::string>{"onStart", "unitOnStart", "slot 30"}));
    EXPECT_EQ(step->route.Count(), 0);
    EXPECT_EQ(step->needsRoute, 1);
    EXPECT_EQ(unit->x, 100.0f);
    EXPECT_EQ(unit->y, 100.0f);
}

TEST_F(ActiveObjectTest, NamesWithoutAnimationKeepTheCurrentOne)
{
    LoadLevel(5);
    MapObject& target = Target({700, 500});
    MakeUnit({100, 100}, true);
    Handle<Task> step = MakeTask3(unit, Handle<>::FromIndex(target.ownHandle), PoolString("axe"));
    unit->tasks.Append(step);
    Step(3);
    // Walking under a name without animation: the walking one.
    EXPECT_EQ(unit->activeAnim.Slot(), unit->FindAnimation(PoolString("move"))->ownHandle);
    // Walks until the route is used up, at most 400 frames.
    for (int i = 0; i < 400 && step->needsRoute; ++i)
        Step();
    ASSERT_EQ(step->needsRoute, 0);
    // Arrived under a name without animation: the one it had (idle at the route's end).
    EXPECT_EQ(unit->activeAnim.Slot(), unit->FindAnimation(PoolString("idle"))->ownHandle);
}
} // namespace
