// What the job queue and the objects count on from every unit that runs Tasks: the moments at
// which a step's callbacks fire, its clock, and the engaged hold. Written once over a runner; each
// class that runs Tasks its own way is one instance.
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/quests/Bonuses.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// One callback as the runner fired it, with what the step and the unit showed at that moment.
struct Fired
{
    std::string name;
    float elapsed;
    bool arrived;
    int32_t facing;
};

class Recorder : public GameObject
{
public:
    void Start(Handle<> t) { Note("onStart", t); }
    void Progress(Handle<> t) { Note("onProgress", t); }
    void End(Handle<> t) { Note("onEnd", t); }
    void UnitStart(Handle<> t) { Note("unitOnStart", t); }
    void UnitEnd(Handle<> t) { Note("unitOnEnd", t); }

    void Note(const char* name, Handle<> t)
    {
        const Task& step = *static_cast<Task*>(t.Get());
        log.push_back({name, step.elapsed, step.arrived != 0, unit != nullptr ? unit->facing : -1});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Fired& f : log)
            names.push_back(f.name);
        return names;
    }

    std::vector<Fired> log;
    ActiveObject* unit = nullptr;
};

// A class that runs Tasks: how to make one and how to make its work clock run faster for a step.
struct Runner
{
    const char* name;
    std::function<Handle<ActiveObject>()> make;
    std::function<void(ActiveObject&, Task&, float)> speedUp;
};

// Failures name the runner.
void PrintTo(const Runner& runner, std::ostream* out)
{
    *out << runner.name;
}

void SpeedUpDirectly(ActiveObject& unit, Task&, float factor)
{
    unit.workSpeed = factor;
}

const Runner kRunners[] = {
    {"MovingUnit", [] { return Handle<ActiveObject>(CreateObject<ActiveObject>()); }, SpeedUpDirectly},
    // A worker takes the work-speed bonus for the steps that carry the work flag.
    {"Worker", [] { return Handle<ActiveObject>(CreateWorker()); },
     [](ActiveObject&, Task& step, float factor)
     {
         Bonus::WorkSpeedMultiplier = factor;
         step.workFlag = 1;
     }},
    {"Druid", [] { return Handle<ActiveObject>(CreateDruid(Handle<>())); }, SpeedUpDirectly},
};

class TaskRunnerContract : public testkit::UnitLevelTest, public ::testing::WithParamInterface<Runner>
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        recorder = CreateObject<Recorder>();
        LoadLevel(5);
        unit = GetParam().make();
        AddUnit(unit, {300.0f, 300.0f});
        recorder->unit = unit.Get();
    }
    void TearDown() override
    {
        Bonus::WorkSpeedMultiplier = 1.0f;
        if (level.Get() != nullptr && unit.Get() != nullptr)
            level->RemoveObject(unit);
        unit = Handle<ActiveObject>();
        recorder = Handle<Recorder>();
        UnitLevelTest::TearDown();
    }

    void Log(Task& task)
    {
        task.onStart = MakeCallback<Recorder, &Recorder::Start>(recorder);
        task.onProgress = MakeCallback<Recorder, &Recorder::Progress>(recorder);
        task.onEnd = MakeCallback<Recorder, &Recorder::End>(recorder);
        task.unitOnStart = MakeCallback<Recorder, &Recorder::UnitStart>(recorder);
        task.unitOnEnd = MakeCallback<Recorder, &Recorder::UnitEnd>(recorder);
    }

    MapObject& Target(FloatPoint at, int32_t orientation)
    {
        return Place(CreateObject<MapObject>(), Kind(2, {{0, 0, orientation, false}}), {at.x, at.y, 40, 40});
    }

    void RunUntilIdle(int32_t frames = 400)
    {
        for (int32_t i = 0; i < frames && unit->tasks.Count() > 0; ++i)
            Step();
    }

    Handle<ActiveObject> unit;
    Handle<Recorder> recorder;
};

TEST_P(TaskRunnerContract, ARoutedStepFiresAtPlanningAtArrivalEachWorkFrameAndAtTheEnd)
{
    MapObject& target = Target({520.0f, 300.0f}, 2);
    Handle<Task> step = MakeTask3(unit, Handle<>::FromIndex(target.ownHandle), PoolString("work"));
    step->duration = 0.05f;
    Log(*step.Get());
    unit->tasks.Append(step);
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());

    // Planning: the route is searched, the step joins the walk map's list, one start group.
    Step();
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"onStart", "unitOnStart"}));
    EXPECT_FALSE(recorder->log[0].arrived);
    EXPECT_EQ(step->workPoint, 0);
    EXPECT_GT(step->route.Count(), 0);
    EXPECT_GE(map->tasks.IndexOf(step), 0);

    RunUntilIdle();
    const std::vector<Fired>& log = recorder->log;
    ASSERT_GE(log.size(), 7u);
    // Arrival: a second start group, the step arrived and the unit facing the enter point's way.
    EXPECT_EQ(log[2].name, "onStart");
    EXPECT_EQ(log[3].name, "unitOnStart");
    for (size_t i : {2u, 3u})
    {
        EXPECT_TRUE(log[i].arrived) << i;
        EXPECT_EQ(log[i].facing, 2) << i;
    }
    // Work frames: progress while the clock is below the duration, growing by dt each frame.
    const size_t end = log.size() - 3;
    for (size_t i = 4; i < end; ++i)
    {
        EXPECT_EQ(log[i].name, "onProgress") << i;
        EXPECT_LT(log[i].elapsed, step->duration) << i;
        EXPECT_NEAR(log[i].elapsed, float(i - 3) * kStep, 1e-5) << i;
    }
    // The end: exactly the duration, then progress, end and unit end, and the step is gone.
    EXPECT_EQ(std::vector<std::string>({log[end].name, log[end + 1].name, log[end + 2].name}),
              (std::vector<std::string>{"onProgress", "onEnd", "unitOnEnd"}));
    for (size_t i = end; i < log.size(); ++i)
        EXPECT_EQ(log[i].elapsed, step->duration) << i;
    EXPECT_EQ(step->elapsed, step->duration);
    EXPECT_EQ(unit->tasks.Count(), 0);
    EXPECT_LT(map->tasks.IndexOf(step), 0);
}

