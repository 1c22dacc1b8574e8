/*
 * Tests for the main building, build places, druid huts and the building cast functions, on a
 * level fixture whose Start builds a level with a main building. The main building tests cover its
 * workers across Detach and Attach, door sounds, periodic income, the running-feet loop and draw
 * state. The build place tests map the saved building value to the building made at load. They
 * also cover drawing, shaking, paying for and queueing a construction, the enable fade and arrow,
 * and the refusal of an unreachable place. The druid hut tests follow the links between hut, druid
 * and the level's hut list.
 */
#include "BuildingLevelFixture.h"

#include "engine/sound/SoundLib.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingCasts.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/Factory.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/ShuttleStation.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ValueObject.h"
#include "game/level/TaskCreators.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Bonuses.h"
#include "game/units/Druid.h"
#include "game/units/DruidBear.h"
#include "testkit/ClassTable.h"

#include <functional>
#include <typeinfo>

namespace
{
using namespace Game;
using buildingtest::BuildingLevelTest;

class MainBuildingTest : public BuildingLevelTest
{
};

TEST_F(MainBuildingTest, EachAttachMakesOneWorkerAtTheEntranceAndDetachTakesThemAll)
{
    Start();
    // Start attaches the main building once, which gives one worker.
    ASSERT_EQ(main->workers.Count(), 1);
    auto* worker = dynamic_cast<Worker*>(main->workers.ItemAt(0).Get());
    ASSERT_NE(worker, nullptr);
    const FloatPoint anchor = worker->GetHotSpot();
    // The worker's hot spot is put on the entrance at (110,140), so its position is the entrance
    // minus the anchor.
    EXPECT_EQ(worker->x, 110.0f - anchor.x);
    EXPECT_EQ(worker->y, 140.0f - anchor.y);
    EXPECT_GE(level->objects.IndexOf(main->workers.ItemAt(0)), 0);

    const Handle<> building = Handle<>::FromIndex(main->ownHandle);
    const Handle<> first = main->workers.ItemAt(0);
    // Detach takes every worker off both the building and the level.
    main->Detach(level);
    EXPECT_EQ(main->workers.Count(), 0);
    EXPECT_LT(level->objects.IndexOf(first), 0);
    main->Attach(level);
    EXPECT_EQ(main->workers.Count(), 1);
    // Attaching again makes a new worker in a new slot rather than reusing the old one.
    EXPECT_NE(main->workers.ItemAt(0).Slot(), first.Slot());
}

TEST_F(MainBuildingTest, DoorSoundsOncePerRunOfOneDirection)
{
    Start();
    // Three leaves a few frames apart form one run and sound once.
    main->OnWorkerLeave();
    Step(5);
    main->OnWorkerLeave();
    Step(5);
    main->OnWorkerLeave();
    EXPECT_EQ(Count("building_ppl_out"), 1);
    // A change of direction ends the run, so the in sound and the next out sound each play at
    // once.
    main->OnWorkerEnter();
    EXPECT_EQ(Count("building_ppl_in"), 1);
    main->OnWorkerLeave();
    EXPECT_EQ(Count("building_ppl_out"), 2);
    // Half a second of quiet and the same direction sounds again.
    Step(31);
    main->OnWorkerLeave();
    EXPECT_EQ(Count("building_ppl_out"), 3);
}

TEST_F(MainBuildingTest, IncomeOncePerPeriodAlsoBrokenOrFrozen)
{
    ObjectInfo& row = BalanceRow("main building");
    row.updateTime = 1.0f;
    row.woodProfit = 5;
    row.foodProfit = 2;
    Start();
    // A long frame holding three periods pays one; the remainder is dropped.
    main->Update(3.5f);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 5);
    EXPECT_EQ(level->AvailableAmount(Level::FoodCounter), 2);
    EXPECT_EQ(main->generationTime, 0.0f);
    // Being broken or frozen does not stop the income: one more period pays 5 more wood.
    main->broken = true;
    main->frozen = true;
    main->Update(1.0f);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 10);
    // While upgrading, nothing is paid.
    main->upgrading = true;
    main->Update(2.0f);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 10);
}

