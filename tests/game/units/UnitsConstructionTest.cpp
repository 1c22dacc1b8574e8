/*
 * Checks that every unit creator builds an object that can be released again, that a new Worker
 * starts idle with fixed defaults, that a Druid holds a reference to the hut it is given, and that
 * the ActiveObject and Human call forwarders keep no reference to the task they receive. The
 * fixture registers animations before any test runs, because the units load these images when they
 * are made. Each test builds its units fresh and reads their state straight after creation or
 * after one call.
 */
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/ActiveShip.h"
#include "game/units/Azteck.h"
#include "game/units/DecorationNPC.h"
#include "game/units/Druid.h"
#include "game/units/DruidBear.h"
#include "game/units/DruidBearPlayground.h"
#include "game/units/Human.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/NPC.h"
#include "game/units/QueueHumans.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "game/units/Trader.h"
#include "game/units/TrolDruid.h"
#include "game/units/Worker.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"
#include "game/units/YetiWaypoint.h"
#include "testkit/ClassTable.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

// Walking villagers load their bag picture and effects: the units' level fixture supplies them.
class UnitsConstructionTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        PutVillagerAnimations();
        // What the animals and characters load when they are made.
        for (const char* set : {"Hyiena", "Brown"})
            for (const char* part : {"walk", "stand", "action"})
                for (const char* d : {"n", "nw", "w", "sw", "s"})
                    PutFramedAnimation(std::string("data\\images\\") + set + "\\" + part + "\\" + d);
        testkit::PutAnimalAndCharacterAnimations();
    }

    // Shared by every creator that takes a kind or a placement. Both are default-constructed, so
    // those units are built from empty editor data.
    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(UnitsConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // Given to CreateDruid as its hut. It is also passed to the checker next to the cases, because
    // a Druid takes a reference to it.
    Handle<> object = CreateObject<GameObject>();
    // HyienaActiveObject is listed twice: once with argument 2 and once with argument 1.
    const std::vector<ClassCase> cases = {
        {"ActiveShip", [&] { return Handle<>(CreateActiveShip(&kind, &placement)); }},
        {"Azteck", [&] { return Handle<>(CreateAzteck(&kind, &placement)); }},
        {"DecorationNPC", [&] { return Handle<>(CreateDecorationNPC(&kind, &placement)); }},
        {"Druid", [&] { return Handle<>(CreateDruid(object)); }},
        {"DruidBear", [] { return Handle<>(CreateDruidBear()); }},
        {"DruidBearPlayground", [&] { return Handle<>(CreateDruidBearPlayground(&kind, &placement)); }},
        {"Hyiena", [&] { return Handle<>(CreateHyiena(&kind, &placement)); }},
        {"HyienaActiveObject", [] { return Handle<>(CreateHyienaActiveObject(2)); }},
        {"HyienaWayPoint", [] { return Handle<>(CreateHyienaWayPoint()); }},
        {"QueueHumans", [&] { return Handle<>(CreateQueueHumans(&kind, &placement)); }},
        {"RandomGenerationNPC", [] { return Handle<>(CreateRandomGenerationNPC(2)); }},
        {"StaticNPC", [&] { return Handle<>(CreateStaticNPC(&kind)); }},
        {"Trader", [&] { return Handle<>(CreateTrader(&kind, &placement)); }},
        {"TrolDruid", [&] { return Handle<>(CreateTrolDruid(&kind, &placement)); }},
        {"Worker", [] { return Handle<>(CreateWorker()); }},
        {"Yeti", [] { return Handle<>(CreateYeti()); }},
        {"YetiMapObject", [&] { return Handle<>(CreateYetiMapObject(&kind, &placement)); }},
        {"YetiWaypoint", [] { return Handle<>(CreateYetiWaypoint()); }},
        {"HyienaActiveObject brown", [] { return Handle<>(CreateHyienaActiveObject(1)); }},
    };
    ExpectEachBuildsAndReleases(cases, {&object});
}

TEST_F(UnitsConstructionTest, AFreshWorkerStandsStillWithNoTasks)
{
    Handle<Worker> worker = CreateWorker();
    // The expected defaults: no spline, the job marked done, not engaged, unit work speed, no
    // layer, no tasks, no ship and facing 4.
    EXPECT_EQ(worker->splineCode, -1);
    EXPECT_TRUE(worker->jobDone);
    EXPECT_FALSE(worker->engaged);
    EXPECT_EQ(worker->workSpeed, 1.0f);
    EXPECT_EQ(worker->layer, -1);
    EXPECT_EQ(worker->tasks.Count(), 0);
    EXPECT_EQ(worker->ship.Slot(), 0);
    // 175 matches the Bonus::UnitMoveSpeed default that VillagerTest restores, and a worker's
    // speed follows that bonus.
    EXPECT_EQ(worker->speed, 175.0f);
    EXPECT_EQ(worker->facing, 4);
    // A separate check: a HyienaActiveObject made with 2 starts with an empty setName.
    EXPECT_EQ(CreateHyienaActiveObject(2)->setName.Length(), 0);
}

TEST_F(UnitsConstructionTest, ADruidKeepsItsHutAlive)
{
    Handle<> hut = CreateObject<GameObject>();
    {
        Handle<Druid> druid = CreateDruid(hut);
        EXPECT_EQ(druid->hut.Slot(), hut.Slot());
        // There are two references: the test's hut handle and the druid's hut field.
        EXPECT_EQ(SlotCount(hut.Slot()), 2u);
    }
    // Leaving the scope releases the druid, and its hold on the hut goes with it, so the count
    // drops from 2 back to 1.
    EXPECT_EQ(SlotCount(hut.Slot()), 1u);
}

TEST_F(UnitsConstructionTest, ForwardersLeaveTheTaskCountAsItWas)
{
    Handle<Worker> worker = CreateWorker();
    Handle<> task = CreateObject<GameObject>();
    using Forwarder = int32_t (*)(__BaseClass__*, Handle<>);
    for (Forwarder f : {&ActiveObject::CallOnFirstTaskReached, &ActiveObject::CallOnArrive, &ActiveObject::CallOnWorkDone,
                        &ActiveObject::CallOnLastTaskReached, &Human::CallWaitEvent, &Human::CallMoveEventA,
                        &Human::CallMoveEventB, &Human::CallDeliverCargo})
    {
        // Each forwarder gets the worker as its base pointer and a copy of the task handle. That
        // copy is gone once the call returns.
        f(worker.Get(), task);
        // A count still at 1 shows the forwarder stored no reference to the task. A fresh worker
        // has no tasks, so nothing else holds it.
        EXPECT_EQ(SlotCount(task.Slot()), 1u);
    }
}
} // namespace
