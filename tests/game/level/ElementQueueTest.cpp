/*
 * Drives ElementQueue figures over a level map whose spline record the fixture writes itself.
 * SetWay lays a straight three-point spline named "way" and resyncs the map. Make creates a figure
 * from the shared kind and placement editors and adds it to the level. Each test then sets
 * Distance, Arrived or the timers by hand and calls Update or the talk handlers. The checks cover
 * pictures, position, facing, the job sent to the worker queue and what a finished talk pays.
 * Every cost checked comes from the balance row set in SetUp.
 */
#include "MapObjectTestSupport.h"

#include "game/hud/GoalItem.h"
#include "game/level/ElementQueue.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/Task.h"
#include "game/level/TerrainType.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/Spline.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

// A level whose map holds the spline "way" from (100, 500) to the point the test names, with the
// figures' pictures and the balance row of the talk.
class ElementQueueTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        RegisterTerrainTypes();
        testkit::PutQueueFigureAnimations();
        testkit::PutAnimation("data\\images\\gui\\menu_achieve\\goal_token");
        // The map file's grid holds 102 × 76 cells, each 1, and the listings are dropped before
        // the map is created from it.
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, std::vector<uint8_t>(102 * 76, 1)));
        fileForgetListings();
        map = CreateObject<LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;
        row = game->objects.FindRow("watering_humans");
        *row = ObjectInfo{};
        // The game's own row is wiped first, so only these costs apply. The talk test expects
        // exactly them back: 2 units, a 4 s talk, 3 food and 2 water.
        row->peopleCost = 2;
        row->timeCost = 4.0f;
        row->foodCost = 3;
        row->waterCost = 2;
        kind.variant = 1;
        // The hot spot is half the width and the bottom. The walk test checks it as x = path x −
        // width / 2 and y = path y − height.
        kind.hotSpotX = 0.5f;
        kind.hotSpotY = 1.0f;
    }
    void TearDown() override
    {
        figure = Handle<ElementQueue>();
        game->expirienceManager = Handle<ExpirienceManager>();
        // Levels appended by the goal test are cleared, and the map's grid is released before its
        // handle is dropped.
        game->levels.levels.Clear();
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        map = Handle<LevelMap>();
        MapObjectFixture::TearDown();
    }

    // A straight way through its midpoint; a second call moves the end of the same record.
    void SetWay(IntPoint end)
    {
        // The midpoint uses integer division, so end (99, 100) gives a midpoint of (99, 300).
        const IntPoint points[3] = {{100, 500}, {(100 + end.x) / 2, (500 + end.y) / 2}, end};
        if (way == nullptr)
        {
            way = new MetadataNative::Spline();
            way->parent = &record.Splines;
            way->Name = PoolString("way");
            for (const IntPoint& p : points)
                way->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{p});
            record.Splines.Append(way);
        }
        else
        {
            for (int32_t i = 0; i < 3; ++i)
                way->Points.ItemAt(i)->value = points[i];
            // A second call raises both the spline's revision and the record's, so the map's
            // resync picks up the moved points. A first call raises only the record's.
            ++way->revision;
        }
        ++record.revision;
        map->SyncSplines();
    }

    ElementQueue& Make()
    {
        // Each call puts a new figure into the same handle, so the facing test removes each one
        // from the level before making the next.
        figure = CreateElementQueue(&kind, &placement);
        level->AddObject(figure);
        return *figure.Get();
    }

    MetadataNative::LevelMap record;
    MetadataNative::Spline* way = nullptr;
    Handle<LevelMap> map;
    ObjectInfo* row = nullptr;
    ObjectEditor kind;
    GameObjectEditor placement;
    Handle<ElementQueue> figure;
};

