/*
 * Exercises the shuttle station's ferry and the active ship on a unit level fixture.
 * WaterCraftTest loads a level with its counters. It registers the sounds, dust effect and framed
 * animations used here, and fills one ferry settings row whose offsets and rotation the expected
 * positions and headings are worked from. Each test adds the forward and back splines by name and
 * places a station. It then drives the station through TakePassenger, OnRepaired, route planning
 * and Update(kStep), setting the passenger's current spline by hand to stand for boarding and
 * leaving. ShipTest adds helpers that place ice floes and a ship, and counts dialog objects to see
 * when the story opens.
 */
#include "game/buildings/ShuttleStation.h"
#include "game/buildings/MainBuilding.h"
#include "game/units/ActiveShip.h"

#include "game/gui/NPCDialogVarnoke.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/IceFloe.h"
#include "game/presentation/Spline.h"
#include "game/units/Worker.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ValueObject.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace Game;

class WaterCraftTest : public testkit::UnitLevelTest
{
protected:
    // The level with the panel's resource counters, which map objects with a balance row read.
    Level& LoadWithPanel(int32_t number)
    {
        Level& loaded = LoadLevel(number);
        PutCounters();
        return loaded;
    }

    void SetUp() override
    {
        UnitLevelTest::SetUp();
        PutVillagerAnimations();
        for (const char* name : {"ferry_work", "work_finish", "ship_ran_aground"})
            PutSound(name);
        PutEffect("build_dust.pyro");
        for (const char* name : {"data\\images\\ShuttleStation\\broken", "data\\images\\ShuttleStation\\station",
                                 "data\\images\\ShuttleStation\\boat", "data\\images\\objects\\boat_wave",
                                 "data\\images\\objects\\boat_wave_2", "data\\images\\ship\\stage_4",
                                 "data\\images\\ship\\break"})
            PutFramedAnimation(name, {1, 20, 10, 0, 0});
        // The offsets and rotation set here give the test's worked numbers. The boat starts at the
        // forward spline's first point minus OffsetForward: (100, 300) - (10, 5) = (90, 295).
        // Going forward the wave sits at boat.x + 10. Coming back it sits at boat.x - 4 and boat.y
        // - 6. The heading is 90 * 0.01745 radians, plus pi on the way back.
        MetadataNative::FerrySettings& near = MetadataNative::gMetadata.Objects.OtherSettings.FerrySettings_30;
        near.OffsetForward = IntPoint{10, 5};
        near.OffsetBack = IntPoint{-4, -6};
        near.Rotation = 90.0f;
    }

    // Precondition: the loaded level's map is a LevelMap, because the cast result is dereferenced
    // without a check.
    LevelMap& Map() { return *dynamic_cast<LevelMap*>(level->levelMap.Get()); }

    // Places a station at (150, 250), sized 20 x 10, with the given variant. The order picks the
    // spline pair by suffix: order 3 uses shuttle_forward_3 and shuttle_back_3, order 4 uses the
    // _4 pair, and order 9 has no splines added for it.
    ShuttleStation& Station(int32_t variant, int32_t order = 3)
    {
        ObjectEditor* kind = Kind(26, {}, variant);
        GameObjectEditor* placement = objects.Placement(kind);
        placement->order = order;
        placement->x = 150;
        placement->y = 250;
        return Place(CreateShuttleStation(kind, placement), kind, {150, 250, 20, 10});
    }

    Worker& Passenger(FloatPoint at) { return AddUnit(CreateWorker(), at); }

    // Looks the spline up anew on each call, so checks see its current enabled flag and owner.
    Handle<Spline> SplineNamed(const char* name) { return Map().FindSpline(PoolString(name)); }
};

