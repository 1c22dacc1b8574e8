/*
 * Tests how the win hands out cheering jobs to workers and how workers are matched to completion
 * zones. SetUp loads a 102 x 76 map and sets every cell flag to 6. It places a main building,
 * removes the worker that building adds, and gives the zone kind (98) and house kind (13) one
 * worker point each. Tests add workers, houses and zones, call Win, and read the queued jobs
 * through Cheers, which checks each job's shape and returns its cheering step's name.
 * FindNearestZone and a zone made from a level-file placement are also tested directly.
 */
#include "game/hud/LevelCompletedManager.h"

#include "core/MemoryManager.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/level/GlobalTask.h"
#include "game/level/TerrainType.h"
#include "game/level/Task.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "testkit/MapFileWriter.h"

#include "game/level/MapObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace mapobjtest;

// A level over an open 102 x 76 grid walled at column 50, its main building at (100, 100).
class CompletionWorkersTest : public MapObjectFixture
{
protected:
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        RegisterTerrainTypes();
        // Every cell is 1 except column 50, which is 0 on each of the 76 rows and forms the wall.
        std::vector<uint8_t> cells(102 * 76, 1);
        for (int y = 0; y < 76; ++y)
            cells[size_t(y * 102 + 50)] = 0;
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
        fileForgetListings();
        map = CreateObject<LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            map->cellFlags.ItemAt(i) = 6;
        ObjectEditor* mainKind = objects.Kind(11);
        mainKind->workerPoints.Append({5, 5, 4, false});
        mainKind->enterPoints.Append({5, 5, -1, false});
        Handle<MainBuilding> building = CreateMainBuilding(mainKind, nullptr);
        main = &objects.Place(*level.Get(), building, mainKind, {100.0f, 100.0f, 60.0f, 60.0f});
        level->mainBuilding = building;
        // The tests put their own workers: the one the building makes on joining the level goes.
        for (int32_t i = 0; i < main->workers.Count(); ++i)
            level->RemoveObject(main->workers.ItemAt(i));
        main->workers.Clear();
        zoneKind = objects.Kind(98);
        zoneKind->workerPoints.Append({10, 10, 0, false});
        houseKind = objects.Kind(13);
        houseKind->workerPoints.Append({20, 30, 0, false});
        // A fixed seed keeps the random choice between happy1 and happy2 repeatable.
        gMemoryManager->randomSeed = 77;
    }
    void TearDown() override
    {
        manager = Handle<LevelCompletedManager>();
        level->completedManager = Handle<>();
        // The map's grid is released before the level and fixture drop their handles to the map.
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        map = Handle<LevelMap>();
        MapObjectFixture::TearDown();
    }

    // Places the worker so that its hot spot, not its corner, lies on (x, y), then registers it
    // with the main building and the level.
    Worker& AddWorker(float x, float y)
    {
        Handle<Worker> worker = CreateObject<Worker>();
        const FloatPoint hotSpot = worker->GetHotSpot();
        worker->x = x - hotSpot.x;
        worker->y = y - hotSpot.y;
        main->workers.Append(worker);
        level->AddObject(worker);
        return *worker.Get();
    }

    // A 40 x 40 house; with the house kind's worker point at (20, 30), a worker made for a house
    // at (200, 400) stands at (220, 430).
    House& AddHouse(float x, float y, bool burning = false)
    {
        House& house = objects.Place(*level.Get(), CreateHouse(0, 0), houseKind, {x, y, 40.0f, 40.0f});
        house.burning = burning;
        return house;
    }

    // A 20 x 20 zone, using the shared zone kind unless another kind is given.
    LevelCompletedWorkerZone& AddZone(float x, float y, ObjectEditor* kind = nullptr)
    {
        return objects.Place(*level.Get(), CreateLevelCompletedWorkerZone(), kind != nullptr ? kind : zoneKind,
                             {x, y, 20.0f, 20.0f});
    }

    // Same sequence as the hud tests: the manager is stored, added to the level, then started.
    LevelCompletedManager& Win()
    {
        manager = CreateLevelCompletedManager();
        level->completedManager = manager;
        level->AddObject(manager);
        manager->Start();
        return *manager.Get();
    }

    // Assumes the level's worker queue is a GlobalTaskManager; any other type would dereference a
    // null cast.
    GlobalTaskManager& Workers() { return *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()); }

    std::vector<Worker*> WorkersOnLevel()
    {
        std::vector<Worker*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* worker = dynamic_cast<Worker*>(level->ObjectAt(i)))
                out.push_back(worker);
        return out;
    }

    // The cheering step of every queued job.
    std::vector<std::string> Cheers()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Workers().jobs.Count(); ++i)
        {
            auto* job = dynamic_cast<GlobalTask*>(Workers().jobs.ItemAt(i).Get());
            auto* work = dynamic_cast<Task*>(job->workTasks.At(0).Get());
            auto* step = dynamic_cast<Task*>(work->subTasks.At(0).Get());
            EXPECT_EQ(step->duration, 99.0f);
            EXPECT_EQ(job->unitsNeeded, 1);
            names.push_back(step->name.CStr());
        }
        return names;
    }

    MetadataNative::LevelMap record;
    Handle<LevelMap> map;
    MainBuilding* main = nullptr;
    ObjectEditor* zoneKind = nullptr;
    ObjectEditor* houseKind = nullptr;
    Handle<LevelCompletedManager> manager;
};