TEST_F(ElementQueueTest, AFigureIsMadeWalkingUnseenWithEightDirectionsOfItsLook)
{
    SetWay({100, 100});
    // The seed is set right before creation. The replay below starts the same generator from
    // 12345, so it expects the stand animations' draws to be the first ones made.
    gMemoryManager->randomSeed = 12345;
    ElementQueue& q = Make();

    EXPECT_EQ(q.Look, 1);
    EXPECT_EQ(placement.prototype, &kind);
    EXPECT_EQ(q.CurrentSet.Slot(), q.RunSet.Slot());
    EXPECT_FALSE(q.hittable);
    EXPECT_FALSE(q.NormalSelectable);
    EXPECT_FALSE(q.Arrived);
    EXPECT_TRUE(q.TutorialDoneWhenEmpty);
    EXPECT_EQ(q.Info, row);
    EXPECT_STREQ(q.InfoKey.CStr(), "watering humans info");
    ASSERT_NE(q.Way.Get(), nullptr);

    // Direction 1 faces north-east: the north-west pictures mirrored; 5 to 7 as they are.
    const struct
    {
        int32_t direction;
        const char* folder;
        uint8_t mirrored;
    } kCases[] = {{0, "n", 0}, {1, "nw", 1}, {2, "w", 1}, {3, "sw", 1},
                  {4, "s", 0}, {5, "sw", 0}, {6, "w", 0}, {7, "nw", 0}};
    for (const auto& c : kCases)
        for (const char* mode : {"stand", "run"})
        {
            // Stand pictures are expected with play mode 4 and run pictures with play mode 0, for
            // every direction.
            OrientedAnimation& set = *(std::string(mode) == "stand" ? q.StandSet : q.RunSet).Get();
            Animation* a = set.Direction(c.direction);
            const std::string expected = std::string("data\\images\\aztek\\aztek4\\") + mode + "\\" + c.folder;
            EXPECT_EQ(std::string(a->resource->basePath.CStr()), expected) << c.direction;
            EXPECT_EQ(a->mirrorX, c.mirrored) << c.direction;
            EXPECT_EQ(a->playMode, std::string(mode) == "stand" ? 4 : 0) << c.direction;
        }

    // Two draws per stand animation, in direction order: a start within 0.9 s, a frame time in 0.1..0.2 s.
    uint32_t state = 12345;
    const auto next = [&]
    {
        // This is one linear congruential step. The top 16 bits divided by 65535 give a value from
        // 0 to 1, and the first such value times 0.9 is direction 0's start.
        state = state * 214013u + 2531011u;
        return float(state >> 16) / 65535.0f;
    };
    for (int32_t d = 0; d < 8; ++d)
    {
        const float start = next() * 0.9f;
        const float frameTime = next() * 0.1f + 0.1f;
        EXPECT_FLOAT_EQ(q.StandSet->Direction(d)->elapsed, start) << d;
        EXPECT_FLOAT_EQ(q.StandSet->Direction(d)->frameTime, frameTime) << d;
    }
}

TEST_F(ElementQueueTest, AFigureArrivesAtTheWaysEndStandsRefreshesTheMapAndIsClickedNext)
{
    SetWay({100, 100});
    ElementQueue& q = Make();
    // With a zero-length way the halfway and end distances would be the same, so the walk and the
    // arrival could not be told apart.
    ASSERT_GT(q.Way->length, 0.0f);
    q.width = 40.0f;
    q.height = 80.0f;

    q.Distance = q.Way->length * 0.5f;
    q.Update(0.02f);
    EXPECT_FALSE(q.Arrived);
    EXPECT_FALSE(q.hittable);
    // The pivot (half the width, the bottom) stands on the path.
    const FloatPoint at = q.Way->GetPosition(q.Distance);
    EXPECT_FLOAT_EQ(q.x, at.x - 20.0f);
    EXPECT_FLOAT_EQ(q.y, at.y - 80.0f);
    EXPECT_EQ(q.Direction, 0); // walking north

    // A stray obstacle bit goes with the walk map's refresh.
    map->cellFlags.ItemAt(0) |= 1;
    // At full length the figure is expected to arrive, switch to the stand set and clear the stray
    // bit, all in one update. It becomes clickable only on the update after that.
    q.Distance = q.Way->length;
    q.Update(0.02f);
    EXPECT_TRUE(q.Arrived);
    EXPECT_EQ(q.CurrentSet.Slot(), q.StandSet.Slot());
    EXPECT_EQ(map->cellFlags.ItemAt(0) & 1, 0);
    q.Update(0.02f);
    EXPECT_TRUE(q.hittable);
    EXPECT_TRUE(q.NormalSelectable);

    // Moved by the queue again: running.
    q.Distance = 1.0f;
    // Set back to a distance short of the end, the figure takes the run set again.
    q.Update(0.02f);
    EXPECT_EQ(q.CurrentSet.Slot(), q.RunSet.Slot());
}

