/*
 * Tests building jobs on a fixture level with a main building: cancelling a build or a repair, the
 * hyena hold, demolition, watering a burning house, and where the build dust and completion burst
 * appear. Each test sets a balance row, starts the level, gives 10 of each counter and some
 * people, then places or attaches a building. It then either steps the level or calls the
 * building's actions and job callbacks directly. Stock reads five counters in order. The figures
 * below put wood second, stone third and water last.
 */
#include "BuildingLevelFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/House.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GUI.h"
#include "game/level/TaskCreators.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaWayPoint.h"
#include "testkit/DrawnDots.h"

namespace
{
using namespace Game;
using buildingtest::BuildingLevelTest;

class BuildingJobTest : public BuildingLevelTest
{
protected:
    // A free place at (300, 300) and a druid hut bought for it.
    BuildPlace& FreePlace()
    {
        return AddPlace(0);
    }

    ObjectInfo& HutRow()
    {
        // Tests read these back as exact figures: 10 wood less 6 gives the 4 seen after buying,
        // and the demolition's 4 stone plus 2 held stone gives the 16 carried home.
        ObjectInfo& row = BalanceRow("druid hut");
        row.woodCost = 6;
        row.waterCost = 2;
        row.peopleCost = 1;
        row.timeCost = 3.0f;
        row.demolitionWoodCost = 1;
        row.demolitionPeopleCost = 2;
        row.demolitionTime = 5.0f;
        row.demolitionStoneProfit = 4;
        return row;
    }
};

TEST_F(BuildingJobTest, ACancelBeforeAnyWorkRefundsAllAndFreesThePlace)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    // Buying takes the row's costs at once: 6 wood and 2 water leave 4 and 8.
    ASSERT_TRUE(place.PlaceBuilding(hut));
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 4, 10, 10, 8}));
    // The hut is cancelled before any worker starts. Everything comes back, the site is removed,
    // and the place is free and clickable again with no job left.
    hut->FinishAction();
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 10, 10, 10, 10}));
    EXPECT_EQ(hut->WorkTimer, -1.0f);
    EXPECT_TRUE(place.free);
    EXPECT_TRUE(place.NormalSelectable);
    EXPECT_EQ(place.WorkTimer, -1.0f);
    EXPECT_TRUE(hut->removeRequested);
    EXPECT_EQ(QueuedJob(*hut.Get()), nullptr);
}

// A bought building shows the build work icon; its yes and no icons stand over the place while it
// is built and over the building once it stands, each centred whatever its picture's offset.
TEST_F(BuildingJobTest, TheYesAndNoIconsStandOverThePlaceUntilTheBuildingIsWhole)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    const AnimationResource* load =
        PutFramedAnimation("data\\images\\gui\\icons\\builds_load", {1, 12.0f, 12.0f});
    // The yes and no pictures differ in size and offset, so a centre worked out without the offset
    // would miss.
    PutFramedAnimation("data\\images\\gui\\yes", {1, 20.0f, 16.0f, -4.0f, -6.0f});
    PutFramedAnimation("data\\images\\gui\\no", {1, 18.0f, 14.0f, 3.0f, 5.0f});
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    ASSERT_NE(hut->WorkIcon.Get(), nullptr);
    EXPECT_EQ(dynamic_cast<Animation*>(hut->WorkIcon.Get())->resource.Get(), load);
    ASSERT_TRUE(place.PlaceBuilding(hut));
    // The middle of each icon's picture as it is drawn.
    const auto centre = [](const Handle<>& icon)
    {
        auto* info = dynamic_cast<InfoIcon*>(icon.Get());
        const FloatRect box = info->image->resource->box;
        return FloatPoint{info->x + box.x + box.width / 2.0f, info->y + box.y + box.height / 2.0f};
    };
    const auto expectOver = [&](FloatPoint at, const char* what)
    {
        for (const Handle<>* icon : {&hut->YesIcon, &hut->NoIcon})
        {
            EXPECT_FLOAT_EQ(centre(*icon).x, at.x) << what;
            EXPECT_FLOAT_EQ(centre(*icon).y, at.y) << what;
        }
    };
    // After two steps the hut is still a site, so both icons must be centred over the place's hot
    // spot.
    Step(2);
    ASSERT_LT(hut->buildProgress, 1.0f);
    const FloatPoint placeAnchor{place.x + place.GetHotSpot().x, place.y + place.GetHotSpot().y};
    expectOver(placeAnchor, "unfinished");
    // The loop allows at most 2000 steps for the 3 s build. One more step after completion lets
    // the icons move to the building.
    for (int32_t i = 0; i < 2000 && hut->buildProgress < 1.0f; ++i)
        Step();
    ASSERT_EQ(hut->buildProgress, 1.0f);
    Step();
    const FloatPoint hutAnchor{hut->x + hut->GetHotSpot().x, hut->y + hut->GetHotSpot().y};
    // The two anchors differ in height, so the second check cannot pass if the icons never move.
    ASSERT_NE(hutAnchor.y, placeAnchor.y);
    expectOver(hutAnchor, "whole");
}