TEST_F(WaterCraftTest, TheFerryBooksOnePassengerForTwoCrossings)
{
    LoadWithPanel(31);
    AddSpline("shuttle_forward_3", {{100, 300}, {300, 300}});
    AddSpline("shuttle_back_3", {{300, 300}, {100, 300}});
    ShuttleStation& station = Station(1);
    // Closed until repaired; the boat waits at the forward crossing's start.
    EXPECT_EQ(SplineNamed("shuttle_forward_3")->enabled, 0);
    EXPECT_EQ(SplineNamed("shuttle_back_3")->enabled, 0);
    // (90, 295) is the forward spline's start (100, 300) less OffsetForward (10, 5).
    EXPECT_EQ(station.boat.x, 90.0f);
    EXPECT_EQ(station.boat.y, 295.0f);
    // An empty handle is enough to repair the station, and repairing enables the forward crossing.
    station.OnRepaired(Handle<>());
    EXPECT_EQ(SplineNamed("shuttle_forward_3")->enabled, 1);

    Worker& rider = Passenger({100, 300});
    Worker& other = Passenger({100, 320});
    // The first booking succeeds and gives the rider the forward spline. A second unit is refused
    // while the rider still holds the ferry.
    EXPECT_TRUE(station.TakePassenger(Handle<>::FromIndex(rider.ownHandle)));
    EXPECT_EQ(SplineNamed("shuttle_forward_3")->owner, rider.ownHandle);
    EXPECT_FALSE(station.TakePassenger(Handle<>::FromIndex(other.ownHandle)));
    EXPECT_EQ(station.passenger.Get(), &rider);
    // The back spline is owned by the same rider, so a single booking covers both crossings.
    EXPECT_EQ(SplineNamed("shuttle_back_3")->owner, rider.ownHandle);

    // The count of plays taken now is the baseline, so only sounds from the crossings below are
    // counted.
    const int32_t playsBefore = int32_t(SoundNames().size());
    rider.currentSpline = SplineNamed("shuttle_forward_3");
    // Two updates on the same spline still count a single trip, so a trip is counted when the
    // passenger boards, not on each update.
    station.Update(kStep);
    station.Update(kStep);
    EXPECT_EQ(station.trips, 1);
    EXPECT_TRUE(station.onboard);
    EXPECT_TRUE(station.wave->active);
    EXPECT_FLOAT_EQ(station.wave->heading, 90.0f * 0.01745f);
    const FloatPoint anchor = rider.AnchorPoint();
    // The boat follows the rider's anchor, shifted by OffsetForward.x (10). The wave is then 10 to
    // the right of the boat.
    EXPECT_EQ(station.boat.x, anchor.x - 10.0f);
    EXPECT_EQ(station.wave->x, station.boat.x + 10.0f);
    // One ferry sound for the whole crossing.
    EXPECT_EQ(int32_t(SoundNames().size()), playsBefore + 1);
    EXPECT_EQ(SoundNames().back(), "ferry_work");

    // Clearing the rider's spline ends this crossing only. The rider stays booked for the way
    // back.
    rider.currentSpline = Handle<>();
    station.Update(kStep);
    EXPECT_FALSE(station.onboard);
    EXPECT_EQ(station.passenger.Get(), &rider);
    EXPECT_FALSE(station.wave->active);

    rider.currentSpline = SplineNamed("shuttle_back_3");
    station.Update(kStep);
    EXPECT_EQ(station.trips, 2);
    // On the way back the heading turns by pi and the wave moves to OffsetBack.x (-4) from the
    // boat.
    EXPECT_FLOAT_EQ(station.wave->heading, 90.0f * 0.01745f + 3.14159265f);
    EXPECT_EQ(station.wave->x, station.boat.x - 4.0f);
    EXPECT_EQ(int32_t(SoundNames().size()), playsBefore + 2);

    // Stepping off after the second crossing frees the ferry.
    rider.currentSpline = Handle<>();
    // Leaving after the second trip releases everything. The passenger becomes null, trips go back
    // to 0 and the forward owner to -1, the back spline stays enabled, and the other worker can
    // now book.
    station.Update(kStep);
    EXPECT_EQ(station.passenger.Get(), nullptr);
    EXPECT_EQ(station.trips, 0);
    EXPECT_EQ(SplineNamed("shuttle_forward_3")->owner, -1);
    EXPECT_EQ(SplineNamed("shuttle_back_3")->enabled, 1);
    EXPECT_TRUE(station.TakePassenger(Handle<>::FromIndex(other.ownHandle)));
}

TEST_F(WaterCraftTest, AReversedStationTurnsOnTheForwardCrossingAndOddVariantsHaveNoFerry)
{
    LoadWithPanel(31);
    AddSpline("shuttle_forward_4", {{100, 300}, {300, 300}});
    AddSpline("shuttle_back_4", {{300, 300}, {100, 300}});
    // Variant -1 is the reversed station. Its forward crossing already uses the back heading
    // (rotation plus pi) and OffsetBack (-4, -6).
    ShuttleStation& reversed = Station(-1, 4);
    Worker& rider = Passenger({100, 300});
    reversed.TakePassenger(Handle<>::FromIndex(rider.ownHandle));
    rider.currentSpline = SplineNamed("shuttle_forward_4");
    reversed.Update(kStep);
    EXPECT_FLOAT_EQ(reversed.wave->heading, 90.0f * 0.01745f + 3.14159265f);
    EXPECT_EQ(reversed.wave->x, reversed.boat.x - 4.0f);
    EXPECT_EQ(reversed.wave->y, reversed.boat.y - 6.0f);

    // Variant 0 and variants past the table: no pictures, no ferry settings; the boat stays put.
    for (int32_t variant : {0, 3, -3})
    {
        // Each of these variants gets no ferry settings and no station image, and its boat stays
        // at x 0.
        ShuttleStation& bare = Station(variant, 4);
        EXPECT_EQ(bare.ferrySettings, nullptr) << variant;
        EXPECT_EQ(bare.stationImage.Get(), nullptr) << variant;
        EXPECT_EQ(bare.boat.x, 0.0f) << variant;
    }
    // Without its forward crossing the boat stays at (0, 0).
    EXPECT_EQ(Station(1, 9).boat.x, 0.0f);
}

