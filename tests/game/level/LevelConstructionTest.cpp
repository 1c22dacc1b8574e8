/*
 * Checks the creators of the level's objects. Each class must build and release through its
 * creator, and an element queue must fail without leaking when its selection indicator cannot be
 * made. The queue and its selection hold references to each other in a fixed pattern. Several
 * creators must set fixed starting values. The fixture puts map-object and queue-figure animations
 * before each test and clears the animation table afterwards, so creators that look up those
 * pictures find them.
 */
#include "game/level/ElementQueue.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelScreenRedStrip.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/level/PathObject.h"
#include "game/level/PathPoint.h"
#include "game/level/ShadowMap.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/types/Editor.h"
#include "testkit/ClassTable.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class LevelConstructionTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        testkit::PutMapObjectAnimations();
        testkit::PutQueueFigureAnimations();
    }
    void TearDown() override
    {
        // Removes the animations put in SetUp, so the next test starts from an empty table.
        ClearAnimationTable();
        GameFixture::TearDown();
    }

    // Editor records passed by address to CreateElementQueue; they live as long as the fixture, so
    // the queue's pointers stay valid for the whole test.
    ObjectEditor kind;
    GameObjectEditor placement;
};

TEST_F(LevelConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    Handle<> unit = CreateObject<GameObject>();
    Handle<> target = CreateObject<GameObject>();
    Route route;
    // Gives the route one entry, so CreatePathObject receives a route that is not empty.
    route.Append({1, 2, 1, -1});
    const std::vector<ClassCase> cases = {
        {"ElementQueue", [&] { return Handle<>(CreateElementQueue(&kind, &placement)); }},
        {"ObjectSelection", [] { return Handle<>(CreateObjectSelection()); }},
        {"LevelScreenRedStrip", [] { return Handle<>(CreateLevelScreenRedStrip()); }},
        {"ShadowMap", [] { return Handle<>(CreateShadowMap(0, 1.0f)); }},
        {"PathObject", [&] { return Handle<>(CreatePathObject(&route, FloatPoint{})); }},
        {"PathPoint", [] { return Handle<>(CreatePathPoint(FloatPoint{4.0f, 5.0f})); }},
        {"PathPoint with layer", [] { return Handle<>(CreatePathPoint(FloatPoint{4.0f, 5.0f}, 7)); }},
        {"Task 1", [&] { return Handle<>(MakeTask1(unit)); }},
        {"Task 2", [&] { return Handle<>(MakeTask2(unit, target)); }},
        {"Task 3", [&] { return Handle<>(MakeTask3(unit, target, PoolString("axe"))); }},
        {"Task 4", [&] { return Handle<>(MakeTask4(unit, PoolString("pick"), 1.5f, 1)); }},
        {"GlobalTask", [] { return Handle<>(CreateGlobalTask()); }},
        {"GlobalTaskManager", [] { return Handle<>(CreateGlobalTaskManager(true)); }},
    };
    // The task creators take the unit and target handles, so these are handed over together with
    // the cases.
    ExpectEachBuildsAndReleases(cases, {&unit, &target});
}

TEST_F(LevelConstructionTest, MapObjectWithoutRoomForItsIndicatorThrowsAndLeaksNothing)
{
    const int32_t live = gMemoryManager->liveCount;
    {
        SlotFiller filler(1);
        // The count is taken with the filler's objects alive, so the check after the throw shows
        // that the failed creation left nothing behind.
        const int32_t full = gMemoryManager->liveCount;
        ExpectThrowsZero([&] { CreateElementQueue(&kind, &placement); }, "ElementQueue");
        EXPECT_EQ(gMemoryManager->liveCount, full);
    }
    // Leaving the scope releases the filler, which brings the count back to where the test began.
    EXPECT_EQ(gMemoryManager->liveCount, live);
}

TEST_F(LevelConstructionTest, SelectionNamesItsOwnerWithoutACount)
{
    Handle<ElementQueue> queue = CreateElementQueue(&kind, &placement);
    Handle<ObjectSelection> selection = queue->Selection;
    ASSERT_GT(selection.Slot(), 0);
    EXPECT_EQ(selection->owner.Slot(), queue.Slot());
    // The selection's owner handle adds no count to the queue, so only the test's handle counts.
    EXPECT_EQ(SlotCount(queue.Slot()), 1u);
    // Two counts: the test's handle and the queue's Selection field.
    EXPECT_EQ(SlotCount(selection.Slot()), 2u);

    // The indicator outlives a detached owner handle of its own: destroying it drops no count.
    Handle<ObjectSelection> loose = CreateObjectSelection();
    // Attach wraps the queue's slot without raising its count; releasing loose on the next line
    // must therefore leave the queue at 1.
    loose->owner = Handle<>::Attach(queue.Slot());
    loose = Handle<ObjectSelection>();
    EXPECT_EQ(SlotCount(queue.Slot()), 1u);

    // The map object held the indicator's other reference; the ring goes with its eight images.
    queue = Handle<ElementQueue>();
    EXPECT_EQ(SlotCount(selection.Slot()), 1u);
    const int32_t live = gMemoryManager->liveCount;
    selection = Handle<ObjectSelection>();
    EXPECT_EQ(gMemoryManager->liveCount, live - 9);
}

TEST_F(LevelConstructionTest, FixedStartValues)
{
    Handle<LevelScreenRedStrip> strip = CreateLevelScreenRedStrip();
    // A fresh strip is idle: pulses at -1 and intensity 0, with the first pulse set to rise.
    EXPECT_EQ(strip->layer, 9800);
    EXPECT_EQ(strip->pulses, -1);
    EXPECT_TRUE(strip->rising);
    EXPECT_EQ(strip->intensity, 0.0f);

    Handle<PathPoint> point = CreatePathPoint(FloatPoint{1.0f, 2.0f}, 17);
    EXPECT_EQ(point->layer, 17);

    Handle<> unit = CreateObject<GameObject>();
    Handle<Task> task = MakeTask4(unit, PoolString("wait"), 1.5f, 1);
    // MakeTask4 takes no target, so both target handles stay at slot 0.
    EXPECT_EQ(task->target.Slot(), 0);
    EXPECT_EQ(task->workTarget.Slot(), 0);
    EXPECT_EQ(task->workPoint, -1);
    EXPECT_EQ(task->arrivalFacing, -1);
    EXPECT_EQ(task->duration, 1.5f);
    EXPECT_EQ(task->workFlag, 1);
    EXPECT_EQ(task->needsRoute, 0);

    Handle<GlobalTask> job = CreateGlobalTask();
    EXPECT_TRUE(job->needsUnits);
    EXPECT_FALSE(job->druidJob);
    // The flag passed to the creator is stored as nonHardcore in both cases.
    EXPECT_EQ(CreateGlobalTaskManager(false)->nonHardcore, false);
    EXPECT_EQ(CreateGlobalTaskManager(true)->nonHardcore, true);
}
} // namespace
