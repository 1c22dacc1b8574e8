/*
 * Tests of MapObject behaviour on a level: construction defaults, click and hover rules, the two
 * blink channels, work fade, the tick and cross icons, the ring state and which cost set the
 * update checks. Objects are mostly ProbeObjects placed with editor kind 8, whose hot spot is the
 * bottom middle, so icon positions can be worked out from the rectangle. Update is the central
 * step: it recomputes Affordable and UnitsAvailable from the Info row, drives the blinks and
 * fades, and hides pop-up windows in the cases tested.
 */
#include "MapObjectTestSupport.h"
#include "game/presentation/ParticlesTestSupport.h"
#include "game/presentation/ParticleFileCache.h"
#include "engine/particles/Pyro.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/Factory.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/level/ObjectSelection.h"
#include "game/level/PathObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace mapobjtest;

class MapObjectTest : public MapObjectFixture
{
protected:
    // A hot spot of (0.5, 1.0) puts the pivot at the bottom middle of the object's rectangle.
    void SetUp() override
    {
        MapObjectFixture::SetUp();
        kind = objects.Kind(8);
        kind->hotSpotX = 0.5f;
        kind->hotSpotY = 1.0f;
    }

    // A probe placed on the level at (100, 200), 40 x 60, idle and ready to start.
    ProbeObject& PutProbe()
    {
        // reachable and UnitsAvailable start false, so they are set here to make a fresh probe
        // ready to start on a click.
        ProbeObject& probe = objects.Place(*level.Get(), CreateObject<ProbeObject>(), kind, {100.0f, 200.0f, 40.0f, 60.0f});
        probe.reachable = true;
        probe.UnitsAvailable = true;
        return probe;
    }

    // Returns the InfoIcon behind the handle, as stored in YesIcon or NoIcon.
    InfoIcon& Icon(const Handle<>& icon) { return *dynamic_cast<InfoIcon*>(icon.Get()); }

    // Each call returns a new window already shown, so a test can tell whether the object under
    // test hid it.
    Handle<PopUpWindow> ShownWindow()
    {
        Handle<PopUpWindow> window = CreatePopUpWindow();
        window->shown = true;
        return window;
    }

    ObjectEditor* kind = nullptr;
};

// A map object whose cancel only counts its calls.
class CancelProbe : public ProbeObject
{
public:
    // FinishAction only counts calls, so the click table can count cancels.
    void FinishAction() override { ++cancelled; }
    int cancelled = 0;
};

// A new object can be hit and is treated as affordable, usable and with its quest met. It has no
// units available, WorkTimer is -1 for idle, and both blink channels are -1 (stopped).
TEST_F(MapObjectTest, ConstructionDefaults)
{
    Handle<MapObject> object = CreateObject<MapObject>();
    EXPECT_TRUE(object->hittable && object->glowOnHover);
    EXPECT_FALSE(object->hovered || object->druidJob);
    EXPECT_TRUE(object->Affordable && object->UpgradeAffordable && object->NormalSelectable);
    EXPECT_TRUE(object->Usable && object->QuestMet);
    EXPECT_FALSE(object->UnitsAvailable || object->MaxedMarker || object->DemolishSelectable);
    EXPECT_EQ(object->WorkTimer, -1.0f);
    EXPECT_EQ(object->BlinkA, -1.0f);
    EXPECT_EQ(object->BlinkB, -1.0f);
    EXPECT_EQ(object->WorkIconAnchorX, 0.5f);
    EXPECT_EQ(object->WorkIconAnchorY, 0.5f);
    EXPECT_EQ(object->Info, nullptr);
    ASSERT_GT(object->LoadIcon.Slot(), 0);
    auto* bar = dynamic_cast<ProgressBar*>(object->InfoProgressBar.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->shown);
    EXPECT_EQ(bar->value, 0.0f);
    // Both icons rest on their last frame and only fade.
    for (const Handle<>* icon : {&object->YesIcon, &object->NoIcon})
    {
        // One repeat with elapsed time of 10000 leaves each icon on its last frame, so showing it
        // only fades it in.
        EXPECT_EQ(Icon(*icon).image->repeatCount, 1);
        EXPECT_EQ(Icon(*icon).image->elapsed, 10000.0f);
        EXPECT_FALSE(Icon(*icon).shown);
    }
    // The selection ring knows its owner object.
    EXPECT_EQ(object->Selection->owner.Slot(), object.Slot());
    ASSERT_NE(object->WaypointClickSound.Get(), nullptr);
    EXPECT_TRUE(PoolString::Equals(object->WaypointClickSound->name, PoolString("waypoint_click")));
    EXPECT_TRUE(PoolString::Equals(object->WrongClickSound->name, PoolString("wrongclick")));
}

