/*
 * Tests the hyena, a placed object that gathers the waypoints sharing its tag into ordered routes,
 * closes the wall's gap with its home waypoint and, once fed, sends a separate animal object out
 * along route 0, waits, and walks it home again. SetUp builds the wall, the main building and the
 * kinds for waypoints and hyenas. Waypoint and AddHyena place objects from those kinds, and
 * AddHyena links the routes and steps one frame. Tests feed the hyena either through a real worker
 * job queued by StartAction or directly through Feed. They cover blocking, waiting, the return
 * check, the quake's route switch, holds caused by construction, and the editor drawing.
 */
#include "game/units/Hyiena.h"

#include "game/app/Game.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/ValueObject.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/presentation/Animation.h"
#include "game/units/Druid.h"
#include "game/units/HyienaActiveObject.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/Worker.h"
#include "testkit/LevelFixture.h"
#include "testkit/UnitLevelFixture.h"
#include "testkit/PanelCounters.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// A wall of impassable ground at column 50 with a gap in rows 30 to 33. The hyena's home waypoint
// stands just west of the gap and its footprint closes it; the main building lies west, the far end
// of the route east.
class HyienaTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Only five directions are loaded per set and part; the kinds test expects the other
        // headings to reuse them mirrored.
        for (const char* set : {"Hyiena", "Brown"})
            for (const char* part : {"walk", "stand", "action"})
                for (const char* d : {"n", "nw", "w", "sw", "s"})
                    PutFramedAnimation(std::string("data\\images\\") + set + "\\" + part + "\\" + d,
                                       {3, 40.0f, 30.0f, 0.0f, 0.0f});
        PutVillagerAnimations();
        for (const char* name : {"hyena_call", "hyena_feeding", "hyena_move"})
            PutSound(name);
        // Terrain is set before LoadLevel, so the level loads with the wall in place.
        SetTerrain(50, 0, 50, 29, 0);
        SetTerrain(50, 34, 50, kRows - 1, 0);
        LoadLevel(5);
        testkit::AttachCounterPanel(level);

        ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
        mainKind->workerPoints.Append({10, 10, 4, false});
        // The main building stands at x 100, west of the wall, so a worker from it has to pass the
        // gap to reach anything east.
        main = &Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100, 300, 60, 60});
        waypointKind = Kind(168);
        for (int32_t row = 0; row < 4; ++row)
            waypointKind->usedCells.At(0).Append({25, -5 + 10 * row});
        // The enter point at 12, 12 is the +12 that StandAt adds to a waypoint's corner.
        waypointKind->enterPoints.Append({12, 12, -1, false});
        hyenaKind = Kind(167);
        hyenaKind->workerPoints.Append({0, 15, 2, false});
        hyenaKind->enterPoints.Append({-10, 15, 2, false});
        // Refreshed after the main building is placed, so the map's cell flags include it.
        Refresh();
    }
    void TearDown() override
    {
        workers.clear();
        UnitLevelTest::TearDown();
    }

    void Refresh() { Map().Refresh(true, false); }
    LevelMap& Map() { return *dynamic_cast<LevelMap*>(level->levelMap.Get()); }

    HyienaWayPoint& Waypoint(float x, float y, int32_t order, const char* tag = "a")
    {
        Handle<HyienaWayPoint> point = CreateHyienaWayPoint();
        // Order and tag live in the placement record. Only waypoints whose tag matches the hyena's
        // own tag join its routes.
        point->placementRecord = objects.Placement(waypointKind);
        point->placementRecord->order = order;
        point->placementRecord->tag = PoolString(tag);
        return Place(point, waypointKind, {x, y, 25, 25});
    }

    // The route of the tests: W1 at the gap (order 1), W2 and W3 north of it on the west side.
    void StandardRoute()
    {
        // Placed out of order (3, 1, 2) so that the routes must sort them.
        Waypoint(480, 100, 3);
        Waypoint(480, 310, 1);
        Waypoint(480, 200, 2);
    }

    Hyiena& AddHyena(int32_t variant = 0, const char* tag = "a", float refresh = 1.0f, int32_t orientation = 4)
    {
        hyenaKind->variant = variant;
        GameObjectEditor* placement = objects.Placement(hyenaKind);
        placement->tag = PoolString(tag);
        placement->refreshTime = refresh;
        placement->orientationReal = orientation;
        placement->x = 400;
        placement->y = 300;
        // The placement asks for (400, 300), but the hyena is re-centred on its home waypoint by
        // the time the tests look at it.
        Handle<Hyiena> made = CreateHyiena(hyenaKind, placement);
        Hyiena& hyena = Place(made, hyenaKind, {made->x, made->y, made->width, made->height});
        // The waypoints are linked before the first frame, so the routes and the home block exist
        // when AddHyena returns.
        hyena.LinkWaypoints();
        // The animal takes its place from the hyena's first update.
        Step();
        return hyena;
    }

    Worker& AddWorker(FloatPoint at, bool listed = true)
    {
        Handle<Worker> worker = CreateWorker();
        if (listed)
            main->workers.Append(worker);
        workers.push_back(worker);
        return AddUnit(worker, at);
    }

    static HyienaWayPoint& At(const Hyiena& hyena, int32_t route, int32_t i)
    {
        return *dynamic_cast<HyienaWayPoint*>(hyena.routes.At(route).At(i).Get());
    }
    static std::vector<int32_t> Orders(const Hyiena& hyena, int32_t route)
    {
        std::vector<int32_t> orders;
        for (int32_t i = 0; i < hyena.routes.At(route).Count(); ++i)
            orders.push_back(At(hyena, route, i).Order());
        return orders;
    }
    // Where the animal stands when it has walked to the waypoint.
    static FloatPoint StandAt(const HyienaWayPoint& point) { return {point.x + 12 - 20, point.y + 12 - 15}; }
    // The hyena and its animal trade places a frame apart: a stop lands within one frame's walk.
    static bool Near(const HyienaActiveObject& a, FloatPoint p)
    {
        return std::abs(a.x - p.x) < 2.0f && std::abs(a.y - p.y) < 2.0f;
    }

    // Steps until the condition holds; false after the limit.
    bool StepUntil(const std::function<bool()>& done, int32_t limit = 3000)
    {
        for (int32_t i = 0; i < limit; ++i)
        {
            // The check comes before each step, so a condition that already holds returns without
            // stepping; after the limit, the last check decides.
            if (done())
                return true;
            Step();
        }
        return done();
    }

    // Fed by a direct call of the job's end, so the tests of the walk need no worker.
    void Feed(Hyiena& hyena) { hyena.OnFed(Handle<>()); }

    MainBuilding* main = nullptr;
    ObjectEditor* waypointKind = nullptr;
    ObjectEditor* hyenaKind = nullptr;
    std::vector<Handle<Worker>> workers;
};