TEST_F(BuildingJobTest, ASiteHoldsTheHyenaWhoseWayItCoversUntilItIsGivenUp)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    // The hut's look has a picture, so the site has a size to cover the waypoint with.
    const std::string picture = "data\\images\\objects\\buildings\\druidhut\\hut";
    PutFramedAnimation(picture, {1, 60.0f, 50.0f});
    PoolString& lookPath = MetadataNative::gMetadata.Objects.Buildings.DruidHut.BuildingFields.Image.Path;
    lookPath = PoolString(picture.c_str());
    // Restore empties the metadata path when the test leaves, even after a failed assertion, so
    // other tests see a hut without a picture again.
    struct Restore
    {
        PoolString& path;
        ~Restore() { path = PoolString(""); }
    } restore{lookPath};
    Hyiena& hyena = Place(CreateHyiena(nullptr, nullptr), Kind(167), {700, 700, 10, 10});
    // The waypoint's box starts at (-500, -500) and spans 2000 each way, so it lies under the
    // site. It is the only point on the hyena's one route.
    HyienaWayPoint& waypoint = Place(CreateHyienaWayPoint(), Kind(168), {-500, -500, 2000, 2000});
    hyena.routes.Append(PoolArray<Handle<>>());
    hyena.routes.At(0).Append(Handle<>::FromIndex(waypoint.ownHandle));
    // Returning is set first so the test can see that placing the site clears it.
    hyena.returning = true;

    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    ASSERT_TRUE(place.PlaceBuilding(hut));
    EXPECT_GT(hut->width, 0.0f);
    EXPECT_TRUE(hyena.heldByConstruction);
    EXPECT_FALSE(hyena.returning);
    // Given up before any work: the hyena may go home again.
    hut->FinishAction();
    EXPECT_FALSE(hyena.heldByConstruction);
    EXPECT_TRUE(hyena.returning);
}

