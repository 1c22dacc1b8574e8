/*
 * Exercises LevelMap over a 102 by 76 map whose column 50 is terrain 0 and every other cell
 * terrain 1, so that column works as a wall that only a spline's links can cross. The first
 * fixture builds maps straight from a MetadataNative::LevelMap record filled by AddSpline. The
 * second fixture places the map under a level screen, with the main building left of the wall and
 * a druid hut right of it, so that Refresh and FindPath have their flood sources. The tests read
 * cell flags as bits: 1 for objects, 2 for the ordinary flood and 4 for the druid flood. TearDown
 * clears the pass-map table between tests.
 */
#include "game/level/LevelMap.h"

#include "game/level/PassGridSearch.h"
#include "game/objects/GameObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/MapFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::IntPoint;

class LevelMapTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        MemoryManager::ResetForTests();
        RegisterTerrainTypes();
        // Terrain 1 everywhere but a wall at column 50, rows 0 to 75.
        std::vector<uint8_t> cells(102 * 76, 1);
        for (int y = 0; y < 76; ++y)
            cells[size_t(y * 102 + 50)] = 0;
        // The file is 102 cells wide and 76 high, so both flag arrays hold 102 * 76 = 7752
        // entries, and cell (x, y) sits at index y * 102 + x.
        Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
    }
    void TearDown() override
    {
        // The handles made by Object are dropped before the pass-map table and the memory manager
        // are reset.
        objects_.clear();
        ClearPassMapTable();
        MemoryManager::ResetForTests();
        EngineFolderTest::TearDown();
    }

    // Splines are appended in call order, and that order is the index carried by the link codes:
    // the first spline gives code 0, the third gives 2 or 10002. Setting parent ties the spline to
    // the record's list.
    void AddSpline(const char* name, std::vector<IntPoint> points, bool directed = false)
    {
        auto* spline = new MetadataNative::Spline();
        spline->parent = &record_.Splines;
        spline->Name = PoolString(name);
        spline->Directed = directed;
        for (const IntPoint& p : points)
            spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{p});
        record_.Splines.Append(spline);
    }

    // Every map made from this file name shares one grid, as the first test checks. The record
    // passed in is the one that AddSpline fills.
    Handle<Game::LevelMap> MakeMap() { return CreateObject<Game::LevelMap>(PoolString("Data\\Level.map"), &record_); }

    // A placed object of a kind with the given footprint variants.
    Handle<> Object(float x, float y, int32_t variant, Game::ObjectEditor* kind)
    {
        // footprintState selects which entry of the kind's usedCells list MarkObstacles stamps.
        Handle<Game::GameObject> o = CreateObject<Game::GameObject>();
        o->x = x;
        o->y = y;
        o->footprintState = variant;
        o->editorRecord = kind;
        objects_.push_back(o);
        return o;
    }

    // Owned by the fixture and read by every map made in the test, so splines must be added before
    // MakeMap, or else SyncSplines must be called after a revision bump.
    MetadataNative::LevelMap record_;
    std::vector<Handle<>> objects_;
};

TEST_F(LevelMapTest, InitSharesTheGridAndLinksTheSplines)
{
    AddSpline("bridge", {{400, 200}, {450, 210}, {600, 220}}, true);
    AddSpline("dot", {{10, 10}});
    AddSpline("back", {{-50, 900}, {2000, 5}});
    Handle<Game::LevelMap> map = MakeMap();
    Handle<Game::LevelMap> second = MakeMap();
    ASSERT_NE(map->Grid(), nullptr);
    EXPECT_EQ(map->Grid(), second->Grid());
    // One flag per grid cell in each array: 102 * 76 = 7752.
    EXPECT_EQ(map->cellFlags.Count(), 7752);
    EXPECT_EQ(map->scratchFlags.Count(), 7752);
    // The stamp takes the record's revision, which is 1 when the map is made.
    EXPECT_EQ(map->splineStamp, 1);

    PassGrid& grid = *map->Grid();
    const PassCell& first = grid.CellAt(39, 19);
    ASSERT_EQ(first.links.Count(), 1);
    // Code 0 is spline 0's link at its start cell, and it points at the cell of the last point,
    // (59, 21).
    EXPECT_EQ(first.links.At(0).code, 0);
    EXPECT_EQ(first.links.At(0).x, 59);
    EXPECT_EQ(first.links.At(0).y, 21);
    // The bridge is directed, so the link at its far end exists but is switched off.
    EXPECT_EQ(grid.CellAt(59, 21).links.At(0).enabled, 0);
    // Ends off the grid are clamped; the one-point spline is skipped but keeps its index.
    ASSERT_EQ(grid.CellAt(0, 75).links.Count(), 1);
    // An end link adds 10000 to the spline index: the third spline (index 2, after the skipped
    // "dot") gives 2 at its clamped start and 10002 at its clamped end.
    EXPECT_EQ(grid.CellAt(0, 75).links.At(0).code, 2);
    EXPECT_EQ(grid.CellAt(101, 0).links.At(0).code, 10002);

    // Across the wall only along the spline.
    Route route;
    EXPECT_TRUE(grid.FindRoute({400, 200}, {605, 225}, &map->cellFlags, route, -1));
    // The entry before the target is the spline link, which is the only way past column 50.
    EXPECT_EQ(route.At(route.Count() - 2).code, 0);
}