TEST_F(ElementQueueTest, TheFacingFollowsTheWaysTangentAndStaysJustWestOfNorth)
{
    const struct
    {
        IntPoint end;
        int32_t facing;
    } kCases[] = {
        {{400, 500}, 2}, // east
        {{100, 900}, 4}, // south
        {{-200, 500}, 6}, // west
        {{400, 200}, 1}, // north-east
        {{99, 100}, 5},  // just west of north rounds to 8: the last facing stays
    };
    // Every case starts from (100, 500) and faces 5 beforehand, so the last case proves the old
    // facing is kept. Directions count clockwise from north: 1 north-east, 2 east, 4 south, 6
    // west.
    for (const auto& c : kCases)
    {
        SetWay(c.end);
        ElementQueue& q = Make();
        q.Direction = 5;
        q.Distance = 10.0f;
        q.Update(0.02f);
        EXPECT_EQ(q.Direction, c.facing) << c.end.x << "," << c.end.y;
        // Removing the figure keeps only one on the level at a time.
        level->RemoveObject(figure);
    }
}

TEST_F(ElementQueueTest, ATalkPaysSendsCarryAndTalkStepsAndItsHandlersHideAndTrackTheFigure)
{
    SetWay({100, 100});
    // Both counters start at 10, so paying 3 food and 2 water leaves 7 and 8.
    SetCounter(Level::FoodCounter, 0, 10.0f);
    SetCounter(Level::WaterCounter, 0, 10.0f);
    ElementQueue& q = Make();
    q.StartAction();

    EXPECT_EQ(q.WorkTimer, 0.0f);
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 7);
    EXPECT_EQ(level->AvailableAmount(Level::WaterCounter), 8);
    // The level's worker queue is expected to be a GlobalTaskManager that holds just this one job.
    GlobalTaskManager& workers = *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
    ASSERT_EQ(workers.jobs.Count(), 1);
    auto& job = *dynamic_cast<GlobalTask*>(workers.jobs.ItemAt(0).Get());
    EXPECT_EQ(job.target.Slot(), figure.Slot());
    EXPECT_EQ(job.unitsNeeded, 2);
    // The refund records the food and water paid, and FinishTasksOf hands them back below.
    EXPECT_EQ(job.refund.foodProfit, 3);
    EXPECT_EQ(job.refund.waterProfit, 2);
    ASSERT_EQ(job.approachTasks.Count(), 2);
    ASSERT_EQ(job.workTasks.Count(), 2);
    std::vector<Task*> talks;
    for (int32_t i = 0; i < 2; ++i)
    {
        // Each of the two units gets a carry task to the figure and a work task. The work task
        // wraps one talk whose length is the row's time cost.
        auto& carry = *dynamic_cast<Task*>(job.approachTasks.ItemAt(i).Get());
        EXPECT_STREQ(carry.name.CStr(), "carry");
        EXPECT_EQ(carry.target.Slot(), figure.Slot());
        auto& work = *dynamic_cast<Task*>(job.workTasks.ItemAt(i).Get());
        ASSERT_EQ(work.subTasks.Count(), 1);
        talks.push_back(dynamic_cast<Task*>(work.subTasks.ItemAt(0).Get()));
        EXPECT_STREQ(talks.back()->name.CStr(), "talk");
        EXPECT_EQ(talks.back()->duration, 4.0f);
        EXPECT_EQ(talks.back()->target.Slot(), figure.Slot());
    }
    // Only the first unit's talk carries the handlers.
    EXPECT_TRUE(talks[0]->onStart.IsSet() && talks[0]->onProgress.IsSet() && talks[0]->onEnd.IsSet());
    EXPECT_FALSE(talks[1]->onStart.IsSet() || talks[1]->onProgress.IsSet() || talks[1]->onEnd.IsSet());

    q.Arrived = true;
    q.hittable = q.NormalSelectable = true;
    // The handlers are called by hand. The start handler makes the figure unclickable, and
    // progress sets WorkTimer to elapsed over duration: 1 / 4 = 0.25.
    talks[0]->onStart.Invoke(Handle<>());
    EXPECT_FALSE(q.hittable);
    EXPECT_FALSE(q.NormalSelectable);
    talks[0]->elapsed = 1.0f;
    talks[0]->onProgress.Invoke(Handle<>::FromIndex(talks[0]->ownHandle));
    EXPECT_FLOAT_EQ(q.WorkTimer, 0.25f);
    // Cancelled before it started: the cost comes back.
    EXPECT_TRUE(workers.FinishTasksOf(Handle<>::FromIndex(q.ownHandle)));
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 10);
}