TEST_F(MainBuildingTest, ARowWithoutAPositivePeriodPaysNothingAndReturns)
{
    // A period of 0 or below pays nothing and leaves the progress at 0, even over two updates.
    for (const float period : {0.0f, -1.0f})
    {
        SCOPED_TRACE(period);
        ObjectInfo& row = BalanceRow("main building");
        row.updateTime = period;
        row.woodProfit = 5;
        Start();
        main->Update(1.0f);
        main->Update(1.0f);
        EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 0);
        EXPECT_EQ(main->GetGenerationProgress(), 0.0f);
    }
}

TEST_F(MainBuildingTest, RunningFeetWhileSomeoneRunsAndNotWhilePaused)
{
    for (const bool snow : {false, true})
    {
        SCOPED_TRACE(snow);
        Start(5, snow);
        const char* loop = snow ? "people_run_snow" : "people_run";
        auto* worker = dynamic_cast<Worker*>(main->workers.ItemAt(0).Get());
        // With no busy worker on a walk, there is no channel.
        main->Update(0.0f);
        EXPECT_EQ(main->runChannel.Get(), nullptr);
        Handle<Task> walk = MakeMoveTask(Handle<>::FromIndex(worker->ownHandle), level->mainBuilding);
        worker->currentTask = walk;
        worker->busy = true;
        // A busy worker whose task is a walk starts the loop; further updates keep the one
        // channel.
        main->Update(0.0f);
        ASSERT_NE(main->runChannel.Get(), nullptr);
        EXPECT_EQ(Count(loop), 1);
        EXPECT_TRUE(main->runChannel->IsPlaying());
        main->Update(0.0f);
        EXPECT_EQ(Count(loop), 1);

        auto* ambience = dynamic_cast<AmbientSoundManager*>(game->ambientSoundManager.Get());
        if (ambience == nullptr)
        {
            game->ambientSoundManager = CreateAmbientSoundManager();
            ambience = dynamic_cast<AmbientSoundManager*>(game->ambientSoundManager.Get());
        }
        // Either pause, effects or freeze, stops the loop; clearing it starts a new one.
        for (bool* flag : {&ambience->effectsPaused, &ambience->freezePaused})
        {
            *flag = true;
            main->Update(0.0f);
            EXPECT_EQ(main->runChannel.Get(), nullptr);
            *flag = false;
            main->Update(0.0f);
            EXPECT_NE(main->runChannel.Get(), nullptr);
        }
        // On its route's end the walk no longer needs one.
        walk->needsRoute = 0;
        const ChannelRef playing = main->runChannel;
        main->Update(0.0f);
        EXPECT_EQ(main->runChannel.Get(), nullptr);
        EXPECT_FALSE(playing->IsPlaying());
        // Cleared so the next snow case starts from an idle worker and no ambient manager.
        worker->currentTask = Handle<>();
        game->ambientSoundManager = Handle<>();
    }
}

TEST_F(MainBuildingTest, TheFlagGoesWithTheDefaultBlendAndTheQueueIsPutBack)
{
    Start();
    BlendPreset preset{};
    queue->SetBlendPreset(&preset);
    queue->tint = Color{10, 20, 30, 40};
    // The queue's preset and tint are the same after the flag is drawn as they were set before.
    main->Draw(*queue);
    EXPECT_EQ(queue->SelectedPreset(), &preset);
    EXPECT_EQ(queue->tint.bytes[0], 10);
    EXPECT_EQ(queue->tint.bytes[3], 40);
    // Restores the null preset and white tint for later draws.
    queue->SetBlendPreset(nullptr);
    queue->tint = Color{255, 255, 255, 255};
}

class BuildPlaceTest : public BuildingLevelTest
{
protected:
    // The building standing on the place: the level object whose place is this one.
    BuildingObject* On(const BuildPlace& place)
    {
        // Linear scan for the first building whose place handle equals this place's own handle;
        // null if none.
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* b = dynamic_cast<BuildingObject*>(level->ObjectAt(i)); b != nullptr && b->place.Slot() == place.ownHandle)
                return b;
        return nullptr;
    }
};

