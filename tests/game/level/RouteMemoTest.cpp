/*
 * Checks that a level map's remembered route answers always equal answers searched afresh, while a
 * seeded script changes the map between questions. The fixture builds a 102 by 76 grid with a
 * wall, slow ground and a walled pocket, plus a spline, a main building and a block object kind.
 * Each of 25 steps makes one random change and checks that the route state token moves exactly
 * when the cell flags or the ferry change. It then compares the remembered and fresh answers for
 * paths, reach tests, refreshed reach bits, length floors and nearest-unit picks.
 */
#include "game/buildings/MainBuilding.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/PassGridSearch.h"
#include "game/objects/GameObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "game/units/ActiveObject.h"
#include "testkit/GameFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using Game::IntPoint;

// Turns a result and its route into one string, so that a single ASSERT_EQ compares the found flag
// and every step's x, y, terrain and code; a failed search with an empty route reads "none".
std::string Text(bool found, const Route& route)
{
    std::string out = found ? "found" : "none";
    for (int32_t i = 0; i < route.Count(); ++i)
        out += " (" + std::to_string(route.At(i).x) + "," + std::to_string(route.At(i).y) + "," +
               std::to_string(route.At(i).terrain) + "," + std::to_string(route.At(i).code) + ")";
    return out;
}

// A level over a grid with a wall at column 50 that a spline crosses, the main building left of it,
// units and blocking objects that a script moves, switches and books while the walk map keeps its
// remembered answers.
class RouteMemoTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Game::EditorRegistry::Create();
        RegisterTerrainTypes();
        // The grid is row-major with index y * 102 + x, so each row's cell at x 50 (for example
        // index 3 * 102 + 50 = 356 in row 3) becomes 0, giving a full-height wall.
        std::vector<uint8_t> cells(102 * 76, 1);
        for (int y = 0; y < 76; ++y)
            cells[size_t(y * 102 + 50)] = 0;
        // Slow ground and a pocket walled in on the right.
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 30; ++x)
                cells[size_t(y * 102 + x)] = 3;
        // Only the border of the square from 80 to 90 is set to 0, so the cells from 81 to 89 in
        // each direction stay 1 but are enclosed.
        for (int y = 50; y <= 60; ++y)
            for (int x = 80; x <= 90; ++x)
                if (y == 50 || y == 60 || x == 80 || x == 90)
                    cells[size_t(y * 102 + x)] = 0;
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
        fileForgetListings();
        testkit::PutLevelAnimations();

        auto* spline = new MetadataNative::Spline();
        spline->parent = &record.Splines;
        spline->Name = PoolString("ferry");
        spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{450, 300}});
        spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{560, 310}});
        record.Splines.Append(spline);

        level = CreateLevel(1);
        game->levelScreen = level;
        map = CreateObject<Game::LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;
        ferry = map->FindSpline(PoolString("ferry"));
        // The length is set by hand to 120; the script's spline distances are drawn below 120 so
        // they stay within it.
        ferry->length = 120.0f;

        mainKind.workerPoints.Append({5, 5, 4, false});
        mainPlacement.x = 100;
        mainPlacement.y = 100;
        Handle<Game::MainBuilding> main = CreateMainBuilding(&mainKind, &mainPlacement);
        main->editorRecord = &mainKind;
        main->placementRecord = &mainPlacement;
        level->mainBuilding = main;

        // A 3 x 3 block of cells; variant 1 blocks nothing.
        blockKind.usedCells.Append(PoolArray<Game::CellOffset>());
        blockKind.usedCells.Append(PoolArray<Game::CellOffset>());
        // Variant 0 gets nine offsets from -10 to 10 on each axis. Variant 1 stays empty, so a
        // block in state 1 blocks nothing until the script switches it to 0.
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                blockKind.usedCells.At(0).Append({x * 10, y * 10});
    }
    // The steps run roughly in reverse of SetUp: handles into the map are dropped, the grid is
    // released, the map and level are detached, and the tables and editor registry are cleared
    // before the base fixture tears down.
    void TearDown() override
    {
        units.clear();
        blocks.clear();
        ferry = Handle<Game::Spline>();
        map->ReleaseGrid();
        level->levelMap = Handle<>();
        game->levelScreen = Handle<>();
        map = Handle<Game::LevelMap>();
        level = Handle<Game::Level>();
        ClearPassMapTable();
        ClearAnimationTable();
        Game::EditorRegistry::Destroy();
        GameFixture::TearDown();
    }

    // The editor and placement records are pointed to by the objects through editorRecord and
    // placementRecord, so they live as fixture members for the whole test.
    MetadataNative::LevelMap record;
    Game::ObjectEditor mainKind, blockKind;
    Game::GameObjectEditor mainPlacement;
    Handle<Game::Level> level;
    Handle<Game::LevelMap> map;
    Handle<Game::Spline> ferry;
    std::vector<Handle<Game::ActiveObject>> units;
    std::vector<Handle<Game::GameObject>> blocks;
};