TEST_F(HyienaTest, WaypointsSortIntoTheTwoRoutesAndTheHomeBlocks)
{
    Waypoint(900, 600, 11);
    StandardRoute();
    Waypoint(800, 600, 10);
    // Tags "other" and "ab" both differ from "a", so neither waypoint joins a route, even though
    // they share an order with W2.
    Waypoint(300, 100, 2, "other");
    Waypoint(300, 120, 2, "ab");
    Hyiena& hyena = AddHyena();
    ASSERT_EQ(hyena.routes.Count(), 2);
    EXPECT_EQ(Orders(hyena, 0), (std::vector<int32_t>{1, 2, 3}));
    // The same tag with orders 10 and 11 forms the second route, sorted although 11 was placed
    // first.
    EXPECT_EQ(Orders(hyena, 1), (std::vector<int32_t>{10, 11}));
    // Centred on its home; only the home blocks, with the removable-obstacle flag.
    EXPECT_EQ(hyena.x, 480.0f + 12.5f - 20.0f);
    EXPECT_EQ(hyena.y, 310.0f + 12.5f - 15.0f);
    EXPECT_TRUE(At(hyena, 0, 0).IsBlocked());
    EXPECT_FALSE(At(hyena, 0, 1).IsBlocked());
    EXPECT_FALSE(At(hyena, 1, 0).IsBlocked());
    EXPECT_EQ(hyena.footprintState, 0);
    EXPECT_TRUE(hyena.blocking);
    // The gap is closed: the far side cannot be reached from the main building.
    EXPECT_FALSE(hyena.heldByConstruction);
    const PassGrid& grid = *Map().Grid();
    const IntPoint east = grid.PointToCell({700, 320});
    // Bit 2 is clear for the east cell at (700, 320), so that cell is not reachable from the main
    // building.
    EXPECT_EQ(Map().cellFlags.At(east.y * grid.columns + east.x) & 2, 0);
}