TEST_F(WaterCraftTest, ARouteOverACrossingBooksTheFerryWhenItIsPlanned)
{
    // The far bank is reached only over the water.
    SetTerrain(30, 0, 49, kRows - 1, 0);
    LoadWithPanel(31);
    AddSpline("shuttle_forward_3", {{100, 300}, {600, 300}});
    AddSpline("shuttle_back_3", {{600, 300}, {100, 300}});
    ShuttleStation& station = Station(1);
    station.OnRepaired(Handle<>());
    ObjectEditor* kind = Kind(8, {{0, 0, 0, false}});
    MapObject& far = Place(CreateObject<MapObject>(), kind, {700, 300, 10, 10});
    Worker& walker = Passenger({90, 300});
    Worker& second = Passenger({95, 300});
    Handle<Task> step = MakeTask2(Handle<>::FromIndex(walker.ownHandle), Handle<>::FromIndex(far.ownHandle));
    // Planning the route is what books the ferry. No explicit TakePassenger call is made.
    step->PlanRoute();
    bool crosses = false;
    // Any route step with a non-negative code is taken as the crossing. At least one is needed for
    // the booking check to mean anything.
    for (int32_t i = 0; i < step->route.Count(); ++i)
        crosses = crosses || step->route.At(i).code >= 0;
    ASSERT_TRUE(crosses);
    EXPECT_EQ(station.passenger.Get(), &walker);
    // A second unit planned over the same crossing is refused silently.
    Handle<Task> other = MakeTask2(Handle<>::FromIndex(second.ownHandle), Handle<>::FromIndex(far.ownHandle));
    // The second planner gets no error, and the ferry keeps the first passenger.
    other->PlanRoute();
    EXPECT_EQ(station.passenger.Get(), &walker);
}

TEST_F(WaterCraftTest, ABookedCrossingLeadsToTheFarBankWhileItsPassengerIsFreeToTakeIt)
{
    // The far bank is reached only over the water.
    SetTerrain(30, 0, 49, kRows - 1, 0);
    LoadWithPanel(31);
    AddSpline("shuttle_forward_3", {{100, 300}, {600, 300}});
    AddSpline("shuttle_back_3", {{600, 300}, {100, 300}});
    ShuttleStation& station = Station(1);
    station.OnRepaired(Handle<>());
    // The main building on the near bank floods the workers' reach from its work point.
    ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
    mainKind->workerPoints.Append({10, 10, 4, false});
    GameObjectEditor* mainPlacement = objects.Placement(mainKind);
    mainPlacement->x = 40;
    mainPlacement->y = 290;
    Place(CreateMainBuilding(mainKind, mainPlacement), mainKind, {40, 290, 20, 20});
    ASSERT_NE(level->mainBuilding.Get(), nullptr);
    // An object on the far bank whose reach the map keeps.
    ObjectEditor* kind = Kind(8, {{0, 0, 0, false}});
    kind->workerPoints.Append({0, 0, 0, false});
    // The kTrackReach flag makes the map keep this object's reachable flag up to date on refresh.
    kind->propertyFlags[ObjectEditor::kTrackReach] = 1;
    MapObject& far = Place(CreateObject<MapObject>(), kind, {700, 300, 10, 10});
    // This first refresh sets the baseline: with the ferry unbooked, the far bank is in reach.
    Map().Refresh(true, false);
    ASSERT_TRUE(far.reachable);

    // A worker's route over the water books the ferry, which refreshes the map: the worker is free
    // to take the crossing, so the far bank stays in reach.
    Worker& walker = Passenger({90, 300});
    Handle<Task> step = MakeTask2(Handle<>::FromIndex(walker.ownHandle), Handle<>::FromIndex(far.ownHandle));
    step->PlanRoute();
    ASSERT_EQ(station.passenger.Get(), &walker);
    ASSERT_EQ(SplineNamed("shuttle_forward_3")->owner, walker.ownHandle);
    EXPECT_TRUE(far.reachable);

    // Once the worker is given its job it is busy: the booked crossing no longer counts.
    walker.AssignGlobalTask(step, 0.0f);
    ASSERT_TRUE(walker.busy);
    Map().Refresh(true, false);
    EXPECT_FALSE(far.reachable);
}