// Over a scripted run every remembered answer is the answer searched afresh: routes, failures, the
// fallback, the reach bits of every refresh, and the route state moves exactly when answers may.
TEST_F(RouteMemoTest, RememberedAnswersAreTheSearchedOnes)
{
    // The fixed seed makes the script repeatable; the closing count expectations hold for this
    // sequence.
    std::mt19937 random(5);
    for (int i = 0; i < 5; ++i)
    {
        Handle<Game::ActiveObject> unit = CreateObject<Game::ActiveObject>();
        // The units start along a diagonal, from (40, 60) for i = 0 to (320, 420) for i = 4.
        unit->x = float(40 + 70 * i);
        unit->y = float(60 + 90 * i);
        units.push_back(unit);
    }
    for (int i = 0; i < 4; ++i)
    {
        Handle<Game::GameObject> block = CreateObject<Game::GameObject>();
        // The blocks go into obstacleObjects in state 1, so they are known to the map but block
        // nothing at first.
        block->x = float(150 + 60 * i);
        block->y = float(200 + 40 * i);
        block->editorRecord = &blockKind;
        block->footprintState = 1;
        map->obstacleObjects.Append(block);
        blocks.push_back(block);
    }
    const std::vector<IntPoint> targets = {{300, 120}, {700, 400}, {850, 550}, {455, 302}};
    // A job's target whose enter points are the targets.
    Game::ObjectEditor jobKind;
    for (const IntPoint& target : targets)
        jobKind.enterPoints.Append({target.x, target.y, 4, false});
    Handle<Game::GameObject> job = CreateObject<Game::GameObject>();
    job->editorRecord = &jobKind;
    // Refreshing before the first RouteState read makes the baseline token include the block
    // footprints.
    map->Refresh(true, false);

    int found = 0, failed = 0, stateMoves = 0;
    uint64_t lastState = map->RouteState();
    for (int step = 0; step < 25; ++step)
    {
        SCOPED_TRACE(step);
        // The script: a block switched, the ferry switched or booked, a unit moved or put on the
        // ferry, a flag written by hand.
        const uint32_t what = random() % 6;
        // The flags and the ferry's owner and switch are recorded before the change, so the test
        // can decide afterwards whether the token had to move.
        std::vector<uint8_t> before(map->cellFlags.Count());
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            before[size_t(i)] = map->cellFlags.At(i);
        const int32_t splineOwner = ferry->owner;
        const uint8_t splineOn = ferry->enabled;
        if (what == 0)
        {
            Handle<Game::GameObject>& block = blocks[random() % blocks.size()];
            block->footprintState = 1 - block->footprintState;
            map->Refresh(true, false);
        }
        else if (what == 1)
            map->SetSplineEnabled(PoolString("ferry"), uint8_t(1 - ferry->enabled));
        else if (what == 2)
            ferry->owner = ferry->owner == -1 ? units[random() % units.size()].Slot() : -1;
        else if (what == 3)
        {
            Handle<Game::ActiveObject>& unit = units[random() % units.size()];
            unit->x = float(random() % 1000);
            unit->y = float(random() % 740);
        }
        else if (what == 4)
        {
            Handle<Game::ActiveObject>& unit = units[random() % units.size()];
            // A current spline slot of 0 or less counts as off, so this case alternates a unit
            // between boarding, with code 0 or 10000, and leaving, with code -1.
            const bool on = unit->currentSpline.Slot() <= 0;
            if (on)
                unit->currentSpline = ferry;
            else
                unit->currentSpline = Handle<>();
            unit->splineCode = on ? int32_t(random() % 2) * 10000 : -1;
            unit->splineDistance = float(random() % 120);
        }
        else
            map->cellFlags.At(int32_t(random() % 7752)) ^= 1;

        // The state token moves whenever the flags or the ferry changed.
        const uint64_t state = map->RouteState();
        // Moving a unit changes neither the flags nor the ferry, so cases 3 and 4 must leave the
        // token unchanged.
        bool changed = ferry->owner != splineOwner || ferry->enabled != splineOn;
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            changed = changed || before[size_t(i)] != map->cellFlags.At(i);
        if (changed)
        {
            EXPECT_NE(state, lastState);
            ++stateMoves;
        }
        else
            EXPECT_EQ(state, lastState);
        lastState = state;

        // Asked twice: the second answer comes from memory.
        for (const Handle<Game::ActiveObject>& unit : units)
            for (const IntPoint& target : targets)
                for (const bool fallback : {false, true})
                {
                    // Each step asks 5 units times 4 targets times 2 fallback settings, 40
                    // questions. The fresh search runs first, the first FindPath may fill memory
                    // and the second must read it back with the same steps.
                    Route searched, first, again;
                    const bool b = map->FindPathUncached(unit, target, searched, fallback);
                    const bool a1 = map->FindPath(unit, target, first, fallback);
                    const bool a2 = map->FindPath(unit, target, again, fallback);
                    ASSERT_EQ(Text(a1, first), Text(b, searched));
                    ASSERT_EQ(Text(a2, again), Text(b, searched));
                    found += b;
                    failed += !b;
                    if (fallback)
                        continue;
                    // Positions are truncated to integers, so a unit at (110.0, 150.0) probes from
                    // (110, 150). Reach is asked twice so that the second answer comes from
                    // memory.
                    const IntPoint from{int32_t(unit->x), int32_t(unit->y)};
                    Route probe;
                    const bool reaches = map->Grid()->FindPath(from, target, &map->cellFlags, probe, unit.Slot());
                    ASSERT_EQ(map->Reaches(from, target, unit.Slot()), reaches);
                    ASSERT_EQ(map->Reaches(from, target, unit.Slot()), reaches);
                }

        // Reach bits from remembered floods are the flooded ones.
        map->Refresh(true, false);
        std::vector<uint8_t> remembered(size_t(map->cellFlags.Count()));
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            remembered[size_t(i)] = map->cellFlags.At(i);
        map->ForgetRoutes();
        map->Refresh(true, false);
        for (int32_t i = 0; i < map->cellFlags.Count(); ++i)
            ASSERT_EQ(map->cellFlags.At(i), remembered[size_t(i)]) << "cell " << i;
        // Refresh and ForgetRoutes may move the token, so the baseline is read again.
        lastState = map->RouteState();

        // The job queue's floors never pass a length searched afresh and are the same when
        // remembered; its units, from remembered answers, are those of every candidate measured.
        PoolArray<Handle<>> candidates;
        for (const Handle<Game::ActiveObject>& unit : units)
            candidates.Append(unit);
        std::vector<float> floors, rememberedFloors;
        // The second call must give the same floors from memory. floors[u] may not exceed unit u's
        // fresh route length to any target it can reach.
        map->RouteLengthFloors(candidates, targets, floors);
        map->RouteLengthFloors(candidates, targets, rememberedFloors);
        ASSERT_EQ(rememberedFloors, floors);
        for (size_t u = 0; u < units.size(); ++u)
            for (const IntPoint& target : targets)
            {
                Route route;
                if (map->FindPathUncached(units[u], target, route, false))
                {
                    ASSERT_LE(floors[u], units[u]->PathLength(route)) << "unit " << u;
                }
            }
        std::vector<std::vector<int32_t>> chosen;
        // Two runs without every, the second able to use memory, and one run with every after
        // forgetting must pick the same unit slots in the same order.
        for (const bool every : {false, false, true})
        {
            if (every)
                map->ForgetRoutes();
            PoolArray<Handle<>> list = candidates, found;
            Game::FindNearestUnits(list, 3, found, job, every);
            chosen.emplace_back();
            for (int32_t i = 0; i < found.Count(); ++i)
                chosen.back().push_back(found.ItemAt(i).Slot());
        }
        ASSERT_EQ(chosen[0], chosen[2]);
        ASSERT_EQ(chosen[1], chosen[2]);
        // The queue's searches may move the token, so the next step compares against the state
        // read here.
        lastState = map->RouteState();
    }
    // The script meets both answers and many states.
    EXPECT_GT(found, 300);
    EXPECT_GT(failed, 200);
    EXPECT_GT(stateMoves, 8);
}
} // namespace