// A left click (button 0) on a ready object starts its action. If it is unreachable, unaffordable,
// short of units or its quest is unmet, the click activates it instead. Usable is not checked
// here. Any WorkTimer of 0 or more makes the left button do nothing. A right click (-1) cancels
// only an order that has not started (timer exactly 0). removeRequested blocks every click.
TEST_F(MapObjectTest, ClickRules)
{
    struct Case
    {
        const char* what;
        std::function<void(CancelProbe&)> setUp;
        int32_t button;
        int started;
        int activated;
        int cancelled;
    };
    const Case cases[] = {
        {"ready", [](CancelProbe&) {}, 0, 1, 0, 0},
        {"unreachable", [](CancelProbe& o) { o.reachable = false; }, 0, 0, 1, 0},
        {"unaffordable", [](CancelProbe& o) { o.Affordable = false; }, 0, 0, 1, 0},
        {"no units", [](CancelProbe& o) { o.UnitsAvailable = false; }, 0, 0, 1, 0},
        {"quest unmet", [](CancelProbe& o) { o.QuestMet = false; }, 0, 0, 1, 0},
        {"unusable is OnActivate's test", [](CancelProbe& o) { o.Usable = false; }, 0, 1, 0, 0},
        {"ordered ignores the left button", [](CancelProbe& o) { o.WorkTimer = 0.0f; }, 0, 0, 0, 0},
        {"working ignores the left button", [](CancelProbe& o) { o.WorkTimer = 0.3f; }, 0, 0, 0, 0},
        {"finished ignores the left button", [](CancelProbe& o) { o.WorkTimer = 1.0f; }, 0, 0, 0, 0},
        {"right on an order cancels", [](CancelProbe& o) { o.WorkTimer = 0.0f; }, -1, 0, 0, 1},
        {"right while working", [](CancelProbe& o) { o.WorkTimer = 0.3f; }, -1, 0, 0, 0},
        {"right on an idle object", [](CancelProbe&) {}, -1, 0, 0, 0},
        {"removal byte", [](CancelProbe& o) { o.removeRequested = true; }, 0, 0, 0, 0},
        {"removal byte on an order", [](CancelProbe& o) { o.removeRequested = true; o.WorkTimer = 0.0f; }, -1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Handle<CancelProbe> probe = CreateObject<CancelProbe>();
        probe->reachable = true;
        probe->UnitsAvailable = true;
        c.setUp(*probe.Get());
        const int played = PlayedCount();
        probe->OnMouseDown(FloatPoint{1.0f, 1.0f}, c.button);
        EXPECT_EQ(probe->started, c.started) << c.what;
        EXPECT_EQ(probe->activated, c.activated) << c.what;
        EXPECT_EQ(probe->cancelled, c.cancelled) << c.what;
        // "waypoint_click" plays once exactly when the action starts.
        EXPECT_EQ(PlayedCount() - played, c.started) << c.what;
    }
}

// A release while the object is ordered or working hides the ring. Update keeps it hidden while
// the timer is between 0 and 1, and shows it again at 1 (finished) or -1 (idle).
TEST_F(MapObjectTest, ReleaseOverBusyWorkHoldsTheRingGlowOffUntilIdleOrFinished)
{
    ProbeObject& probe = PutProbe();
    probe.OnMouseUp(FloatPoint{}, 0);
    EXPECT_FALSE(probe.Selection->hidden);

    probe.WorkTimer = 0.0f;
    probe.OnMouseUp(FloatPoint{}, 0);
    EXPECT_TRUE(probe.Selection->hidden);
    probe.WorkTimer = 0.5f;
    probe.Update(0.017f);
    EXPECT_TRUE(probe.Selection->hidden);
    probe.WorkTimer = 1.0f;
    probe.Update(0.017f);
    EXPECT_FALSE(probe.Selection->hidden);

    probe.WorkTimer = 0.5f;
    probe.OnMouseUp(FloatPoint{}, 0);
    probe.WorkTimer = -1.0f;
    probe.Update(0.017f);
    EXPECT_FALSE(probe.Selection->hidden);

    // The removal byte ignores release, enter and leave.
    probe.removeRequested = true;
    probe.WorkTimer = 0.0f;
    probe.OnMouseUp(FloatPoint{}, 0);
    EXPECT_FALSE(probe.Selection->hidden);
    probe.OnMouseEnter();
    EXPECT_FALSE(probe.hovered);
    probe.removeRequested = false;
    probe.OnMouseEnter();
    EXPECT_TRUE(probe.hovered);
    probe.removeRequested = true;
    probe.OnMouseLeave();
    EXPECT_TRUE(probe.hovered);
}

// Leaving hides all three window slots but keeps their handles.
TEST_F(MapObjectTest, LeavingHidesEveryWindow)
{
    ProbeObject& probe = PutProbe();
    Handle<PopUpWindow> windows[] = {ShownWindow(), ShownWindow(), ShownWindow()};
    probe.InfoWindow = windows[0];
    probe.NoUpgradeResourcesWindow = windows[1];
    probe.spareWindow2 = windows[2];
    probe.OnMouseEnter();
    probe.OnMouseLeave();
    EXPECT_FALSE(probe.hovered);
    for (const Handle<PopUpWindow>& window : windows)
        EXPECT_FALSE(window->shown);
    // The handles stay until the info-window pass removes a faded window.
    EXPECT_EQ(probe.InfoWindow.Slot(), windows[0].Slot());
}

// SetSelected(false) starts channel A at 0, rising. At 3 per second and a step of 0.25, each step
// moves it by 0.75: 0.75, then 1 (clamped), 0.25, 0 (clamped), and the same again. After two
// pulses it stops at -1. highlightLevels[0] follows channel A exactly.
TEST_F(MapObjectTest, ABlinkIsTwoPulsesWrittenToTheHighlightLevel)
{
    ProbeObject& probe = PutProbe();
    probe.SetSelected(false);
    EXPECT_EQ(probe.BlinkA, 0.0f);
    EXPECT_TRUE(probe.BlinkUpA);
    // 3 per second: at dt 0.25 a pulse rises over two steps (clamped at 1) and falls over two.
    const float expected[] = {0.75f, 1.0f, 0.25f, 0.0f, 0.75f, 1.0f, 0.25f, -1.0f};
    for (float value : expected)
    {
        probe.Update(0.25f);
        EXPECT_EQ(probe.BlinkA, value);
        EXPECT_EQ(probe.highlightLevels[0], value);
    }
    EXPECT_EQ(probe.BlinkCountA, 2);
    probe.Update(0.25f);
    EXPECT_EQ(probe.BlinkA, -1.0f);

    // Selecting a running channel only resets its count.
    probe.SetSelected(false);
    probe.Update(0.25f);
    probe.Update(0.25f);
    probe.Update(0.25f);
    probe.Update(0.25f);
    probe.Update(0.25f);
    EXPECT_EQ(probe.BlinkA, 0.75f);
    EXPECT_EQ(probe.BlinkCountA, 1);
    probe.SetSelected(false);
    EXPECT_EQ(probe.BlinkA, 0.75f);
    EXPECT_TRUE(probe.BlinkUpA);
    EXPECT_EQ(probe.BlinkCountA, 0);
}

// Objects listed in the walk map's trackedObjects share their selection. Selecting the second one
// on channel A cuts the first one's channel B: the count goes to 99 and the channel starts
// falling.
TEST_F(MapObjectTest, SelectingOneChannelCutsTheOtherChannelOfEveryObjectOfTheWalkMap)
{
    MetadataNative::LevelMap record;
    Handle<LevelMap> map = CreateObject<LevelMap>(PoolString("data\\none.map"), &record);
    level->levelMap = map;
    ProbeObject& first = PutProbe();
    ProbeObject& second = PutProbe();
    map->trackedObjects.Append(Handle<>::FromIndex(first.ownHandle));
    map->trackedObjects.Append(Handle<>::FromIndex(second.ownHandle));

    first.SetSelected(true);
    first.Update(0.25f);
    EXPECT_EQ(first.BlinkB, 0.75f);
    second.SetSelected(false);
    EXPECT_EQ(first.BlinkCountB, 99);
    EXPECT_FALSE(first.BlinkUpB);
    // The cut pulse fades out and the channel stops.
    first.Update(0.25f);
    // From 0.75, one falling step reaches 0 and the channel stops at -1.
    EXPECT_EQ(first.BlinkB, -1.0f);
    EXPECT_EQ(second.BlinkA, 0.0f);
    EXPECT_TRUE(second.BlinkUpA);
    // The map handle is cleared before the fixture tears the level down.
    level->levelMap = Handle<>();
}

// While the screen shakes or input is restricted, Update only hides the windows. The blink, the
// work fade and hittable keep their values. The first free step then advances them and applies
// NormalSelectable = false.
TEST_F(MapObjectTest, WhileTheScreenShakesOrIsLockedUpdateOnlyHidesTheWindows)
{
    for (bool shaking : {true, false})
    {
        ProbeObject& probe = PutProbe();
        Handle<PopUpWindow> window = ShownWindow();
        probe.NoPathWindow = window;
        probe.SetSelected(false);
        probe.WorkTimer = 0.0f;
        probe.NormalSelectable = false;
        level->quakeActive = shaking;
        level->inputRestricted = !shaking;
        probe.Update(0.25f);
        EXPECT_FALSE(window->shown);
        EXPECT_EQ(probe.BlinkA, 0.0f);
        EXPECT_EQ(probe.WorkFade, 0.0f);
        EXPECT_TRUE(probe.hittable);
        level->quakeActive = level->inputRestricted = false;
        probe.Update(0.25f);
        EXPECT_EQ(probe.BlinkA, 0.75f);
        EXPECT_EQ(probe.WorkFade, 0.75f);
        EXPECT_FALSE(probe.hittable || probe.glowOnHover);
    }
}

// An open tutorial tip hides only the windows of its own target object. A tip that is not shown
// yet, or is no longer active, hides nothing.
TEST_F(MapObjectTest, AnOpenTipAtTheObjectHidesItsWindows)
{
    ProbeObject& probe = PutProbe();
    ProbeObject& other = PutProbe();
    Handle<TutorialManager> tutorial = CreateTutorialManager();
    level->tutorialManager = tutorial;
    const MetadataNative::TutorialTip tip;
    testkit::PutAnimation("data\\images\\gui\\tutorial\\arrow"); // the goals tip's arrow
    Handle<TutorialItemGoals> item = CreateTutorialItemGoals(&tip);
    tutorial->current = item;
    // The queue holds one object besides the current item.
    tutorial->queue.Append(CreateObject<GameObject>());
    item->target = Handle<GameObject>::FromIndex(probe.ownHandle);

    struct Case
    {
        const char* what;
        bool shown, active;
        ProbeObject* object;
        bool hidden;
    };
    const Case cases[] = {
        {"open, at the object", true, true, &probe, true},
        {"open, at another object", true, true, &other, false},
        {"not shown yet", false, true, &probe, false},
        {"closing", true, false, &probe, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        tutorial->shown = c.shown;
        item->active = c.active;
        Handle<PopUpWindow> window = ShownWindow();
        c.object->NoPathWindow = window;
        c.object->Update(0.0f);
        EXPECT_EQ(window->shown, !c.hidden);
    }
}

// The mode's selectable flag decides hittable and glowOnHover together: NormalSelectable applies
// while demolitionMode is 0, and DemolishSelectable while it is 1.
TEST_F(MapObjectTest, VisibilityFollowsTheSelectableFlagOfTheMode)
{
    ProbeObject& probe = PutProbe();
    probe.NormalSelectable = true;
    probe.DemolishSelectable = false;
    probe.Update(0.017f);
    EXPECT_TRUE(probe.hittable && probe.glowOnHover);
    gui->demolitionMode = 1;
    probe.Update(0.017f);
    EXPECT_FALSE(probe.hittable || probe.glowOnHover);
    probe.DemolishSelectable = true;
    probe.Update(0.017f);
    EXPECT_TRUE(probe.hittable && probe.glowOnHover);
}

// After ResetInfo, an order (timer 0) shows the tick. The tick stays through its fade, sits at the
// pivot one draw step in front of the object, and hides once work runs (0.3). The cross shows
// while the no-resources window is open and hides when the window closes.
TEST_F(MapObjectTest, TickAndCrossSitAboveThePivotAndHide)
{
    ProbeObject& probe = PutProbe();
    InfoIcon& yes = Icon(probe.YesIcon);
    InfoIcon& no = Icon(probe.NoIcon);
    probe.ResetInfo();
    probe.WorkTimer = 0.0f;
    EXPECT_TRUE(yes.shown);
    probe.Update(0.017f);
    // Mid-fade the tick stays.
    EXPECT_TRUE(yes.shown);
    yes.Update(1.0f);
    ASSERT_FALSE(yes.fading);
    probe.Update(0.017f);
    EXPECT_TRUE(yes.shown);
    // Pivot (100 + 0.5 x 40, 200 + 1.0 x 60); the test images have no frame.
    EXPECT_EQ(yes.x, 120.0f);
    EXPECT_EQ(yes.y, 260.0f);
    EXPECT_FLOAT_EQ(yes.DrawOrderKey(), probe.DrawOrderKey() + 1.0f);
    probe.WorkTimer = 0.3f;
    probe.Update(0.017f);
    EXPECT_FALSE(yes.shown);

    no.Show(-1.0f);
    Handle<PopUpWindow> window = ShownWindow();
    probe.NoResourcesWindow = window;
    probe.Update(0.017f);
    EXPECT_TRUE(no.shown);
    EXPECT_EQ(no.x, 120.0f);
    EXPECT_FLOAT_EQ(no.DrawOrderKey(), probe.DrawOrderKey() + 1.0f);
    window->shown = false;
    probe.Update(0.017f);
    EXPECT_FALSE(no.shown);

    // The ring sorts below the object unless its kind draws it in front.
    EXPECT_FLOAT_EQ(probe.Selection->DrawOrderKey(), probe.DrawOrderKey() - 1.0f);
    kind->selectionOverlap = true;
    probe.Update(0.017f);
    EXPECT_FLOAT_EQ(probe.Selection->DrawOrderKey(), probe.DrawOrderKey() + 1.0f);
}

// WorkFade moves 3 per second toward 1 while the timer is 0 or more and toward 0 when idle,
// clamped at both ends: 0.75, 1, then 0.25, 0.
TEST_F(MapObjectTest, WorkFadeFollowsTheTimerAtThreePerSecond)
{
    ProbeObject& probe = PutProbe();
    probe.WorkTimer = 0.0f;
    probe.Update(0.25f);
    EXPECT_EQ(probe.WorkFade, 0.75f);
    probe.Update(0.25f);
    EXPECT_EQ(probe.WorkFade, 1.0f);
    probe.WorkTimer = -1.0f;
    probe.Update(0.25f);
    EXPECT_EQ(probe.WorkFade, 0.25f);
    probe.Update(0.25f);
    EXPECT_EQ(probe.WorkFade, 0.0f);
}

// ResetInfo sets the fade of every path object on the level to 1, hides the windows, hides the
// cross with its fade at 0 and shows the tick.
TEST_F(MapObjectTest, ResetInfoFadesEveryRoutePreviewOfTheLevel)
{
    ProbeObject& probe = PutProbe();
    PoolArray<RoutePoint> route;
    route.Append({10, 10, 1, -1});
    Handle<PathObject> path = CreatePathObject(&route, FloatPoint{});
    level->AddObject(path);
    Handle<PopUpWindow> window = ShownWindow();
    probe.UnusableWindow = window;
    Icon(probe.NoIcon).Show(-1.0f);
    probe.ResetInfo();
    EXPECT_EQ(path->fade, 1.0f);
    EXPECT_FALSE(window->shown);
    EXPECT_FALSE(Icon(probe.NoIcon).shown);
    EXPECT_EQ(Icon(probe.NoIcon).fade, 0.0f);
    EXPECT_TRUE(Icon(probe.YesIcon).shown);
}

// WorkPointBusy gets one zero byte per point of the larger list: 5 enter points against 3 worker
// points give 5, and index 5 throws int. Removing the object hides its windows and takes its icons
// and ring off the level.
TEST_F(MapObjectTest, AttachSizesTheBusyBytesByTheLargerPointListAndDetachTakesTheIconsAway)
{
    for (int i = 0; i < 3; ++i)
        kind->workerPoints.Append({i, i, 0, false});
    for (int i = 0; i < 5; ++i)
        kind->enterPoints.Append({i, i, -1, false});
    ProbeObject& probe = PutProbe();
    ASSERT_EQ(probe.WorkPointBusy.Count(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(probe.WorkPointBusy.ItemAt(i), 0);
    EXPECT_THROW(probe.WorkPointBusy.At(5), int);
    for (const Handle<>& part : {probe.YesIcon, probe.NoIcon, Handle<>(probe.Selection)})
        EXPECT_GE(level->objects.IndexOf(part), 0);

    Handle<PopUpWindow> window = ShownWindow();
    probe.NoQuestWindow = window;
    const Handle<> keep = Handle<>::FromIndex(probe.ownHandle);
    level->RemoveObject(keep);
    EXPECT_FALSE(window->shown);
    for (const Handle<>& part : {probe.YesIcon, probe.NoIcon, Handle<>(probe.Selection)})
        EXPECT_LT(level->objects.IndexOf(part), 0);
}

// Which cost set an object's Update asks for, read from the two flags: every set of the rows
// below gives its own pair.
class AffordabilityTest : public MapObjectTest
{
protected:
    // The rows are chosen so each set gives its own pair, with 10 food and 200 workers available.
    // The cost set gives (true, true): 0 food and 100 workers. The demolition set gives (false,
    // false): 99 food and 300 workers. The collect set gives (false, true): 99 food and 1 worker.
    // The upgrade row gives (true, false): 300 workers.
    void SetUp() override
    {
        MapObjectTest::SetUp();
        Counter(Level::PeopleCounter).total.target = 200.0f;
        SetCounter(Level::FoodCounter, 10, 0.0f);
        info.peopleCost = 100;
        info.demolitionFoodCost = 99;
        info.demolitionPeopleCost = 300;
        info.collectFood = 99;
        info.collectPeople = 1;
        upgrade.peopleCost = 300;
        // Houses and factories start their effects when they are made; a house smokes as it works.
        const std::vector<uint8_t> smoke = prestest::Effect(0.3f);
        folder.Put("data/particles/house_smoke.pyro", std::string(smoke.begin(), smoke.end()));
        fileForgetListings();
        pyroInit();
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
    }
    // The map object fixture tears down first, before the particle cache is released and the
    // particle library shut down.
    void TearDown() override
    {
        MapObjectTest::TearDown();
        particleCache->ReleaseUnused();
        gParticleFileCache = nullptr;
        particleCache.reset();
        pyroDone();
    }
    std::unique_ptr<ParticleFileCache> particleCache;

    // Gives the object the shared row, runs one update and returns the recomputed pair
    // (Affordable, UnitsAvailable).
    std::pair<bool, bool> Flags(MapObject& object)
    {
        object.Info = &info;
        object.Update(0.017f);
        return {object.Affordable, object.UnitsAvailable};
    }

    ObjectInfo info;
    ObjectInfo upgrade;
};

// Examples from the table: a house under upgrade, mid-build or holding a profit asks the collect
// set. An idle built house asks its upgrade row. A maxed house and a main building without an
// upgrade row leave the pair at (true, true). In demolition mode, any object asks the demolition
// set.
TEST_F(AffordabilityTest, EachKindAsksItsSet)
{
    const std::pair<bool, bool> set0{true, true}, set1{false, false}, set2{false, true}, kind3{true, false},
        upgradeRow{true, false}, none{true, true};
    struct Case
    {
        const char* what;
        std::function<Handle<MapObject>()> make;
        bool demolition;
        std::pair<bool, bool> expected;
    };
    const auto house = [this](std::function<void(House&)> set) {
        return [this, set] {
            Handle<House> h = CreateHouse(0, 0);
            h->UpgradeInfo = &upgrade;
            h->buildProgress = 1.0f;
            set(*h.Get());
            return Handle<MapObject>(h);
        };
    };
    const Case cases[] = {
        {"plain object", [] { return Handle<MapObject>(CreateObject<ProbeObject>()); }, false, set0},
        {"plain object demolished", [] { return Handle<MapObject>(CreateObject<ProbeObject>()); }, true, set1},
        {"druid object",
         [] {
             Handle<ProbeObject> o = CreateObject<ProbeObject>();
             o->druidJob = true;
             return Handle<MapObject>(o);
         },
         false, kind3},
        {"building demolished", [] { return Handle<MapObject>(CreateObject<BuildingObject>()); }, true, set1},
        {"other building", [] { return Handle<MapObject>(CreateObject<BuildingObject>()); }, false, none},
        {"broken house with profit", house([](House& h) { h.broken = true; h.OwnInfo.foodProfit = 1; }), false, set0},
        {"burning house", house([](House& h) { h.burning = true; }), false, set0},
        {"upgrading house", house([](House& h) { h.upgrading = true; }), false, set2},
        {"house mid-progress", house([](House& h) { h.buildProgress = 0.5f; }), false, set2},
        {"house at progress 0", house([](House& h) { h.buildProgress = 0.0f; }), false, upgradeRow},
        {"house holding profit", house([](House& h) { h.OwnInfo.waterProfit = 2; }), false, set2},
        {"idle house", house([](House&) {}), false, upgradeRow},
        {"maxed house", house([](House& h) { h.UpgradeInfo = nullptr; }), false, none},
        {"factory", [] { return Handle<MapObject>(CreateObject<Factory>()); }, false, set2},
        {"main building with an upgrade row",
         [this] {
             Handle<MainBuilding> m = CreateMainBuilding(nullptr, nullptr);
             m->UpgradeInfo = &upgrade;
             return Handle<MapObject>(m);
         },
         false, upgradeRow},
        {"main building without", [] { return Handle<MapObject>(CreateMainBuilding(nullptr, nullptr)); }, false, none},
    };
    for (const Case& c : cases)
    {
        gui->demolitionMode = c.demolition ? 1 : 0;
        Handle<MapObject> object = c.make();
        EXPECT_EQ(Flags(*object.Get()), c.expected) << c.what;
        // UpgradeAffordable stays true in every case.
        EXPECT_TRUE(object->UpgradeAffordable) << c.what;
    }
}

// Without an Info row, Update leaves Affordable false and the ring at state 0. Once the row is
// set, the cost is met, but the object is unreachable, so the ring shows state 2.
TEST_F(AffordabilityTest, WithoutABalanceRowNothingIsComputed)
{
    ProbeObject& probe = PutProbe();
    probe.Affordable = false;
    probe.UnitsAvailable = false;
    probe.reachable = false;
    probe.Update(0.017f);
    EXPECT_FALSE(probe.Affordable);
    EXPECT_EQ(probe.Selection->state, 0);
    probe.Info = &info;
    probe.Update(0.017f);
    EXPECT_TRUE(probe.Affordable);
    EXPECT_EQ(probe.Selection->state, 2);
}

// Ring states: 0 for ready, 2 for unreachable or unusable, 1 for unaffordable, 3 for no units. An
// unmet quest gives 1 only outside demolition mode. Any WorkTimer of 0 or more gives 0, whatever
// else is set.
TEST_F(MapObjectTest, RingStateInBothModes)
{
    struct Case
    {
        const char* what;
        std::function<void(MapObject&)> setUp;
        int32_t normal;
        int32_t demolition;
    };
    const Case cases[] = {
        {"ready", [](MapObject&) {}, 0, 0},
        {"unreachable", [](MapObject& o) { o.reachable = false; o.Affordable = false; }, 2, 2},
        {"unusable", [](MapObject& o) { o.Usable = false; }, 2, 2},
        {"unaffordable", [](MapObject& o) { o.Affordable = false; o.UnitsAvailable = false; }, 1, 1},
        {"quest unmet", [](MapObject& o) { o.QuestMet = false; }, 1, 0},
        {"no units", [](MapObject& o) { o.UnitsAvailable = false; }, 3, 3},
        {"maxed plain object", [](MapObject& o) { o.MaxedMarker = true; }, 0, 0},
        {"ordered", [](MapObject& o) { o.reachable = false; o.WorkTimer = 0.0f; }, 0, 0},
        {"working", [](MapObject& o) { o.Affordable = false; o.WorkTimer = 0.5f; }, 0, 0},
    };
    for (const Case& c : cases)
    {
        Handle<ProbeObject> object = CreateObject<ProbeObject>();
        object->reachable = true;
        object->UnitsAvailable = true;
        c.setUp(*object.Get());
        EXPECT_EQ(object->RingState(false), c.normal) << c.what;
        EXPECT_EQ(object->RingState(true), c.demolition) << c.what;
    }
}

// A maxed house with no profit and no upgrade row shows 1 outside demolition. A profit, an upgrade
// row or a broken state brings it back to 0. A main building shows the same 1, while another
// building stays at 0. A building on a build place that is not enabled shows 2 unless it is
// ordered.
TEST_F(MapObjectTest, RingStateOfBuildings)
{
    ObjectInfo upgrade;
    const auto ready = [](MapObject& o) {
        o.reachable = true;
        o.UnitsAvailable = true;
        o.MaxedMarker = true;
    };
    Handle<House> house = CreateHouse(0, 0);
    ready(*house.Get());
    EXPECT_EQ(house->RingState(false), 1);
    EXPECT_EQ(house->RingState(true), 0);
    house->OwnInfo.silverProfit = 1;
    EXPECT_EQ(house->RingState(false), 0);
    house->OwnInfo.silverProfit = 0;
    house->UpgradeInfo = &upgrade;
    EXPECT_EQ(house->RingState(false), 0);
    house->UpgradeInfo = nullptr;
    house->broken = true;
    EXPECT_EQ(house->RingState(false), 0);

    Handle<MainBuilding> main = CreateMainBuilding(nullptr, nullptr);
    ready(*main.Get());
    EXPECT_EQ(main->RingState(false), 1);
    Handle<BuildingObject> other = CreateObject<BuildingObject>();
    ready(*other.Get());
    EXPECT_EQ(other->RingState(false), 0);

    // A building on a build place that is not enabled yet.
    Handle<BuildPlace> place = CreateBuildPlace(kind, nullptr);
    other->place = place;
    place->SetEnabled(false);
    EXPECT_EQ(other->RingState(false), 2);
    EXPECT_EQ(other->RingState(true), 0);
    other->WorkTimer = 0.0f;
    EXPECT_EQ(other->RingState(false), 0);
}
} // namespace