class ShipTest : public WaterCraftTest
{
protected:
    // Places an ice floe with one work point at (pointX, 0) and its tag on the placement record.
    // The record is attached before Place so the floe is placed with it.
    IceFloe& Floe(float x, float y, const char* tag, int32_t pointX = 0)
    {
        ObjectEditor* kind = Kind(180);
        kind->workerPoints.Append({pointX, 0, 0, false});
        GameObjectEditor* placement = objects.Placement(kind);
        placement->tag = PoolString(tag);
        Handle<IceFloe> floe = CreateIceFloe(kind);
        floe->placementRecord = placement;
        return Place(floe, kind, {x, y, 20, 20});
    }

    // The placement keeps the position truncated to int, while the object itself is placed at the
    // float position.
    ActiveShip& Ship(float x, float y)
    {
        ObjectEditor* kind = Kind(179);
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = int32_t(x);
        placement->y = int32_t(y);
        return Place(CreateActiveShip(kind, placement), kind, {x, y, 20, 10});
    }

    // Counts NPCDialogVarnoke objects among the level's objects, which shows whether the ship's
    // story dialog has opened and how many times.
    int32_t Dialogs()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<NPCDialogVarnoke*>(level->ObjectAt(i)) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(ShipTest, TheShipBlinksOnceAndWithoutFloesNeverMoves)
{
    LoadWithPanel(31);
    ActiveShip& ship = Ship(200, 200);
    ship.FindIceFloes();
    // A peak is counted each time highlight reaches exactly 1.0 from below, so one full blink
    // counts once.
    int32_t peaks = 0;
    float last = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        ship.Update(kStep);
        if (ship.highlight == 1.0f && last < 1.0f)
            ++peaks;
        last = ship.highlight;
    }
    EXPECT_EQ(peaks, 1);
    // A blink of -1 marks the blink as over. With no floes found, the ship neither moves nor gets
    // tasks, and it stays unhittable.
    EXPECT_EQ(ship.blink, -1.0f);
    EXPECT_EQ(ship.x, 200.0f);
    EXPECT_EQ(ship.tasks.Count(), 0);
    EXPECT_FALSE(ship.hittable);

    // At a peak the count restarts: this blink ends and one more follows.
    ship.blink = 0.0f;
    ship.blinkCount = 0;
    ship.blinkRising = true;
    for (int i = 0; i < 20; ++i)
        ship.Update(kStep);
    ASSERT_GT(ship.blink, 0.9f);
    ship.DeselectAllMapObjects();
    // Deselecting sets blinkCount back to 0, which is why exactly one more peak follows below.
    EXPECT_EQ(ship.blinkCount, 0);
    peaks = 0;
    last = ship.highlight;
    for (int i = 0; i < 200; ++i)
    {
        ship.Update(kStep);
        if (ship.highlight == 1.0f && last < 1.0f)
            ++peaks;
        last = ship.highlight;
    }
    EXPECT_EQ(peaks, 1);
    EXPECT_EQ(ship.blink, -1.0f);
}

TEST_F(ShipTest, TheShipSailsToTheFirstReachableFloeAndRetriesTheOthers)
{
    // The first floe's work point lies in a walled-off patch.
    SetTerrain(70, 50, 90, 70, 0);
    LoadWithPanel(31);
    IceFloe& away = Floe(800, 600, "a");
    IceFloe& near = Floe(400, 200, "b");
    ActiveShip& ship = Ship(100, 200);
    ship.FindIceFloes();
    ASSERT_EQ(ship.floes.Count(), 2);
    // One update takes the reachable floe b. Floe a stays in the list for a later try, so the
    // count drops from 2 to 1.
    ship.Update(kStep);
    EXPECT_EQ(ship.currentFloe.Get(), &near);
    EXPECT_EQ(ship.floes.Count(), 1);
    // Lying at an uncleared floe, the ship waits.
    for (int i = 0; i < 10; ++i)
        ship.Update(kStep);
    EXPECT_EQ(ship.currentFloe.Get(), &near);
    // Cleared: the first floe is tried again, and taken once it can be reached.
    near.cleared = true;
    // Once b is cleared, a is tried again but is still walled off, so the ship keeps b.
    ship.Update(kStep);
    EXPECT_EQ(ship.currentFloe.Get(), &near);
    // Moving a's work point to x -300 takes it out of the walled-off patch. The next update takes
    // a and empties the list.
    away.editorRecord->workerPoints.At(0).x = -300;
    ship.Update(kStep);
    EXPECT_EQ(ship.currentFloe.Get(), &away);
    EXPECT_EQ(ship.floes.Count(), 0);
}