TEST_F(HyienaTest, ARouteWithoutAnOrderOneWaypointBlocksNothing)
{
    Waypoint(480, 200, 2);
    Waypoint(480, 100, 3);
    Hyiena& hyena = AddHyena();
    // Without an order 1 waypoint nothing is blocked, and feeding does not change that.
    EXPECT_FALSE(At(hyena, 0, 0).IsBlocked());
    Feed(hyena);
    EXPECT_FALSE(At(hyena, 0, 0).IsBlocked());
    EXPECT_FALSE(At(hyena, 0, 1).IsBlocked());
}

TEST_F(HyienaTest, KindsAndDirectionsTakeTheirRowsAndImages)
{
    StandardRoute();
    struct Case
    {
        int32_t variant;
        int32_t orientation;
        const char* row;
        const char* infoKey;
        const char* stand;
        uint8_t mirrored;
    };
    // Variant 0 faces south-west with orientation 5 and uses the same image mirrored for 3;
    // variant 1 uses the west image mirrored for 2 and the north image unmirrored for 0.
    for (const Case& c : {Case{0, 5, "hyiena", "hyiena info", "data\\images\\hyiena\\stand\\sw", 0},
                          Case{0, 3, "hyiena", "hyiena info", "data\\images\\hyiena\\stand\\sw", 1},
                          Case{1, 2, "brown_huiena", "brown info", "data\\images\\brown\\stand\\w", 1},
                          Case{1, 0, "brown_huiena", "brown info", "data\\images\\brown\\stand\\n", 0}})
    {
        Hyiena& hyena = AddHyena(c.variant, "a", 1.0f, c.orientation);
        EXPECT_EQ(hyena.Info, &BalanceRow(c.row)) << c.row;
        EXPECT_EQ(std::string(hyena.InfoKey.CStr()), c.infoKey);
        Step();
        HyienaActiveObject& animal = *hyena.Animal();
        EXPECT_EQ(animal.loadedDirection, c.orientation);
        ASSERT_NE(animal.standAnim.Get(), nullptr);
        std::string name = animal.standAnim->resource->basePath.CStr();
        for (char& ch : name)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // substr(12) drops the "data\\images\\" prefix, and both names are compared in lower case
        // because the registered sets are capitalised.
        EXPECT_NE(name.find(std::string(c.stand).substr(12)), std::string::npos) << name;
        EXPECT_EQ(animal.standAnim->mirrorX, c.mirrored) << c.orientation;
        EXPECT_EQ(animal.speed, 100.0f);
        EXPECT_NE(animal.FindAnimation(PoolString("move")), nullptr);
        // Each case removes its hyena, so the next AddHyena's route linking and home block start
        // fresh.
        level->RemoveObject(Handle<>::FromIndex(hyena.ownHandle));
    }
}

TEST_F(HyienaTest, AnUnknownKindLoadsNothingAndAFedHyenaWithoutRouteStaysHome)
{
    Hyiena& odd = AddHyena(4);
    EXPECT_EQ(odd.Info, nullptr);
    EXPECT_EQ(odd.InfoKey.Length(), 0);
    EXPECT_EQ(odd.Animal()->standAnim.Get(), nullptr);
    EXPECT_EQ(odd.Animal()->walkAnim.Get(), nullptr);
    // With no balance row behind it, StartAction leaves the work timer at -1.
    odd.StartAction();
    EXPECT_EQ(odd.WorkTimer, -1.0f);

    // No waypoint carries its tag: route 0 is empty.
    Hyiena& lonely = AddHyena(0, "nobody");
    const FloatPoint before{lonely.x, lonely.y};
    lonely.WorkTimer = 0.5f;
    // Fed twice with an empty route, the hyena never leaves: the work timer is reset and it stays
    // put for 30 frames.
    Feed(lonely);
    Feed(lonely);
    EXPECT_FALSE(lonely.away);
    EXPECT_EQ(lonely.WorkTimer, -1.0f);
    Step(30);
    EXPECT_EQ(lonely.x, before.x);
    EXPECT_EQ(lonely.y, before.y);
    EXPECT_TRUE(lonely.NormalSelectable);
}