TEST_F(BuildPlaceTest, TheBuildingValueNamesWhatStandsAtLoad)
{
    Start();
    struct Row
    {
        int32_t value;
        const std::type_info* type; // none: the place stays empty
        int32_t kind;
        bool broken;
    };
    // Values 1 to 6 are houses of kind 0 to 5, and 7 to 13 the factories and the hut. Values 14 to
    // 26 are the same buildings broken (14 is value 1 broken, 19 value 6, 26 the hut), and 1000 to
    // 1002 the wells and the third food factory. Values 0, 27, 999 and 1003 leave the place empty.
    const Row rows[] = {
        {1, &typeid(House), 0, false},        {6, &typeid(House), 5, false},
        {7, &typeid(FoodFactory), 0, false},  {8, &typeid(WoodFactory), 0, false},
        {9, &typeid(StoneFactory), 0, false}, {10, &typeid(FoodFactory2), 0, false},
        {11, &typeid(WoodFactory2), 0, false}, {12, &typeid(StoneFactory2), 0, false},
        {13, &typeid(DruidHut), 0, false},    {14, &typeid(House), 0, true},
        {19, &typeid(House), 5, true},        {20, &typeid(FoodFactory), 0, true},
        {26, &typeid(DruidHut), 0, true},     {1000, &typeid(WaterFactory), 0, false},
        {1001, &typeid(FoodFactory3), 0, false}, {1002, &typeid(WaterFactory2), 0, false},
        {0, nullptr, 0, false},               {27, nullptr, 0, false},
        {999, nullptr, 0, false},             {1003, nullptr, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        BuildPlace& place = AddPlace(row.value);
        BuildingObject* building = On(place);
        EXPECT_EQ(place.free, row.type == nullptr);
        if (row.type == nullptr)
        {
            EXPECT_EQ(building, nullptr);
            continue;
        }
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(typeid(*building), *row.type);
        EXPECT_EQ(building->broken, row.broken);
        EXPECT_EQ(place.holdsBroken, row.broken);
        // A building made at load is finished, with full progress and fade.
        EXPECT_EQ(building->buildProgress, 1.0f);
        EXPECT_EQ(building->builtFade, 1.0f);
        if (auto* house = dynamic_cast<House*>(building))
        {
            EXPECT_EQ(house->kind, row.kind);
        }
        // A place holding a building takes no clicks.
        EXPECT_FALSE(place.NormalSelectable);
    }
}

TEST_F(BuildPlaceTest, AWellsPlaceDrawsNothingOfItsOwn)
{
    Start();
    PutFramedAnimation("data\\images\\objects\\buildings\\buildingplace\\ground", {1, 40, 30});
    BuildPlace& plain = AddPlace(0);
    // The first frame's draws are discarded; the check is on the second.
    DrawsOfFrame([&] { plain.Draw(*queue); queue->Flush(); });
    EXPECT_FALSE(DrawsOfFrame([&] { plain.Draw(*queue); queue->Flush(); }).empty());
    for (const int32_t well : {1000, 1002})
    {
        BuildPlace& place = AddPlace(well);
        // Values 1000 and 1002 hold wells, and their places draw nothing, not even the ground.
        EXPECT_TRUE(DrawsOfFrame([&] { place.Draw(*queue); queue->Flush(); }).empty()) << well;
    }
}

TEST_F(BuildPlaceTest, DeltaRefreshTimeRaisesAHousesGenerationAndShakeMarksTheBuilding)
{
    Start();
    // Value 3 is a house; the "shake" tag makes it shake and the delta raises its generation time
    // to 7.5.
    BuildPlace& place = AddPlace(3, 300.0f, 300.0f,
                                 [](GameObjectEditor& p)
                                 {
                                     p.deltaRefreshTime = 7.5f;
                                     p.tag = PoolString("shake");
                                 });
    BuildingObject* house = On(place);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->generationTime, 7.5f);
    EXPECT_TRUE(house->shakes);
    BuildPlace& hut = AddPlace(13, 400.0f, 300.0f, [](GameObjectEditor& p) { p.deltaRefreshTime = 7.5f; });
    // A druid hut keeps a generation time of 0 despite the delta, and without the tag it does not
    // shake.
    EXPECT_EQ(On(hut)->generationTime, 0.0f);
    EXPECT_FALSE(On(hut)->shakes);
}