TEST_F(ElementQueueTest, ATalkDoneSendsTheFigureBackAndCountsOnlyWhileItsGoalIsActive)
{
    SetWay({100, 100});
    // One level is added with goal entries up to kGoalType, and level 0 is made current, so the
    // figure's goal can be looked up.
    game->levels.levels.Append(LevelInfo());
    PoolArray<GoalInfo>& goals = game->levels.levels.At(0).goals;
    while (goals.Count() <= ElementQueue::kGoalType)
        goals.Append(GoalInfo());
    level->levelIndex = 0;
    game->expirienceManager = CreateObject<ExpirienceManager>();
    ElementQueue& q = Make();
    Handle<GoalItem> goal = CreateGoalItem(ElementQueue::kGoalType);
    q.AuxObject = goal;

    for (const int32_t target : {0, 3})
    {
        // With target 0 the goal is inactive and nothing is counted. With target 3 it is active,
        // so the talk adds 1 to the goal item and one grade-1 diamond. Since the first pass counts
        // nothing, the 1 seen on the second pass comes from that pass alone.
        goals.At(ElementQueue::kGoalType).target = target;
        q.Arrived = true;
        q.Distance = q.PrevDistance = q.Way->length;
        // Every pass starts from an arrived, standing, clickable figure with half a talk done.
        q.CurrentSet = q.StandSet;
        q.WorkTimer = 0.5f;
        q.hittable = q.NormalSelectable = true;
        q.OnTalkDone(Handle<>());
        // A finished talk sets WorkTimer to −1 and both distances to 0. This sends the figure back
        // to the way's start, running and unclickable.
        EXPECT_EQ(q.WorkTimer, -1.0f);
        EXPECT_EQ(q.Distance, 0.0f);
        EXPECT_EQ(q.PrevDistance, 0.0f);
        EXPECT_FALSE(q.Arrived);
        EXPECT_EQ(q.CurrentSet.Slot(), q.RunSet.Slot());
        EXPECT_FALSE(q.hittable);
        EXPECT_FALSE(q.NormalSelectable);
        // Look 1 counts as a diamond of grade 1.
        EXPECT_EQ(goal->GetProgress(), target > 0 ? 1 : 0) << target;
        EXPECT_EQ(game->expirienceManager->diamondCount1, target > 0 ? 1 : 0) << target;
    }
}

TEST_F(ElementQueueTest, ALookBeyondTheThreeLeavesAFigureWithoutPicturesThatNeverFails)
{
    SetWay({100, 100});
    // Variant 3 gives the figure neither a stand set nor a run set.
    kind.variant = 3;
    ElementQueue& q = Make();
    EXPECT_EQ(q.StandSet.Get(), nullptr);
    EXPECT_EQ(q.RunSet.Get(), nullptr);
    // Without a stand set it cannot change to one: it stays walking, and nothing fails.
    q.Distance = q.Way->length;
    q.Update(0.02f);
    q.UpdateBounds();
    EXPECT_FALSE(q.Arrived);
}
} // namespace