TEST_F(LevelMapTest, SyncSplinesRebuildsOnlyWhenTheRecordMoves)
{
    AddSpline("a", {{100, 100}, {700, 100}});
    Handle<Game::LevelMap> map = MakeMap();
    PassGrid& grid = *map->Grid();
    ASSERT_EQ(grid.CellAt(9, 9).links.Count(), 1);

    // The points move but the record's counter does not: the links stay.
    record_.Splines.At(0)->Points.At(0)->value = {300, 300};
    // A bump of the points list's revision alone does not count; SyncSplines compares the record's
    // own revision with splineStamp.
    record_.Splines.At(0)->Points.revision = 2;
    map->SyncSplines();
    EXPECT_EQ(grid.CellAt(9, 9).links.Count(), 1);
    EXPECT_EQ(grid.CellAt(29, 29).links.Count(), 0);

    // The first point moved from (100, 100) to (300, 300), so once the record's revision changes,
    // the link moves from cell (9, 9) to (29, 29).
    record_.revision = 2;
    map->SyncSplines();
    EXPECT_EQ(grid.CellAt(9, 9).links.Count(), 0);
    EXPECT_EQ(grid.CellAt(29, 29).links.Count(), 1);
    EXPECT_EQ(map->splineStamp, 2);
}

TEST_F(LevelMapTest, SplinesByNameAndNumberedSeries)
{
    AddSpline("way_0", {{0, 0}, {10, 10}});
    AddSpline("way_1", {{0, 0}, {10, 10}});
    AddSpline("gap_1", {{0, 0}, {10, 10}});
    AddSpline("way_3", {{0, 0}, {10, 10}});
    AddSpline("way", {{0, 0}, {10, 10}});
    Handle<Game::LevelMap> map = MakeMap();
    // The lookup is by exact name, so "way" finds the fifth spline and not a numbered one.
    EXPECT_EQ(map->FindSpline(PoolString("way_1"))->Source(), record_.Splines.At(1));
    EXPECT_EQ(map->FindSpline(PoolString("way"))->Source(), record_.Splines.At(4));
    // No name starts a match by prefix: "wa" yields an empty handle with slot 0.
    EXPECT_EQ(map->FindSpline(PoolString("wa")).Slot(), 0);

    const struct
    {
        const char* prefix;
        int32_t count;
    } cases[] = {{"way", 2}, {"gap", 0}, {"", 0}, {"none", 0}};
    for (const auto& c : cases)
    {
        PoolArray<Handle<>> list;
        map->CollectNumberedSplines(PoolString(c.prefix), list);
        EXPECT_EQ(list.Count(), c.count) << c.prefix;
    }
    PoolArray<Handle<>> list;
    map->CollectNumberedSplines(PoolString("way"), list);
    // The list is in number order, so entry 1 is way_1.
    EXPECT_EQ(list.At(1).Slot(), map->FindSpline(PoolString("way_1")).Slot());
}