TEST_F(BuildPlaceTest, PlaceBuildingPaysAndQueuesOnlyWhenTheLevelCan)
{
    ObjectInfo& row = BalanceRow("druid hut");
    row.woodCost = 10;
    row.stoneCost = 4;
    row.peopleCost = 1;
    row.timeCost = 3.0f;
    Start();
    People(0.0f);
    BuildPlace& place = AddPlace(0, 300.0f, 300.0f, [](GameObjectEditor& p) { p.tag = PoolString("shake"); });

    // Too poor: nothing paid or linked; the caller's handle is the building's only one.
    Handle<DruidHut> poor = CreateDruidHut();
    // Stock is empty here, so the hut's wood and stone cannot be paid even with people.
    People(3.0f);
    EXPECT_FALSE(place.PlaceBuilding(poor));
    EXPECT_TRUE(place.free);
    EXPECT_EQ(poor->place.Slot(), 0);
    EXPECT_EQ(level->objects.IndexOf(poor), -1);
    EXPECT_EQ(QueuedJob(*poor.Get()), nullptr);
    const int32_t slot = poor.Slot();
    poor = Handle<DruidHut>();
    // No other handle was taken, so dropping the caller's leaves the slot with no holder.
    EXPECT_EQ(SlotCount(slot), 0u);

    // No workers: the same.
    Give(20);
    People(0.0f);
    // With no people and nonHardcore cleared there are no workers; the placement fails and all
    // five stocks stay at 20.
    dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get())->nonHardcore = false;
    Handle<DruidHut> idle = CreateDruidHut();
    EXPECT_FALSE(place.PlaceBuilding(idle));
    EXPECT_EQ(Stock(), (std::vector<int32_t>{20, 20, 20, 20, 20}));

    People(3.0f);
    Handle<DruidHut> hut = CreateDruidHut();
    EXPECT_TRUE(place.PlaceBuilding(hut));
    // Paying takes the 10 wood and 4 stone from the second and third stock entries.
    EXPECT_EQ(Stock(), (std::vector<int32_t>{20, 10, 16, 20, 20}));
    EXPECT_FALSE(place.free);
    EXPECT_EQ(hut->place.Slot(), place.ownHandle);
    // The hut is linked to the place and given a built callback and the place's shake.
    EXPECT_TRUE(hut->onBuilt.IsSet());
    EXPECT_TRUE(hut->shakes);
    EXPECT_EQ(place.WorkTimer, 0.0f);
    EXPECT_EQ(hut->WorkTimer, 0.0f);
    GlobalTask* job = QueuedJob(*hut.Get());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->unitsNeeded, 1);
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    auto* build = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(build->name.CStr(), "build");
    // The build step lasts the row's timeCost.
    EXPECT_EQ(build->duration, 3.0f);
    EXPECT_EQ(job->refund.woodProfit, 10);
    // The refund equals the wood and stone paid.
    EXPECT_EQ(job->refund.stoneProfit, 4);
    // The construction's end clears the place's work.
    hut->OnBuilt();
    EXPECT_EQ(place.WorkTimer, -1.0f);
}

TEST_F(BuildPlaceTest, EnableFadeAndTheArrowOfAFreedPlace)
{
    Start();
    BuildPlace& place = AddPlace(0);
    auto* arrow = dynamic_cast<ArrowIcon*>(place.arrow.Get());
    ASSERT_NE(arrow, nullptr);
    place.SetEnabled(true);
    // Enabling a place that was never disabled shows no arrow.
    EXPECT_EQ(arrow->shown, 0);
    place.SetEnabled(false);
    EXPECT_EQ(place.enableFade, 0.5f);
    EXPECT_FALSE(place.IsEnabled());
    place.SetEnabled(true);
    EXPECT_EQ(arrow->shown, 1);
    // Enabling the place again after it was disabled shows its arrow after a 1 s delay.
    EXPECT_EQ(arrow->delay, 1.0f);
    place.Update(0.25f);
    // The fade climbs 1 per second (0.5 + 0.25 = 0.75); the place counts as enabled only once two
    // more quarters bring the fade to full.
    EXPECT_EQ(place.enableFade, 0.75f);
    EXPECT_FALSE(place.IsEnabled());
    place.Update(0.25f);
    place.Update(0.25f);
    EXPECT_TRUE(place.IsEnabled());
    // A place holding a building shows no arrow when enabled again.
    arrow->shown = 0;
    BuildPlace& taken = AddPlace(1, 400.0f, 300.0f);
    taken.SetEnabled(false);
    taken.SetEnabled(true);
    EXPECT_EQ(dynamic_cast<ArrowIcon*>(taken.arrow.Get())->shown, 0);
}