TEST_F(ShipTest, AgroundTheShipBreaksOpensTheStoryAndIsMendedWhenWorkStarts)
{
    LoadWithPanel(31);
    IceFloe& stone = Floe(300, 200, "stone");
    ActiveShip& ship = Ship(100, 200);
    ship.currentFloe = Handle<>::FromIndex(stone.ownHandle);
    // The stone starts unselectable and unhittable, so the later checks show the break turning
    // both on.
    stone.NormalSelectable = stone.hittable = false;
    ship.OnFloeReached(Handle<>());
    EXPECT_TRUE(ship.dust->started);
    int32_t aground = 0;
    for (const std::string& name : SoundNames())
        aground += name == "ship_ran_aground" ? 1 : 0;
    EXPECT_EQ(aground, 1);
    // The break completes after more than 290 but no more than 300 updates. Only then does intact
    // reach 0 and exactly one dialog appear.
    for (int i = 0; i < 290; ++i)
        ship.Update(kStep);
    EXPECT_GT(ship.intact, 0.0f);
    EXPECT_EQ(Dialogs(), 0);
    for (int i = 0; i < 10; ++i)
        ship.Update(kStep);
    EXPECT_EQ(ship.intact, 0.0f);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(stone.NormalSelectable && stone.hittable);
    EXPECT_TRUE(ship.hittable);
    for (int i = 0; i < 20; ++i)
        ship.Update(kStep);
    // Further updates while broken open no second dialog.
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_EQ(ship.intact, 0.0f);

    // Work starts on the stone: mended within a second.
    stone.workStarted = true;
    for (int i = 0; i < 30; ++i)
        ship.Update(kStep);
    EXPECT_GT(ship.intact, 0.4f);
    for (int i = 0; i < 40; ++i)
        ship.Update(kStep);
    EXPECT_EQ(ship.intact, 1.0f);
    EXPECT_FALSE(stone.NormalSelectable || stone.hittable);
    EXPECT_FALSE(ship.hittable);
}

TEST_F(ShipTest, TheRepairGoalBlinksTheShipTwiceAndItsBreakLetsTheStonesGoalGo)
{
    LoadWithPanel(31);
    GoalsPanel& goals = PutGoalsPanel();
    // Adds goal 136. FindIceFloes then links the ship to it, which the slot comparison below
    // checks.
    Goal(136, 1);
    IceFloe& stone = Floe(300, 200, "stone");
    Handle<GoalItem> stoneGoal = goals.GetGoalItem(2);
    stone.goalLink = stoneGoal;
    // The stone's goal starts with noSlot set. The ship's break is expected to clear it.
    stoneGoal->noSlot = true;
    ActiveShip& ship = Ship(100, 200);
    ship.FindIceFloes();
    Handle<GoalItem> repair = goals.GetGoalItem(136);
    EXPECT_EQ(ship.goalLink.Slot(), repair.Slot());

    // The start's blink over, a click on the goal gives two more.
    for (int i = 0; i < 60; ++i)
        ship.Update(kStep);
    // Sixty updates finish the start blink, so the peaks counted next come only from the click on
    // the goal.
    ASSERT_EQ(ship.blink, -1.0f);
    repair->OnMouseDown({0.0f, 0.0f}, 0);
    int32_t peaks = 0;
    float last = ship.highlight;
    for (int i = 0; i < 200; ++i)
    {
        ship.Update(kStep);
        if (ship.highlight == 1.0f && last < 1.0f)
            ++peaks;
        last = ship.highlight;
    }
    EXPECT_EQ(peaks, 2);

    // Aground and broken: the stone's goal is held no more.
    ship.currentFloe = Handle<>::FromIndex(stone.ownHandle);
    ship.OnFloeReached(Handle<>());
    // The loop stops as soon as the ship is fully broken, with 300 updates as a cap.
    for (int i = 0; i < 300 && ship.intact > 0.0f; ++i)
        ship.Update(kStep);
    EXPECT_EQ(ship.intact, 0.0f);
    EXPECT_FALSE(stoneGoal->noSlot);
}
} // namespace