TEST_F(HyienaTest, FeedingPaysQueuesAWorkerAndSendsTheHyenaOutAndBack)
{
    StandardRoute();
    ObjectInfo& row = BalanceRow("hyiena");
    // The balance row's cost of 1 person and 0.5 s becomes the job's units needed and the action
    // step's duration.
    row.peopleCost = 1;
    row.timeCost = 0.5f;
    // A refresh time of 0 gives the 10 s wait checked below.
    Hyiena& hyena = AddHyena(0, "a", 0.0f);
    Worker& keeper = AddWorker({110, 310});
    // StartAction puts the work timer at 0, takes the animal off its stand and queues exactly one
    // job aimed at the hyena.
    hyena.StartAction();
    EXPECT_EQ(hyena.WorkTimer, 0.0f);
    EXPECT_FALSE(hyena.Animal()->standing);
    auto& queue = *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
    ASSERT_EQ(queue.jobs.Count(), 1);
    auto& job = *dynamic_cast<GlobalTask*>(queue.jobs.At(0).Get());
    EXPECT_EQ(job.target.Slot(), hyena.ownHandle);
    EXPECT_EQ(job.unitsNeeded, 1);
    ASSERT_EQ(job.approachTasks.Count(), 1);
    EXPECT_EQ(std::string(dynamic_cast<Task*>(job.approachTasks.At(0).Get())->name.CStr()), "carry");
    auto& work = *dynamic_cast<Task*>(dynamic_cast<Task*>(job.workTasks.At(0).Get())->subTasks.At(0).Get());
    EXPECT_EQ(std::string(work.name.CStr()), "action");
    EXPECT_EQ(work.duration, 0.5f);
    EXPECT_EQ(work.target.Slot(), hyena.ownHandle);

    // The keeper walks up; its arrival stands the animal and the work drives the timer.
    ASSERT_TRUE(StepUntil([&] { return hyena.WorkTimer > 0.0f; }));
    EXPECT_TRUE(hyena.Animal()->standing);
    EXPECT_LT(hyena.WorkTimer, 1.0f);
    // Once the work ends the hyena goes away: the timer returns to -1 and no waypoint stays
    // blocked.
    ASSERT_TRUE(StepUntil([&] { return hyena.away; }));
    EXPECT_EQ(hyena.WorkTimer, -1.0f);
    EXPECT_EQ(hyena.footprintState, 1);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(At(hyena, 0, i).IsBlocked());
    // "refreshtime" 0 waits 10 s, counted only once the animal stands at the far end.
    EXPECT_EQ(hyena.waitTimer, 10.0f);
    (void)keeper;
    HyienaActiveObject& animal = *hyena.Animal();
    // While walking out, the wait stays at 10 s and the hyena cannot be clicked.
    Step(5);
    EXPECT_FALSE(hyena.NormalSelectable);
    EXPECT_EQ(hyena.waitTimer, 10.0f);
    ASSERT_TRUE(StepUntil([&] { return Near(animal, StandAt(At(hyena, 0, 1))); }));
    EXPECT_EQ(hyena.waitTimer, 10.0f);
    ASSERT_TRUE(StepUntil([&] { return animal.tasks.Count() == 0; }));
    EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 2))));
    Step(100);
    // Only after the animal stops at W3 does the wait count down: 100 frames take 10 - 100 × 0.017
    // = 8.3 s.
    EXPECT_NEAR(hyena.waitTimer, 10.0f - 100 * kStep, 0.02f);

    // Home again along W2 and W1, blocking its home as soon as it sets off.
    ASSERT_TRUE(StepUntil([&] { return hyena.returning; }, 700));
    // Home is blocked again within 10 frames of the return starting, long before the animal
    // reaches it.
    ASSERT_TRUE(StepUntil([&] { return At(hyena, 0, 0).IsBlocked(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return Near(animal, StandAt(At(hyena, 0, 1))); }));
    ASSERT_TRUE(StepUntil([&] { return !hyena.returning; }));
    EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 0))));
    EXPECT_TRUE(hyena.NormalSelectable);
    EXPECT_TRUE(At(hyena, 0, 0).IsBlocked());
    EXPECT_FALSE(At(hyena, 0, 1).IsBlocked());
    EXPECT_EQ(hyena.footprintState, 1);

    const std::vector<std::string> names = SoundNames();
    std::vector<std::string> hyenaSounds;
    for (const std::string& n : names)
        if (n.rfind("hyena_", 0) == 0)
            hyenaSounds.push_back(n);
    // Only sounds starting with "hyena_" count: the call, the feeding and one move each way.
    EXPECT_EQ(hyenaSounds, (std::vector<std::string>{"hyena_call", "hyena_feeding", "hyena_move", "hyena_move"}));
}