TEST_F(BuildPlaceTest, AnUnreachablePlaceRefusesWithOneVoiceAtATime)
{
    Start();
    BuildPlace& place = AddPlace(0);
    place.reachable = false;
    // A click on an unreachable place shows the no icon and plays both the voice and the
    // wrong-click sound.
    place.OnMouseDown({310.0f, 310.0f}, 0);
    EXPECT_TRUE(dynamic_cast<InfoIcon*>(place.NoIcon.Get())->shown);
    EXPECT_EQ(Count("worker_no_path"), 1);
    EXPECT_EQ(Count("wrongclick"), 1);
    place.OnMouseDown({310.0f, 310.0f}, 0);
    EXPECT_EQ(Count("worker_no_path"), 1);
    // While the voice still plays, a second click repeats only the wrong-click sound.
    EXPECT_EQ(Count("wrongclick"), 2);
    sndStop(place.noPathVoice->engineSound);
    place.OnMouseDown({310.0f, 310.0f}, 0);
    // Once the voice is stopped, it can play again.
    EXPECT_EQ(Count("worker_no_path"), 2);
}

TEST_F(BuildPlaceTest, TheTenCastsTakeTheirClassAndItsSubclasses)
{
    Start();
    Handle<> house = CreateHouse(0, 0);
    Handle<> farm = CreateFoodFactory(0);
    Handle<> well = CreateWaterFactory();
    Handle<> well2 = CreateWaterFactory2();
    Handle<> hut = CreateDruidHut();
    Handle<> worker = CreateWorker();
    Handle<> druid = CreateDruid(Handle<>());
    Handle<> place = CreateBuildPlace(placeKind, objects.Placement());
    const Handle<> mainHandle = Handle<>::FromIndex(main->ownHandle);
    using Cast = std::function<int32_t(const Handle<>&)>;
    // Wraps a cast that takes a slot and a pointer into one that returns the resulting slot, 0
    // when the cast refuses.
    auto slotOf = [](auto cast) { return Cast([cast](const Handle<>& h) { return cast(h.Slot(), h.Get()).Slot(); }); };
    struct Row
    {
        const char* name;
        Cast cast;
        std::vector<Handle<>> accepted;
    };
    // Each cast accepts only the listed objects, of its class and subclasses, and gives slot 0 for
    // all others; DruidBear and ShuttleStation accept none of these.
    const std::vector<Row> rows = {
        {"MainBuilding", slotOf(CastToMainBuilding), {mainHandle}},
        {"Factory", slotOf(CastToFactory), {farm, well, well2}},
        {"DruidBear", slotOf(CastToDruidBear), {}},
        {"ShuttleStation", slotOf(CastToShuttleStation), {}},
        {"BuildingObject", slotOf(CastToBuildingObject), {mainHandle, house, farm, well, well2, hut}},
        {"Worker", slotOf(CastToWorker), {worker}},
        {"WaterFactory", slotOf(CastToWaterFactory), {well}},
        {"WaterFactory2", slotOf(CastToWaterFactory2), {well2}},
        {"House", slotOf(CastToHouse), {house}},
        {"BuildPlace", slotOf(CastToBuildPlace), {place}},
    };
    const std::vector<Handle<>> all = {mainHandle, house, farm, well, well2, hut, worker, druid, place};
    for (const Row& row : rows)
        for (const Handle<>& object : all)
        {
            const bool accepted =
                std::any_of(row.accepted.begin(), row.accepted.end(), [&](const Handle<>& h) { return h.Slot() == object.Slot(); });
            EXPECT_EQ(row.cast(object), accepted ? object.Slot() : 0) << row.name << " " << typeid(*object.Get()).name();
        }
    // A null object casts to slot 0.
    EXPECT_EQ(CastToHouse(0, nullptr).Slot(), 0);
}

class DruidHutTest : public BuildPlaceTest
{
protected:
    // Assumes the place holds a druid hut.
    DruidHut& HutOn(BuildPlace& place) { return *dynamic_cast<DruidHut*>(On(place)); }
};

TEST_F(DruidHutTest, ACompleteHutIsListedWithADruidAtItsEntrance)
{
    Start();
    DruidHut& hut = HutOn(AddPlace(13));
    ASSERT_EQ(level->druidHuts.Count(), 1);
    EXPECT_EQ(level->druidHuts.ItemAt(0).Slot(), hut.ownHandle);
    // A finished hut joins the level's hut list and gets a druid linked back to it.
    auto* druid = dynamic_cast<Druid*>(hut.druid.Get());
    ASSERT_NE(druid, nullptr);
    EXPECT_EQ(druid->hut.Slot(), hut.ownHandle);
    const FloatPoint entrance = hut.GetEntrancePoint();
    const FloatPoint anchor = druid->GetHotSpot();
    // The druid's hot spot stands on the hut's entrance.
    EXPECT_EQ(druid->x, entrance.x - anchor.x);
    EXPECT_EQ(druid->y, entrance.y - anchor.y);
    EXPECT_GE(level->objects.IndexOf(hut.druid), 0);
}