TEST_F(BuildingJobTest, BuildDustRunsOverWorkOnUnfinishedOrDamagedBuildingsAndInQuakes)
{
    Start();
    // Finds the building attached to a place by matching the place's handle slot. It throws if
    // there is none, which fails the test.
    const auto on = [&](BuildPlace& place) -> BuildingObject&
    {
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* b = dynamic_cast<BuildingObject*>(level->ObjectAt(i)); b != nullptr && b->place.Slot() == place.ownHandle)
                return *b;
        throw 0;
    };
    BuildingObject& house = on(AddPlace(3, 200.0f));
    BuildingObject& sawmill = on(AddPlace(8, 300.0f));
    BuildingObject& well = on(AddPlace(1000, 400.0f));
    struct Case
    {
        const char* name;
        BuildingObject* building;
        int32_t levelNumber;
        bool quake;
        float timer;
        float progress;
        bool broken;
        bool shakes;
        bool dust;
    };
    // Each row sets the level number, quake, work timer, progress and the broken and shakes marks.
    // One zero-time Update must then leave every dust emitter started exactly as the last column
    // says. For a site, a timer of 0.5 starts dust but 0 and 0.9 do not. On level 22 a quake
    // starts dust for the factory and the marked house, but not for the repaired well or the main
    // building. On level 45 it does so only when marked, and on level 30 never.
    const Case cases[] = {
        {"site at work", &house, 5, false, 0.5f, 0.5f, false, false, true},
        {"site, timer at 0", &house, 5, false, 0.0f, 0.5f, false, false, false},
        {"site, timer at 0.9", &house, 5, false, 0.9f, 0.5f, false, false, false},
        {"repair at work", &house, 5, false, 0.5f, 1.0f, true, false, true},
        {"complete at work", &house, 5, false, 0.5f, 1.0f, false, false, false},
        {"quake, factory", &sawmill, 22, true, -1.0f, 1.0f, false, false, true},
        {"no quake, factory", &sawmill, 22, false, -1.0f, 1.0f, false, false, false},
        {"quake, unmarked house", &house, 22, true, -1.0f, 1.0f, false, false, false},
        {"quake, marked house", &house, 22, true, -1.0f, 1.0f, false, true, true},
        {"quake, repaired well", &well, 22, true, 0.5f, 1.0f, true, true, false},
        {"quake, main building", main, 22, true, -1.0f, 1.0f, false, true, false},
        {"level 45, unmarked factory", &sawmill, 45, true, -1.0f, 1.0f, false, false, false},
        {"level 45, marked factory", &sawmill, 45, true, -1.0f, 1.0f, false, true, true},
        {"quake elsewhere, marked house", &house, 30, true, -1.0f, 1.0f, false, true, false},
    };
    // The level number and quake state are put back after the loop, so later code sees the level
    // as it was.
    const int32_t number = level->levelNumber;
    for (const Case& c : cases)
    {
        BuildingObject& b = *c.building;
        ASSERT_GT(b.buildDust.Count(), 0) << c.name;
        level->levelNumber = c.levelNumber;
        level->quakeActive = c.quake;
        // quakeFlag is cleared for every case, so only quakeActive varies between cases.
        level->quakeFlag = false;
        b.WorkTimer = c.timer;
        b.buildProgress = c.progress;
        b.broken = c.broken;
        b.shakes = c.shakes;
        b.Update(0.0f);
        for (int32_t i = 0; i < b.buildDust.Count(); ++i)
            EXPECT_EQ(dynamic_cast<ParticlesObject*>(b.buildDust.ItemAt(i).Get())->started != 0, c.dust) << c.name;
    }
    level->levelNumber = number;
    level->quakeActive = false;
}

TEST_F(BuildingJobTest, ACancelledRepairOnlyRefunds)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    // A broken hut attached straight to the place makes StartAction queue a repair. Cancelling
    // that repair refunds the costs but leaves the hut on its place.
    hut->broken = true;
    place.AttachBuilding(hut);
    hut->StartAction();
    ASSERT_NE(QueuedJob(*hut.Get()), nullptr);
    hut->FinishAction();
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 10, 10, 10, 10}));
    EXPECT_FALSE(place.free);
    EXPECT_FALSE(hut->removeRequested);
}