TEST_F(HyienaTest, TheReturnCheckKeepsTheHyenaOutUntilNobodyIsCutOff)
{
    StandardRoute();
    ObjectEditor* hutKind = Kind(38);
    hutKind->workerPoints.Append({10, 10, 4, false});
    ObjectEditor* jobKind = Kind(8);
    jobKind->workerPoints.Append({5, 5, 4, false});
    struct Case
    {
        const char* what;
        std::function<void()> cut;
        std::function<void()> mend;
    };
    Handle<> temporary;
    // In every case something east of the wall, or busy without a hut, would be cut off if the
    // home closed the gap again.
    const std::vector<Case> cases = {
        {"the shop is open",
         [&]
         {
             testkit::PutShopAnimations();
             Handle<ShopDialog> shop = CreateShopDialog();
             shop->isOpen = true;
             dynamic_cast<GUI*>(level->panel.Get())->shopDialog = shop;
         },
         [&] { dynamic_cast<GUI*>(level->panel.Get())->shopDialog = Handle<>(); }},
        {"an ordered job east of the wall",
         [&]
         {
             Handle<MapObject> target = CreateObject<MapObject>();
             // A work timer of 0 on the east object marks it as an ordered job.
             Place(target, jobKind, {800, 400, 20, 20}).WorkTimer = 0.0f;
             temporary = target;
         },
         [&] { level->RemoveObject(temporary); }},
        {"a busy worker east of the wall",
         [&]
         {
             // Left off the main building's list and set busy while inside, so it counts only as a
             // busy worker east of the wall.
             Worker& w = AddWorker({800, 320}, false);
             w.busy = true;
             w.outside = false;
             temporary = workers.back();
         },
         [&] { level->RemoveObject(temporary); }},
        {"a druid outside east of the wall",
         [&]
         {
             Handle<DruidHut> hut = CreateDruidHut();
             Place(hut, hutKind, {200, 500, 40, 40});
             Handle<Druid> druid = CreateDruid(hut);
             druid->outside = true;
             AddUnit(druid, {800, 320});
             temporary = druid;
         },
         [&] { level->RemoveObject(temporary); }},
        {"a druid without a hut",
         [&]
         {
             Handle<Druid> druid = CreateDruid(Handle<>());
             druid->busy = true;
             // This druid stands west of the wall at x 300; having no hut is what holds the hyena.
             AddUnit(druid, {300, 320});
             temporary = druid;
         },
         [&] { level->RemoveObject(temporary); }},
    };
    for (const Case& c : cases)
    {
        // A refresh time of 0.5 makes the wait at the far end short enough for the return to start
        // within 100 frames.
        Hyiena& hyena = AddHyena(0, "a", 0.5f);
        HyienaActiveObject& animal = *hyena.Animal();
        Feed(hyena);
        ASSERT_TRUE(StepUntil([&] { return animal.tasks.Count() == 0; })) << c.what;
        c.cut();
        // A snapshot of the cell flags taken before the return starts; the retries below must
        // leave them as they were.
        const PoolArray<uint8_t> flagsBefore = Map().cellFlags;
        ASSERT_TRUE(StepUntil([&] { return hyena.returning; }, 100)) << c.what;
        Step(2);
        EXPECT_TRUE(animal.holdStill) << c.what;
        EXPECT_FALSE(hyena.returnCleared) << c.what;
        EXPECT_FALSE(At(hyena, 0, 0).IsBlocked()) << c.what;
        const FloatPoint still{animal.x, animal.y};
        // Checked again about every second, the grid left as it was found.
        int32_t checks = 0;
        float retry = hyena.retryTimer;
        // 180 frames are about 3 s. A retry is counted when the retry timer jumps up by more than
        // 0.5, which gives 2 to 4 retries, while the animal stays where it stopped.
        for (int32_t i = 0; i < 180; ++i)
        {
            Step();
            if (hyena.retryTimer > retry + 0.5f)
                ++checks;
            retry = hyena.retryTimer;
        }
        EXPECT_GE(checks, 2) << c.what;
        EXPECT_LE(checks, 4) << c.what;
        EXPECT_EQ(animal.x, still.x) << c.what;
        EXPECT_EQ(animal.y, still.y) << c.what;
        for (int32_t i = 0; i < flagsBefore.Count(); ++i)
            ASSERT_EQ(Map().cellFlags.At(i), flagsBefore.At(i)) << c.what << " cell " << i;

        c.mend();
        // After the mend, the check passes within 200 frames: the animal is released and the home
        // is blocked again before the walk home.
        ASSERT_TRUE(StepUntil([&] { return hyena.returnCleared; }, 200)) << c.what;
        EXPECT_FALSE(animal.holdStill) << c.what;
        EXPECT_TRUE(At(hyena, 0, 0).IsBlocked()) << c.what;
        ASSERT_TRUE(StepUntil([&] { return !hyena.returning; })) << c.what;
        EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 0)))) << c.what;
        level->RemoveObject(Handle<>::FromIndex(hyena.ownHandle));
    }
}