TEST_F(CompletionWorkersTest, HousesAddWorkersUpToEightAndJobsNeverExceedZones)
{
    // Three intact houses and one burning one, 7 workers and 5 zones.
    for (int i = 0; i < 3; ++i)
        AddHouse(200.0f + 50.0f * float(i), 400.0f);
    AddHouse(400.0f, 400.0f, true);
    for (int i = 0; i < 7; ++i)
        AddWorker(120.0f + 10.0f * float(i), 200.0f);
    for (int i = 0; i < 5; ++i)
        AddZone(300.0f + 30.0f * float(i), 300.0f);
    Win();
    const auto workers = WorkersOnLevel();
    // 7 placed workers plus one for each intact house makes 10; the burning house adds none.
    ASSERT_EQ(workers.size(), 10u);
    // The three new ones stand with their hot spots on the intact houses' entrances.
    for (int i = 0; i < 3; ++i)
    {
        const Worker& made = *workers[7 + size_t(i)];
        EXPECT_EQ(made.x + made.GetHotSpot().x, 200.0f + 50.0f * float(i) + 20.0f);
        EXPECT_EQ(made.y + made.GetHotSpot().y, 430.0f);
    }
    const auto cheers = Cheers();
    // Five zones give five jobs, although ten workers are available.
    EXPECT_EQ(cheers.size(), 5u);
    for (const std::string& name : cheers)
        EXPECT_TRUE(name == "happy1" || name == "happy2") << name;
}

TEST_F(CompletionWorkersTest, MoreZonesThanCandidatesGiveEightJobsNoZonesNone)
{
    for (int i = 0; i < 3; ++i)
        AddHouse(200.0f + 50.0f * float(i), 400.0f);
    for (int i = 0; i < 7; ++i)
        AddWorker(120.0f + 10.0f * float(i), 200.0f);
    // All on this side of the wall.
    for (int i = 0; i < 10; ++i)
        AddZone(300.0f + 18.0f * float(i), 300.0f);
    Win();
    // Ten workers and ten zones, yet only eight jobs: eight is the cap.
    EXPECT_EQ(Cheers().size(), 8u);

    Workers().jobs.Clear();
    level->RemoveObject(manager);
    level->completedManager = Handle<>();
    // Walks the list backwards so that RemoveObjectAt does not shift an entry that is still to be
    // checked.
    for (int32_t i = level->objects.Count() - 1; i >= 0; --i)
        if (dynamic_cast<LevelCompletedWorkerZone*>(level->ObjectAt(i)) != nullptr)
            level->RemoveObjectAt(i);
    Win();
    // With every zone gone, a fresh win queues no jobs.
    EXPECT_TRUE(Cheers().empty());
}