TEST_F(BuildingJobTest, DemolitionPaysTheWorkerAndFreesThePlace)
{
    // The main building's one worker does it.
    HutRow().demolitionPeopleCost = 1;
    // The hut's look has a picture, so a press at its point lands on it.
    const std::string picture = "data\\images\\objects\\buildings\\druidhut\\hut";
    PutFramedAnimation(picture, {1, 60.0f, 50.0f});
    PoolString& lookPath = MetadataNative::gMetadata.Objects.Buildings.DruidHut.BuildingFields.Image.Path;
    lookPath = PoolString(picture.c_str());
    struct Restore
    {
        PoolString& path;
        ~Restore() { path = PoolString(""); }
    } restore{lookPath};
    // The panel's demolition button has its picture.
    PutFramedAnimation("data\\images\\gui\\demolition_button\\normal", {1, 50.0f, 30.0f});
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    // The hut is finished and attached directly, and holds 2 stone of its own, which the payout
    // adds to the row's 4.
    hut->buildProgress = 1.0f;
    place.AttachBuilding(hut);
    hut->OwnInfo.stoneProfit = 2;
    Step(5);
    // A full click: hover first, then press and release at the same point.
    const auto press = [&](FloatPoint at) {
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
    };
    // The panel's demolition button, then the hut, pressed where they stand.
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    ASSERT_NE(gui, nullptr);
    auto* toggle = dynamic_cast<GameObject*>(gui->demolitionButton.Get());
    ASSERT_NE(toggle, nullptr);
    // Pressing the button's middle turns demolition mode on. Pressing the hut then orders the
    // demolition and turns the mode off.
    press({toggle->x + toggle->width / 2.0f, toggle->y + toggle->height / 2.0f});
    ASSERT_EQ(gui->demolitionMode, 1);
    Step();
    ASSERT_GT(hut->width, 0.0f);
    press({hut->x + hut->width / 2.0f, hut->y + hut->height / 2.0f});
    EXPECT_EQ(gui->demolitionMode, 0);
    GlobalTask* job = QueuedJob(*hut.Get());
    ASSERT_NE(job, nullptr);
    // One worker comes from the edited row. The demolish step lasts the row's 5 s and is followed
    // by one more step.
    EXPECT_EQ(job->unitsNeeded, 1);
    EXPECT_EQ(job->refund.woodProfit, 1);
    EXPECT_TRUE(hut->demolishing);
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    auto* work = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(work->name.CStr(), "demolish");
    EXPECT_EQ(work->duration, 5.0f);
    // The demolition cost is paid at the order.
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 9, 10, 10, 10}));

    // The workers walk over, tear it down in 5 s and carry the payout home.
    for (int i = 0; i < int(60.0f / kStep) && !hut->removeRequested; ++i)
        Step();
    ASSERT_TRUE(hut->removeRequested);
    EXPECT_TRUE(place.free);
    EXPECT_TRUE(place.NormalSelectable);
    EXPECT_FALSE(hut->demolishing);
    EXPECT_EQ(Count("worker_demolition_finish"), 1);
    // Carried home: the demolition profit plus what the building held.
    for (int i = 0; i < int(60.0f / kStep) && Stock()[2] == 10; ++i)
        Step();
    // Stone is 10 + 4 + 2 = 16, and wood stays at the 9 paid at the order.
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 9, 16, 10, 10}));
}

TEST_F(BuildingJobTest, WateringWithoutAPourToTimeItIsRefused)
{
    // The burning house is charged from the house1_fire row: 3 wood and 1 person.
    ObjectInfo& fire = BalanceRow("house1_fire");
    fire.woodCost = 3;
    fire.peopleCost = 1;
    Start();
    Give(10);
    People(3.0f);
    Handle<House> house = CreateHouse(0, 1);
    ASSERT_TRUE(house->burning);
    level->AddObject(house);
    // Without a worker in the main building nothing times the pour: refused, nothing paid.
    const Handle<> first = main->workers.ItemAt(0);
    main->workers.Clear();
    house->StartAction();
    EXPECT_EQ(QueuedJob(*house.Get()), nullptr);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 10);
    EXPECT_EQ(house->WorkTimer, -1.0f);

    // With one, the pour lasts one play of its animation, paid from the fire row.
    main->workers.Append(first);
    house->StartAction();
    GlobalTask* job = QueuedJob(*house.Get());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 7);
    auto* approach = dynamic_cast<Task*>(job->approachTasks.ItemAt(0).Get());
    EXPECT_STREQ(approach->name.CStr(), "water_run");
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    auto* pour = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(pour->name.CStr(), "water_pour");
    EXPECT_GT(pour->duration, 0.0f);
    auto* back = dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get());
    EXPECT_EQ(back->target.Slot(), level->mainBuilding.Slot());

    // The end of the watering: the fire out, the row back, burnt.
    const Handle<> task(pour->ownHandle, true);
    // Invoking the pour's end callback directly ends the watering without stepping the level.
    pour->onEnd.Invoke(task);
    EXPECT_FALSE(house->burning);
    EXPECT_TRUE(house->burnt);
    // The house's row pointer moves from the fire row back to house1.
    EXPECT_EQ(house->Info, &BalanceRow("house1"));
}