TEST_F(HyienaTest, AnEarthquakeMovesTheHyenaToItsSecondRouteForGood)
{
    StandardRoute();
    Waypoint(300, 600, 10);
    Waypoint(200, 600, 11);
    Waypoint(100, 600, 12);
    struct Case
    {
        const char* what;
        int32_t feedFrames;
    };
    // From home; from away (mid-walk out); while returning.
    for (const Case& c : {Case{"home", -1}, Case{"away", 30}, Case{"returning", 0}})
    {
        Hyiena& hyena = AddHyena(0, "a", 0.3f);
        HyienaActiveObject& animal = *hyena.Animal();
        if (c.feedFrames >= 0)
        {
            Feed(hyena);
            if (c.feedFrames == 0)
                ASSERT_TRUE(StepUntil([&] { return hyena.returning && animal.currentTask.Slot() > 0; }));
            else
                Step(c.feedFrames);
        }
        // A quake of 0.05 s lasts only a few frames; the hyena only has to catch it once for the
        // switch to begin.
        level->quakeTimeLeft = 0.05f;
        level->quakeActive = true;
        Step();
        EXPECT_TRUE(hyena.routeSwitching) << c.what;
        ASSERT_TRUE(StepUntil([&] { return !hyena.routeSwitching; })) << c.what;
        // The first route is dropped and the second takes its place as route 0, in order 10, 11,
        // 12.
        ASSERT_EQ(hyena.routes.Count(), 1) << c.what;
        EXPECT_EQ(Orders(hyena, 0), (std::vector<int32_t>{10, 11, 12})) << c.what;
        if (std::string(c.what) == "away")
        {
            // Switched while away, the animal stands at the new route's last waypoint and still
            // waits out its time before coming home.
            EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 2)))) << c.what;
            EXPECT_TRUE(hyena.away);
            // It waits out its time there and comes home along the new route.
            ASSERT_TRUE(StepUntil([&] { return hyena.returning; })) << c.what;
        }
        ASSERT_TRUE(StepUntil([&] { return !hyena.returning && !hyena.away; })) << c.what;
        EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 0)))) << c.what;
        // None of the new route's waypoints lies at the gap, and none is blocked once the hyena is
        // home.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_FALSE(At(hyena, 0, i).IsBlocked()) << c.what;
        // No third route: a later quake does nothing.
        level->quakeTimeLeft = 0.05f;
        level->quakeActive = true;
        Step();
        EXPECT_FALSE(hyena.routeSwitching) << c.what;
        Step(5);
        // Five more frames let the second quake end before the hyena is removed.
        ASSERT_FALSE(level->quakeActive);
        level->RemoveObject(Handle<>::FromIndex(hyena.ownHandle));
        // The next case starts from a blocked home again.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* point = dynamic_cast<HyienaWayPoint*>(level->ObjectAt(i)))
                point->SetBlocked(false);
    }
}