TEST_F(DruidHutTest, OnLevel35TheStartingDruidStandsOnThePlacesPosition)
{
    Start(35);
    DruidHut& hut = HutOn(AddPlace(13, 320.0f, 280.0f));
    auto* druid = dynamic_cast<Druid*>(hut.druid.Get());
    ASSERT_NE(druid, nullptr);
    // On level 35 the druid's position is the place's position itself, not the entrance.
    EXPECT_EQ(druid->x, 320.0f);
    EXPECT_EQ(druid->y, 280.0f);
}

TEST_F(DruidHutTest, ABrokenHutGetsItsDruidFromTheRepairAndKeepsItThroughABreak)
{
    Start();
    GoalsPanel& goals = PutGoalsPanel();
    Goal(54, 3);
    // Value 26 is a broken hut: not listed and without a druid until repaired.
    DruidHut& hut = HutOn(AddPlace(26));
    EXPECT_EQ(level->druidHuts.Count(), 0);
    EXPECT_EQ(hut.druid.Slot(), 0);
    // Broken huts take clicks (the repair); intact ones none outside the demolition mode.
    hut.Update(0.0f);
    EXPECT_TRUE(hut.NormalSelectable);

    // The repair lists the hut, makes its druid, plays the finish sound and credits goal 54.
    hut.OnRepairDone(Handle<>());
    EXPECT_EQ(level->druidHuts.Count(), 1);
    const int32_t first = hut.druid.Slot();
    EXPECT_GT(first, 0);
    EXPECT_EQ(Count("house_finish"), 1);
    EXPECT_EQ(goals.GetGoalItem(54)->GetProgress(), 1);
    hut.Update(0.0f);
    EXPECT_FALSE(hut.NormalSelectable);

    hut.broken = true;
    hut.OnRepairDone(Handle<>());
    EXPECT_EQ(level->druidHuts.Count(), 1);
    // A second repair keeps the first druid and the single listing.
    EXPECT_EQ(hut.druid.Slot(), first);
    // The second repair still credits the goal and plays the sound.
    EXPECT_EQ(Count("house_finish"), 2);
    EXPECT_EQ(goals.GetGoalItem(54)->GetProgress(), 2);
}

TEST_F(DruidHutTest, ABurningHutStartsBrokenWithoutADruid)
{
    Start();
    Handle<DruidHut> hut = CreateDruidHut();
    hut->burnt = true;
    hut->buildProgress = 1.0f;
    level->AddObject(hut);
    // A burnt hut is broken on joining the level and gets no druid.
    EXPECT_TRUE(hut->broken || hut->IsBroken());
    EXPECT_EQ(hut->druid.Slot(), 0);
    EXPECT_EQ(level->druidHuts.Count(), 0);
}

TEST_F(DruidHutTest, DemolitionUnlinksTheDruidWhoStaysOnTheLevel)
{
    Start();
    DruidHut& hut = HutOn(AddPlace(13));
    const Handle<> druid = hut.druid;
    // Demolition removes the listing and both links, but the druid stays on the level.
    hut.OnDemolished();
    EXPECT_EQ(level->druidHuts.Count(), 0);
    EXPECT_EQ(hut.druid.Slot(), 0);
    EXPECT_EQ(dynamic_cast<Druid*>(druid.Get())->hut.Slot(), 0);
    EXPECT_GE(level->objects.IndexOf(druid), 0);
    PoolArray<Handle<>> found;
    level->FindNearestDruids(1, found, Handle<>::FromIndex(main->ownHandle));
    // A druid without a hut is not found among the nearest druids.
    EXPECT_EQ(found.Count(), 0);
}

TEST_F(DruidHutTest, OnLevel40ClicksStartNothing)
{
    Start(40);
    DruidHut& hut = HutOn(AddPlace(26));
    // On level 40 the hut is flagged, and even with the stock from Give(100) a click queues no job
    // and leaves no work running.
    EXPECT_TRUE(hut.hutFlag);
    Give(100);
    hut.StartAction();
    EXPECT_EQ(QueuedJob(hut), nullptr);
    EXPECT_EQ(hut.WorkTimer, -1.0f);
}
} // namespace