TEST_F(BuildingJobTest, TheSitesDustAndTheCompletionBurstEmitWhereTheBuildingStands)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = AddPlace(0, 420.0f, 260.0f);
    Handle<DruidHut> hut = CreateDruidHut();
    ASSERT_TRUE(place.PlaceBuilding(hut));
    auto& dust = *dynamic_cast<ParticlesObject*>(hut->buildDust.ItemAt(0).Get());
    auto& burst = *dynamic_cast<ParticlesObject*>(hut->upgradeBurst.Get());
    // An emitter's newest item, where the level's steps put it.
    const auto newest = [](const ParticlesObject& effect) {
        return FloatPoint{effect.items.ItemAt(effect.items.Count() - 1).x,
                          effect.items.ItemAt(effect.items.Count() - 1).y};
    };
    // Waits up to 20 s for the site's dust to start, then three more steps so it has emitted
    // items.
    for (int i = 0; i < int(20.0f / kStep) && !dust.started; ++i)
        Step();
    ASSERT_EQ(dust.started, 1);
    Step(3);
    ASSERT_GT(dust.items.Count(), 0);
    const FloatPoint record{float(dust.placementRecord->x), float(dust.placementRecord->y)};
    // The dust emits at the place's centre truncated to whole units, plus the dust record's
    // offset. For example, a place 100 wide at x 420 gives 470 plus the record's x.
    const FloatPoint centre{float(int32_t(place.x + place.width / 2.0f)) + record.x,
                            float(int32_t(place.y + place.height / 2.0f)) + record.y};
    EXPECT_EQ(newest(dust).x, centre.x);
    EXPECT_EQ(newest(dust).y, centre.y);
    // The level's drawing shows the dust there over the next seconds of the work, and none at the
    // settings record's own point.
    ASSERT_LT(hut->buildProgress, 0.3f);
    for (int second = 0; second < 2; ++second)
    {
        SCOPED_TRACE(second);
        const std::vector<host::RecordedDraw> draws = DrawFrame();
        EXPECT_GT(testkit::DotsNear(draws, centre), 0);
        // No dots may lie within 20 units of the record's bare point, so the offset is never drawn
        // on its own.
        EXPECT_EQ(testkit::DotsNear(draws, record, 20.0f), 0);
        // One second of steps passes between the two checked frames.
        Step(int32_t(1.0f / kStep));
    }

    for (int i = 0; i < int(20.0f / kStep) && hut->buildProgress < 1.0f; ++i)
        Step();
    ASSERT_EQ(hut->buildProgress, 1.0f);
    Step();
    ASSERT_GT(burst.items.Count(), 0);
    // Over the building's anchor, 20 above the place's corner.
    const float anchorX = hut->editorRecord != nullptr ? hut->editorRecord->hotSpotX : 0.0f;
    const FloatPoint burstRecord{float(burst.placementRecord->x), float(burst.placementRecord->y)};
    const FloatPoint own = hut->placementRecord != nullptr
                               ? FloatPoint{float(hut->placementRecord->x), float(hut->placementRecord->y)}
                               : FloatPoint{0.0f, 0.0f};
    EXPECT_NEAR(newest(burst).x, place.x + own.x + hut->width * anchorX + burstRecord.x, 0.01f);
    // Vertically the burst sits 20 above the place's y, plus the hut's own offset and the burst
    // record's offset.
    EXPECT_NEAR(newest(burst).y, place.y + own.y - 20.0f + burstRecord.y, 0.01f);
}
} // namespace