TEST_F(HyienaTest, AConstructionOnTheRouteHoldsAFedHyenaUntilItsDemolition)
{
    StandardRoute();
    Hyiena& hyena = AddHyena(0, "a", 0.2f);
    HyienaActiveObject& animal = *hyena.Animal();
    // This rectangle covers W2 at (480, 200), the middle of the route out.
    const FloatRect overW2{490, 210, 40, 40};
    // At home: still clickable.
    level->BlockHyenaWaypoints(overW2, true);
    Step(3);
    EXPECT_TRUE(hyena.NormalSelectable);
    EXPECT_TRUE(animal.holdStill);
    // Fed while held: nothing moves until the building goes.
    Feed(hyena);
    Step(120);
    EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 0))));
    level->BlockHyenaWaypoints(overW2, false);
    // Once the block is lifted, the fed hyena walks all the way out to W3.
    ASSERT_TRUE(StepUntil([&] { return animal.tasks.Count() == 0 && Near(animal, StandAt(At(hyena, 0, 2))); }));
    // Held at the far end.
    level->BlockHyenaWaypoints(overW2, true);
    Step(200);
    EXPECT_TRUE(hyena.away);
    EXPECT_FALSE(hyena.returning);
    // Blocked again at the far end, its wait runs down to 0, yet it does not start home until the
    // block goes.
    EXPECT_EQ(hyena.waitTimer, 0.0f);
    EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 2))));
    level->BlockHyenaWaypoints(overW2, false);
    ASSERT_TRUE(StepUntil([&] { return !hyena.returning && !hyena.away; }));
    EXPECT_TRUE(Near(animal, StandAt(At(hyena, 0, 0))));
    // Back home, it closes the gap again.
    EXPECT_TRUE(At(hyena, 0, 0).IsBlocked());
}

// The points show only in the level editor's input mode: a red frame 4 pixels wide around the
// bounds and a red disc filling them.
TEST_F(HyienaTest, WaypointsDrawOnlyInTheEditorMode)
{
    HyienaWayPoint& point = Waypoint(480, 100, 1);
    const auto draws = [&] {
        return DrawsOfFrame([&] {
            point.Draw(*queue);
            queue->Flush();
        });
    };
    // With input mode 0, the waypoint draws nothing at all.
    EXPECT_TRUE(draws().empty());
    Game::Game::inputMode = 2;
    const std::vector<host::RecordedDraw> drawn = draws();
    // The mode is put back before any assertion, so a failed ASSERT cannot leave editor mode on
    // for later tests.
    Game::Game::inputMode = 0;
    ASSERT_FALSE(drawn.empty());
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    size_t vertices = 0, inside = 0;
    for (const host::RecordedDraw& draw : drawn)
        for (const host::RecordedVertex& v : draw.vertices)
        {
            EXPECT_EQ(v.diffuse, 0xFFFF0000u);
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
            ++vertices;
            // The disc's centre lies well inside the frame.
            inside += std::abs(v.x - 492.5f) < 0.01f && std::abs(v.y - 112.5f) < 0.01f;
        }
    // The 4 pixel frame is centred on the bounds' edges, so it reaches 2 pixels past them on each
    // side: 480 - 2 = 478 and 480 + 25 + 2 = 507, and likewise 98 to 127 down.
    EXPECT_NEAR(left, 478.0f, 0.01f);
    EXPECT_NEAR(top, 98.0f, 0.01f);
    EXPECT_NEAR(right, 507.0f, 0.01f);
    EXPECT_NEAR(bottom, 127.0f, 0.01f);
    // More than two vertices sit at the disc's centre (492.5, 112.5), as a fan would place them.
    EXPECT_GT(inside, 2u);
    EXPECT_GT(vertices, 24u);
}
} // namespace