TEST_P(TaskRunnerContract, AStepThatDoesNotWalkArrivesAndEndsInOneFrame)
{
    Handle<Task> step = MakeTask4(unit, PoolString(), -1.0f, 0);
    Log(*step.Get());
    unit->tasks.Append(step);
    Step();
    EXPECT_EQ(recorder->Names(),
              (std::vector<std::string>{"onStart", "unitOnStart", "onProgress", "onEnd", "unitOnEnd"}));
    EXPECT_TRUE(recorder->log[0].arrived);
    EXPECT_EQ(step->elapsed, -1.0f);
    EXPECT_EQ(unit->tasks.Count(), 0);
}

TEST_P(TaskRunnerContract, TheWorkClockRunsAtTheUnitsWorkSpeed)
{
    Handle<Task> step = MakeTask4(unit, PoolString(), 0.2f, 0);
    Log(*step.Get());
    GetParam().speedUp(*unit.Get(), *step.Get(), 2.0f);
    unit->tasks.Append(step);
    RunUntilIdle();
    std::vector<float> clock;
    for (const Fired& f : recorder->log)
        if (f.name == "onProgress")
            clock.push_back(f.elapsed);
    // 0.034 a frame: five frames below 0.2, the sixth ends it.
    ASSERT_EQ(clock.size(), 6u);
    for (size_t i = 0; i + 1 < clock.size(); ++i)
        EXPECT_NEAR(clock[i], float(i + 1) * 2.0f * kStep, 1e-5) << i;
    EXPECT_EQ(clock.back(), 0.2f);
}

TEST_P(TaskRunnerContract, AnEngagedUnitHoldsItsLastStepUntilReleased)
{
    Handle<Task> job = MakeTask1(Handle<>());
    Handle<Task> first = MakeTask4(Handle<>(), PoolString(), -1.0f, 0);
    Handle<Task> last = MakeTask4(Handle<>(), PoolString(), -1.0f, 0);
    job->subTasks.Append(first);
    job->subTasks.Append(last);
    last->onEnd = MakeCallback<Recorder, &Recorder::End>(recorder);
    unit->AssignGlobalTask(job, 0.0f);
    // The queue's two flags ride on the last step.
    EXPECT_EQ(last->unitOnStart.function, &ActiveObject::SetEngaged);
    EXPECT_EQ(last->unitOnEnd.function, &ActiveObject::SetJobDone);
    EXPECT_FALSE(first->unitOnStart.IsSet());
    EXPECT_FALSE(unit->jobDone);

    // Two frames for the first step and the last one's first end, then one end group a frame.
    Step(4);
    EXPECT_TRUE(unit->engaged);
    EXPECT_TRUE(unit->jobDone);
    EXPECT_EQ(recorder->log.size(), 3u);
    EXPECT_EQ(job->subTasks.Count(), 1);
    unit->engaged = false;
    Step();
    EXPECT_EQ(recorder->log.size(), 4u);
    EXPECT_EQ(job->subTasks.Count(), 0);

    // A job without steps carries the flags itself.
    Handle<Task> single = MakeTask4(Handle<>(), PoolString(), -1.0f, 0);
    unit->AssignGlobalTask(single, 0.0f);
    EXPECT_EQ(single->unitOnStart.function, &ActiveObject::SetEngaged);
    EXPECT_EQ(single->unitOnEnd.function, &ActiveObject::SetJobDone);
    EXPECT_EQ(single->unit.Slot(), unit.Slot());
}

TEST_P(TaskRunnerContract, TheSharedProgressCallbackFollowsTheClockAndReadsMinusOneWithoutADuration)
{
    MapObject& target = Target({520.0f, 300.0f}, 2);
    struct Case
    {
        float duration;
        std::vector<float> timers;
    };
    for (const Case& c : {Case{0.05f, {kStep / 0.05f, 2.0f * kStep / 0.05f, 1.0f}}, Case{0.0f, {-1.0f}},
                          Case{-1.0f, {-1.0f}}})
    {
        Handle<Task> step = MakeTask4(unit, PoolString(), c.duration, 0);
        step->onProgress.target = Handle<>::FromIndex(target.ownHandle);
        step->onProgress.function = &DynamicObstacle::CallOnWorkProgress;
        step->onEnd = MakeCallback<Recorder, &Recorder::End>(recorder);
        unit->tasks.Append(step);
        std::vector<float> timers;
        for (int32_t i = 0; i < 10 && unit->tasks.Count() > 0; ++i)
        {
            Step();
            timers.push_back(target.WorkTimer);
        }
        ASSERT_EQ(timers.size(), c.timers.size()) << c.duration;
        for (size_t i = 0; i < timers.size(); ++i)
        {
            EXPECT_FALSE(std::isnan(timers[i])) << c.duration;
            EXPECT_NEAR(timers[i], c.timers[i], 1e-5) << c.duration << " frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, TaskRunnerContract, ::testing::ValuesIn(kRunners),
                         [](const ::testing::TestParamInfo<Runner>& info) { return std::string(info.param.name); });
} // namespace