TEST_F(CompletionWorkersTest, AWorkerThatReachesNoZoneEndsTheAssignment)
{
    // The first worker stands beyond the wall; the zone is on this side.
    AddWorker(700.0f, 200.0f);
    AddWorker(120.0f, 200.0f);
    AddZone(300.0f, 300.0f);
    Win();
    // Although the second worker could reach the zone, no job is queued: the unreachable first
    // worker stops the whole assignment.
    EXPECT_TRUE(Cheers().empty());
}

TEST_F(CompletionWorkersTest, AZoneWithoutAWorkPointIsSkipped)
{
    AddWorker(120.0f, 200.0f);
    // A zone kind whose worker points the test leaves empty.
    ObjectEditor* bare = objects.Kind(98);
    AddZone(320.0f, 300.0f, bare);
    Win();
    EXPECT_TRUE(Cheers().empty());
    // A normal zone joins the skipped one; the next win yields exactly one job.
    AddZone(300.0f, 300.0f);
    level->RemoveObject(manager);
    level->completedManager = Handle<>();
    Win();
    EXPECT_EQ(Cheers().size(), 1u);
}

TEST_F(CompletionWorkersTest, TheNearestZoneByRouteWinsAndTiesKeepTheEarlier)
{
    Worker& worker = AddWorker(120.0f, 200.0f);
    LevelCompletedWorkerZone& far = AddZone(400.0f, 300.0f);
    // near and twin share a position; near is listed first, so the tie keeps it.
    LevelCompletedWorkerZone& near = AddZone(150.0f, 220.0f);
    LevelCompletedWorkerZone& twin = AddZone(150.0f, 220.0f);
    // beyond lies right of the wall, with no route from the worker.
    LevelCompletedWorkerZone& beyond = AddZone(800.0f, 300.0f);
    PoolArray<Handle<>> zones;
    for (MapObject* zone : std::vector<MapObject*>{&far, &near, &twin, &beyond})
        zones.Append(Handle<>::FromIndex(zone->ownHandle));
    // The manager is neither started nor on the level; FindNearestZone works on the handles it is
    // given.
    Handle<LevelCompletedManager> m = CreateLevelCompletedManager();
    // far is closer in a straight line than beyond but farther by route than near, so near wins.
    EXPECT_EQ(m->FindNearestZone(Handle<>::FromIndex(worker.ownHandle), zones).Slot(), near.ownHandle);
    PoolArray<Handle<>> unreachable;
    unreachable.Append(Handle<>::FromIndex(beyond.ownHandle));
    // A list with only the unreachable zone gives a null handle.
    EXPECT_EQ(m->FindNearestZone(Handle<>::FromIndex(worker.ownHandle), unreachable).Get(), nullptr);
}

TEST_F(CompletionWorkersTest, AZoneFromTheLevelFileStandsAtItsRecordAndIgnoresThePointer)
{
    // Made as the level's load makes a placed record of the zone's kind.
    GameObjectEditor* placement = objects.Placement(zoneKind);
    placement->x = 310;
    placement->y = 240;
    // Created through the level's own factory from a placement record at (310, 240), as a loaded
    // level would create it.
    Handle<GameObject> made = level->CreateObject(zoneKind, placement);
    auto* zone = dynamic_cast<LevelCompletedWorkerZone*>(made.Get());
    ASSERT_NE(zone, nullptr);
    level->AddObject(made);
    EXPECT_EQ(zone->x, 310.0f);
    EXPECT_EQ(zone->y, 240.0f);
    EXPECT_EQ(zone->width, 20.0f);
    EXPECT_EQ(zone->height, 20.0f);
    // Under the pointer it neither lights up nor takes a press.
    const FloatPoint over{320.0f, 250.0f};
    level->OnMouseHover(over);
    for (int i = 0; i < 10; ++i)
        level->Update(0.017f);
    EXPECT_FALSE(zone->hittable);
    EXPECT_EQ(zone->highlight, 0.0f);
    // The level's hit test does not return the zone, even with the pointer over its centre.
    EXPECT_NE(level->HitTestObjects(over).Slot(), zone->ownHandle);
}
} // namespace