TEST_F(LevelMapTest, SwitchedOffSplinesStayOffAcrossARebuild)
{
    AddSpline("ferry", {{100, 100}, {700, 100}});
    Handle<Game::LevelMap> map = MakeMap();
    Handle<Game::Spline> ferry = map->FindSpline(PoolString("ferry"));
    // The switch is applied by name to the live spline object.
    map->SetSplineEnabled(PoolString("ferry"), 0);
    EXPECT_EQ(ferry->enabled, 0);
    // An unknown name is ignored and raises nothing.
    map->SetSplineEnabled(PoolString("nothing"), 0);

    // A new list makes new splines; the switched-off one is switched off again.
    record_.revision = 5;
    // Both revisions are bumped so that the rebuild makes new spline objects, as the different
    // slot below shows.
    record_.Splines.revision = 5;
    map->SyncSplines();
    Handle<Game::Spline> rebuilt = map->FindSpline(PoolString("ferry"));
    EXPECT_NE(rebuilt.Slot(), ferry.Slot());
    // The off state is kept by name and put back on the rebuilt spline.
    EXPECT_EQ(rebuilt->enabled, 0);

    // Turning the spline back on is also remembered across the next rebuild.
    map->SetSplineEnabled(PoolString("ferry"), 1);
    record_.revision = 6;
    record_.Splines.revision = 6;
    map->SyncSplines();
    EXPECT_EQ(map->FindSpline(PoolString("ferry"))->enabled, 1);
}

TEST_F(LevelMapTest, ObstaclesMarkTheirFootprintVariant)
{
    Handle<Game::LevelMap> map = MakeMap();
    Game::ObjectEditor kind;
    kind.name = PoolString("Objects\\Gate");
    // Variant 0 stays empty; variant 1 gets five offsets, two of which land on the grid, one
    // clamped into column 0 and two off it.
    kind.usedCells.Append(PoolArray<Game::CellOffset>());
    kind.usedCells.Append(PoolArray<Game::CellOffset>());
    kind.usedCells.At(1).Append({0, 0});
    kind.usedCells.At(1).Append({15, 3});
    kind.usedCells.At(1).Append({-105, 0});
    kind.usedCells.At(1).Append({-200, 0});
    kind.usedCells.At(1).Append({2000, 0});

    PoolArray<Handle<>> objects;
    objects.Append(Object(100.9f, 50.7f, 1, &kind));
    objects.Append(Object(500.0f, 500.0f, 0, &kind));  // an empty variant
    objects.Append(Object(600.0f, 600.0f, 2, &kind));  // no such variant: blocks nothing
    objects.Append(Object(700.0f, 700.0f, 1, nullptr)); // no kind record

    CellFlags& flags = map->cellFlags;
    // Bits 2 and 1 are set beforehand to show that MarkObstacles clears only bit 0 before
    // stamping.
    flags.At(0) = 1 | 4;
    flags.At(5 * 102 + 9) = 2;
    map->MarkObstacles(flags, objects);
    std::vector<int> blocked;
    for (int i = 0; i < flags.Count(); ++i)
        if (flags.At(i) & 1)
            blocked.push_back(i);
    // (100, 50) -> (9, 4); (115, 53) -> (11, 5); (-5, 50) is cut toward zero into column 0;
    // (-100, 50) and (2100, 50) lie off the grid. Bit 0 alone was cleared first.
    EXPECT_EQ(blocked, (std::vector<int>{4 * 102 + 0, 4 * 102 + 9, 5 * 102 + 11}));
    EXPECT_EQ(flags.At(0), 4);
    EXPECT_EQ(flags.At(5 * 102 + 9), 2);

    // Another size: nothing happens.
    CellFlags other;
    other.Append(0);
    map->MarkObstacles(other, objects);
    EXPECT_EQ(other.At(0), 0);

    // A negative variant is an error naming the kind.
    objects.Append(Object(10.0f, 10.0f, -1, &kind));
    // The throw comes from the negative variant; the earlier objects in the list are handled as
    // before.
    EXPECT_THROW(map->MarkObstacles(flags, objects), int);
}

TEST_F(LevelMapTest, FloodMarksWhatItReaches)
{
    AddSpline("bridge", {{400, 200}, {600, 220}});
    Handle<Game::LevelMap> map = MakeMap();
    CellFlags& flags = map->cellFlags;
    // Wall off the start cell's right-hand neighbours with objects' bit.
    flags.At(10 * 102 + 21) = 1;
    // (205, 105) lies in cell (20, 10). The ordinary flood sets bit value 2 and stops at cells
    // that carry bit 1.
    map->MarkReachable({205, 105}, false);
    EXPECT_EQ(flags.At(10 * 102 + 20) & 2, 2);
    EXPECT_EQ(flags.At(10 * 102 + 21), 1);
    // The flood reaches the far corner on the left, so it spreads across the whole open side.
    EXPECT_EQ(flags.At(0) & 2, 2);
    // The spline carries the flood over the wall.
    EXPECT_EQ(flags.At(70 * 102 + 100) & 2, 2);
    // An ordinary flood never sets the druid bit.
    EXPECT_EQ(flags.At(70 * 102 + 100) & 4, 0);

    // A start inside an obstacle is flagged all the same; a druid flood sets bit 2.
    map->Grid()->CellAt(59, 21).links.Clear();
    map->Grid()->CellAt(39, 19).links.Clear();
    flags.At(30 * 102 + 80) |= 1;
    map->MarkReachable({80 * 10 + 5, 30 * 10 + 5}, true);
    // Earlier bits stay: cell (80, 30) keeps 1 and 2 and gains 4.
    EXPECT_EQ(flags.At(30 * 102 + 80), 1 | 2 | 4);
    // Index 0 lies left of the wall and keeps no druid bit, so the wall held.
    EXPECT_EQ(flags.At(0) & 4, 0);
    EXPECT_EQ(flags.At(75 * 102 + 101) & 4, 4);

    // Inside a running path search the flood is refused and marks nothing.
    flags.At(0) = 0;
    // While this global is set, MarkReachable returns at once and leaves the global as it found
    // it.
    gPassSearchRunning = true;
    map->MarkReachable({205, 105}, false);
    EXPECT_TRUE(gPassSearchRunning);
    gPassSearchRunning = false;
    EXPECT_EQ(flags.At(0), 0);
}

TEST_F(LevelMapTest, RouteLengthAddsSplinesAndStraightSegments)
{
    AddSpline("s", {{0, 0}, {300, 0}});
    Handle<Game::LevelMap> map = MakeMap();
    Handle<Game::Spline> s = map->FindSpline(PoolString("s"));
    // Set to show that the value is not used when no level screen exists.
    s->length = 250.0f;
    Route route;
    EXPECT_FLOAT_EQ(RouteLength(route), 0.0f);
    // Route entries hold x, y, a third field, and a link code, where -1 means a plain point.
    route.Append({0, 0, 1, -1});
    route.Append({30, 40, 1, -1});
    // The segment from (0, 0) to (30, 40) is a 3-4-5 triangle scaled by 10, so its length is 50.
    EXPECT_FLOAT_EQ(RouteLength(route), 50.0f);
    // Without a level screen the spline points count as straight ones.
    route.Append({30, 140, 1, 10000});
    // The segment from (30, 40) to (30, 140) adds 100, giving 150; the spline's 250 is ignored.
    EXPECT_FLOAT_EQ(RouteLength(route), 150.0f);
}
} // namespace

#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/types/EditorRegistry.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "testkit/GameFixture.h"

namespace
{
// A level screen with its walk map over the walled grid: the main building left of the wall, a druid
// hut right of it.
class LevelMapRefreshTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Buildings name their effects' records in the registry.
        Game::EditorRegistry::Create();
        RegisterTerrainTypes();
        std::vector<uint8_t> cells(102 * 76, 1);
        for (int y = 0; y < 76; ++y)
            cells[size_t(y * 102 + 50)] = 0;
        folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, cells));
        fileForgetListings();
        testkit::PutLevelAnimations();
        level = CreateLevel(1);
        game->levelScreen = level;
        // The map loads the same file through a differently written name.
        map = CreateObject<Game::LevelMap>(PoolString("data\\level.map"), &record);
        level->levelMap = map;

        mainKind.workerPoints.Append({5, 5, 4, false});
        mainPlacement.x = 100;
        mainPlacement.y = 100;
        Handle<Game::MainBuilding> main = CreateMainBuilding(&mainKind, &mainPlacement);
        main->editorRecord = &mainKind;
        main->placementRecord = &mainPlacement;
        level->mainBuilding = main;

        // The hut's flood starts from the sum of this point, the hut's own placement and its build
        // place's placement.
        hutKind.workerPoints.Append({10, 0, 4, false});
        hutPlacement.x = 600;
        hutPlacement.y = 300;
        placePlacement.x = 20;
        placePlacement.y = 20;
        Handle<Game::DruidHut> hut = CreateDruidHut();
        hut->editorRecord = &hutKind;
        hut->placementRecord = &hutPlacement;
        Handle<Game::GameObject> place = CreateObject<Game::GameObject>();
        place->placementRecord = &placePlacement;
        hut->place = place;
        level->druidHuts.Append(hut);
    }
    void TearDown() override
    {
        // The shared grid is released before the pass-map table is cleared further down.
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

    Handle<Game::GameObject> Tracked(float x, float y, bool druid)
    {
        Handle<Game::GameObject> o = CreateObject<Game::GameObject>();
        o->x = x;
        o->y = y;
        o->druidJob = druid;
        // The flag is flipped from its default so the test can tell whether Refresh wrote it.
        o->reachable = !o->reachable;
        o->editorRecord = &trackedKind;
        map->trackedObjects.Append(o);
        return o;
    }

    MetadataNative::LevelMap record;
    Game::ObjectEditor mainKind, hutKind, trackedKind;
    Game::GameObjectEditor mainPlacement, hutPlacement, placePlacement;
    Handle<Game::Level> level;
    Handle<Game::LevelMap> map;
};

TEST_F(LevelMapRefreshTest, FullRefreshFloodsFromTheMainBuildingAndTheHuts)
{
    trackedKind.workerPoints.Append({-300, 0, 4, false});
    trackedKind.workerPoints.Append({0, 0, 4, false});
    Handle<Game::GameObject> leftWorker = Tracked(200.7f, 200.0f, false);
    Handle<Game::GameObject> leftDruid = Tracked(200.0f, 200.0f, true);
    Handle<Game::GameObject> rightDruid = Tracked(700.0f, 400.0f, true);
    Handle<Game::GameObject> rightWorker = Tracked(700.0f, 400.0f, false);
    // Bits 2 and 4 are preset at index 0; after a full refresh it reads 2, so both flood bits are
    // cleared before flooding.
    map->cellFlags.At(0) = 6;

    map->Refresh(true, false);
    const CellFlags& flags = map->cellFlags;
    // Left of the wall: reached from the main building at (105, 105); right: from the hut's point
    // at (630, 320), its own position and its build place's added.
    EXPECT_EQ(flags.At(10 * 102 + 10), 2);
    EXPECT_EQ(flags.At(0), 2);
    EXPECT_EQ(flags.At(31 * 102 + 62), 4);
    // The wall cell in column 50 gets neither flood bit.
    EXPECT_EQ(flags.At(31 * 102 + 50), 0);
    EXPECT_TRUE(leftWorker->reachable);
    // Druid objects need the druid bit, which is set only right of the wall.
    EXPECT_FALSE(leftDruid->reachable);
    // The first work point lies left of the wall; the second, right, reaches the druid.
    EXPECT_TRUE(rightDruid->reachable);
    // Any work point that lands in the matching flood counts: the worker at (700, 400) is reached
    // through (400, 400), which lies left of the wall.
    EXPECT_TRUE(rightWorker->reachable);

    // Without a main building nothing floods and no tracked object changes.
    level->mainBuilding = Handle<>();
    map->cellFlags.At(31 * 102 + 62) = 2;
    leftDruid->reachable = true;
    map->Refresh(true, false);
    EXPECT_EQ(flags.At(31 * 102 + 62), 2);
    // Both the preset flag and the tracked flag survive, so the refresh left everything as it was.
    EXPECT_TRUE(leftDruid->reachable);
}

TEST_F(LevelMapRefreshTest, AHutWithoutWorkPointsIsAnError)
{
    hutKind.workerPoints.Clear();
    // A full refresh needs a work point on each hut and raises int without one.
    EXPECT_THROW(map->Refresh(true, false), int);
    // A refresh that is not full does not flood.
    EXPECT_NO_THROW(map->Refresh(false, false));
}

TEST_F(LevelMapRefreshTest, RemoveTaskTakesTheTasksItHoldsToo)
{
    Handle<Game::Task> a = CreateObject<Game::Task>(Handle<>());
    Handle<Game::Task> b = CreateObject<Game::Task>(Handle<>());
    Handle<Game::Task> c = CreateObject<Game::Task>(Handle<>());
    Handle<Game::Task> d = CreateObject<Game::Task>(Handle<>());
    a->subTasks.Append(b);
    b->subTasks.Append(d);
    for (const Handle<Game::Task>& t : {a, b, c, d})
        map->tasks.Append(t);
    // Removal follows subTasks recursively: a holds b and b holds d, so all three go and c stays.
    map->RemoveTask(a);
    ASSERT_EQ(map->tasks.Count(), 1);
    EXPECT_EQ(map->tasks.At(0).Slot(), c.Slot());
    // Removing a task that is no longer in the list changes nothing.
    map->RemoveTask(a);
    EXPECT_EQ(map->tasks.Count(), 1);
    a->subTasks.Clear();
    b->subTasks.Clear();
}
} // namespace

#include "game/units/ActiveObject.h"

namespace
{
// Writes each entry as (x,y,code) so that a whole route can be compared as one string.
std::string RouteText(const Route& route)
{
    std::string out;
    for (int32_t i = 0; i < route.Count(); ++i)
        out += "(" + std::to_string(route.At(i).x) + "," + std::to_string(route.At(i).y) + "," +
               std::to_string(route.At(i).code) + ")";
    return out;
}

TEST_F(LevelMapRefreshTest, UnitRoutesFromTheAnchorOrTheShorterSplineEnd)
{
    auto* spline = new MetadataNative::Spline();
    spline->parent = &record.Splines;
    spline->Name = PoolString("bridge");
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{400, 200}});
    spline->Points.Append(new MetadataNative::MetaSimpleListItem<IntPoint>{{600, 220}});
    record.Splines.Append(spline);
    // The record's revision was 1 when the map was made; raising it to 2 makes SyncSplines build
    // the new spline.
    record.revision = 2;
    map->SyncSplines();
    Handle<Game::Spline> bridge = map->FindSpline(PoolString("bridge"));
    bridge->length = 200.0f;

    Handle<Game::ActiveObject> unit = CreateObject<Game::ActiveObject>();
    unit->x = 95.0f;
    unit->y = 95.0f;
    Route straight;
    ASSERT_TRUE(map->FindPath(unit, {300, 120}, straight, false));
    // With no spline under the unit, the route is a single plain entry at the target.
    EXPECT_EQ(RouteText(straight), "(300,120,-1)");

    // On the spline forward: the far end is nearer to a target beyond it.
    unit->currentSpline = bridge;
    // Code 0 means the unit is travelling forward along the spline, 10 units in.
    unit->splineCode = 0;
    unit->splineTerrain = 1;
    unit->splineDistance = 10.0f;
    Route ahead;
    ASSERT_TRUE(map->FindPath(unit, {700, 220}, ahead, false));
    // The end is put in front after smoothing: the search's first cell stays.
    EXPECT_EQ(RouteText(ahead), "(600,220,0)(607,217,-1)(700,220,-1)");
    // Back over the way it came for a target behind it, unless that way is longer.
    Route behind;
    ASSERT_TRUE(map->FindPath(unit, {300, 200}, behind, false));
    EXPECT_EQ(RouteText(behind), "(400,200,10000)(386,197,-1)(300,200,-1)");
    // With 1000 units already travelled, going back is the longer way, so the route heads to the
    // far end (code 0) and then takes the spline's end link (code 10000).
    unit->splineDistance = 1000.0f;
    Route onward;
    ASSERT_TRUE(map->FindPath(unit, {300, 200}, onward, false));
    EXPECT_EQ(onward.At(0).code, 0);
    EXPECT_EQ(onward.At(1).code, 10000);
    // The unit's spline handle is cleared before the fixture tears down.
    unit->currentSpline = Handle<>();
}

TEST_F(LevelMapRefreshTest, TheFallbackFillsTheRouteAndAnswersFalse)
{
    map->Refresh(true, false);
    Handle<Game::ActiveObject> unit = CreateObject<Game::ActiveObject>();
    unit->x = 205.0f;
    unit->y = 205.0f;
    // The unit's cell (20, 20) walled in by objects on every side.
    for (int y = 19; y <= 21; ++y)
        for (int x = 19; x <= 21; ++x)
            if (x != 20 || y != 20)
                map->cellFlags.At(y * 102 + x) |= 1;
    Route none;
    // With no way out and no fallback, FindPath answers false and leaves the route empty.
    EXPECT_FALSE(map->FindPath(unit, {300, 300}, none, false));
    EXPECT_EQ(none.Count(), 0);
    Route fallback;
    // With the fallback, the answer is still false, but the route is filled and ends at the
    // target.
    EXPECT_FALSE(map->FindPath(unit, {300, 300}, fallback, true));
    ASSERT_GT(fallback.Count(), 0);
    EXPECT_EQ(fallback.At(fallback.Count() - 1).x, 300);
    EXPECT_EQ(fallback.At(fallback.Count() - 1).y, 300);
}
} // namespace
