/*
 * Tests for tutorial tips aimed at world objects and at the shop. The cases cover zones choosing
 * the object whose anchor is nearest their corner, the manager's zone list, tips whose object is
 * missing, triggers read from counters, workers and building state, build-place and garden
 * targets, and tips closing when their target gets busy or the shop opens from it. They also cover
 * the world highlight's draw, and shop tab and card tips that pass presses through. The fixture
 * registers tutorial images, panel counters and a worker manager. Its helpers place objects with a
 * chosen hot spot, create zones by id and build a shop with three tabs and three cards on the
 * first.
 */
#include "TutorialTestSupport.h"

#include "game/app/ObjectsInfo.h"
#include "game/buildings/BuildPlace.h"
#include "game/hud/ArrowIcon.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopButton.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialZone.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/MapObject.h"
#include "game/quests/Bonuses.h"
#include "game/types/Editor.h"
#include "testkit/PanelCounters.h"
#include "testkit/ShopPictures.h"

#include <cmath>
#include <vector>

namespace
{
using namespace tutorialtest;

class ObjectTips : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        // All are 40 x 20; the world-tip draw case sizes its lit area from the 20 height.
        for (const char* name : {"light_circle", "light_circle_big", "light_circle_shadow", "light_circle_shadow_big",
                                 "shop_tab_shadow", "shop_item_tutorial_corner", "shop_item_tutorial_border"})
            AddImage(std::string("data\\images\\gui\\tutorial\\") + name, 0.0f, 0.0f, 40.0f, 20.0f);
        testkit::PutPanelCounters(*gui.Get());
        // Made with false: only free workers count toward the worker trigger. The trigger case
        // later swaps in a manager made with true.
        level->workerQueue = CreateGlobalTaskManager(false);
    }

    void TearDown() override
    {
        shop = Handle<ShopDialog>();
        TutorialTest::TearDown();
    }

    void SetAmount(int32_t counter, int32_t amount)
    {
        // Sets the base amount and gives the counter a new animated amount; the trigger cases
        // expect exactly the amount passed here.
        ValueObject& c = level->Counter(counter);
        c.baseAmount = amount;
        c.amount = AnimatedFloat{0.0f, 0.0f, 1.0f, 1.0f, 2};
    }

    template <class T> T& Put(const Handle<T>& object, FloatRect rect, float hotX = 0.5f, float hotY = 0.5f)
    {
        // Every placement reuses kind record 45, with its hot spot rewritten first. The anchor is
        // the rect's origin plus the hot spot times its size, so {90, 90, 40, 40} at 0.5 anchors
        // at (110, 110).
        ObjectEditor* kind = objects.Kind(45);
        kind->hotSpotX = hotX;
        kind->hotSpotY = hotY;
        return objects.Place(*level.Get(), object, kind, rect);
    }

    TutorialZone& Zone(int32_t id, float x, float y)
    {
        // Placement coordinates are whole numbers, so x and y are truncated. order carries the
        // zone's id, which tips name in their zone field.
        GameObjectEditor* placement = objects.Placement();
        placement->x = int32_t(x);
        placement->y = int32_t(y);
        placement->order = id;
        Handle<TutorialZone> zone = CreateTutorialZone(placement);
        level->AddObject(zone);
        return *zone.Get();
    }

    // The shop with its three tabs and a page of three cards on the houses tab.
    ShopDialog& MakeShop()
    {
        for (const char* name : {"tab", "tab_selected", "main_border_side", "main_border_top", "main_border_top_corner",
                                 "main_border_bot", "main_border_bot_corner"})
            AddImage(std::string("data\\images\\gui\\shop\\") + name, 0.0f, 0.0f, 40.0f, 30.0f);
        for (const char* look : {"inactive", "normal", "selected"})
        {
            AddImage(std::string("data\\images\\gui\\shop\\item_corner_") + look, 0, 0, 12, 12);
            AddImage(std::string("data\\images\\gui\\shop\\item_background_") + look, 0, 0, 8, 6);
        }
        for (const char* name : {"item_lock", "item_frame_selected", "druid_text_back", "help_arrow", "help_background",
                                 "help_border", "help_corner"})
            AddImage(std::string("data\\images\\gui\\shop\\") + name, 0, 0, 20, 20);
        testkit::PutShopAnimations();
        shop = CreateShopDialog();
        // The shop sits at (200, 100), 600 x 500; the press and anchor positions in the shop cases
        // add this origin.
        shop->x = 200.0f;
        shop->y = 100.0f;
        shop->width = 600.0f;
        shop->height = 500.0f;
        gui->shopDialog = shop;
        level->AddObject(shop);
        Handle<TabControl> tabs = CreateTabControl();
        tabs->width = 600.0f;
        tabs->height = 500.0f;
        shop->AddChild(tabs);
        shop->tabs = tabs;
        Handle<> pages[3];
        for (int t = 0; t < 3; ++t)
        {
            Handle<TabItem> page = CreateTabItem();
            // The headers lie at x 20, 70 and 120, each 40 x 30. On screen, the houses header
            // spans 220 to 260 and the upgrades header 320 to 360.
            page->headerRect = FloatRect{20.0f + 50.0f * float(t), 0.0f, 40.0f, 30.0f};
            tabs->AddChild(page);
            pages[t] = page;
        }
        shop->housesTab = pages[0];
        shop->resourcesTab = pages[1];
        shop->upgradesTab = pages[2];
        tabs->selectedTab = Handle<TabItem>(pages[0].Slot(), true);
        // Three cards, 120 x 150, at x 30, 180 and 330, all children of the houses page.
        for (int c = 0; c < 3; ++c)
        {
            Handle<ShopButton> card = CreateShopButton();
            card->x = 30.0f + 150.0f * float(c);
            card->y = 60.0f;
            card->width = 120.0f;
            card->height = 150.0f;
            static_cast<Control*>(pages[0].Get())->AddChild(card);
        }
        return *shop.Get();
    }

    void OpenShop(float openValue = 1.0f)
    {
        // openValue below 1 leaves the shop half open; the tab case uses 0.5.
        shop->isOpen = true;
        shop->openValue = openValue;
    }

    Handle<ShopDialog> shop;
    testkit::LevelObjects objects;
};

TEST_F(ObjectTips, AZoneTakesTheOverlappedObjectWhoseAnchorIsNearestItsCorner)
{
    // Distances from the corner (100, 100) are about 14.1 to (110, 110), about 8.5 to (106, 106),
    // and about 2.8 to the bonus's (102, 102) later.
    TutorialZone& zone = Zone(1, 100.0f, 100.0f);
    Put(CreateObject<MapObject>(), {90, 90, 40, 40});                  // anchor (110, 110)
    MapObject& nearest = Put(CreateObject<MapObject>(), {100, 100, 12, 12}); // anchor (106, 106)
    // It spans x 95 to 105 and y 90 to 100, so it meets the zone only along the top edge and is
    // not taken.
    Put(CreateObject<MapObject>(), {95, 90, 10, 10});                  // touches the top edge only
    Put(CreateObject<GameObject>(), {100, 100, 2, 2});                 // neither map object nor bonus
    Zone(2, 101.0f, 101.0f);                                           // another zone
    // The plain GameObject and the second zone overlap too but are never taken.
    EXPECT_EQ(zone.FindTarget().Slot(), nearest.ownHandle);
    Bonus& bonus = Put(CreateObject<Bonus>(), {100, 100, 4, 4});       // anchor (102, 102)
    EXPECT_EQ(zone.FindTarget().Slot(), bonus.ownHandle);
    TutorialZone& empty = Zone(3, 500.0f, 500.0f);
    // A zone over nothing finds no target: slot 0.
    EXPECT_EQ(empty.FindTarget().Slot(), 0);
}

TEST_F(ObjectTips, ZonesJoinAndLeaveTheManagerWithTheScreen)
{
    TutorialZone& a = Zone(4, 100.0f, 100.0f);
    TutorialZone& b = Zone(4, 300.0f, 300.0f);
    // Zones join the manager in creation order.
    ASSERT_EQ(manager->zones.Count(), 2);
    EXPECT_EQ(manager->zones.ItemAt(0).Slot(), a.ownHandle);
    MapObject& first = Put(CreateObject<MapObject>(), {95, 95, 20, 20});
    Put(CreateObject<MapObject>(), {295, 295, 20, 20});
    // Two zones of one id: the first registered.
    StartTips({{.text = "look", .type = TipType::Info, .zone = 4}});
    auto* item = dynamic_cast<MapObjectTutorial*>(Item());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->target.Slot(), first.ownHandle);
    // An Info tip on a map object draws at layer 2.
    EXPECT_EQ(item->layer, 2);
    const int32_t bSlot = b.ownHandle;
    // Removing zone a from the level removes it from the manager as well, which leaves b.
    level->RemoveObject(Handle<>(a.ownHandle, true));
    ASSERT_EQ(manager->zones.Count(), 1);
    EXPECT_EQ(manager->zones.ItemAt(0).Slot(), bSlot);
}

TEST_F(ObjectTips, ATipWithoutItsObjectIsDroppedOrWaitsForEver)
{
    Zone(5, 100.0f, 100.0f);
    // No zone has id 7, so the Click tip makes no item; one step later the next tip is current.
    StartTips({{.text = "gone", .type = TipType::Click, .zone = 7}, {.text = "next", .type = TipType::Goals}});
    EXPECT_EQ(Item(), nullptr);
    Step();
    EXPECT_EQ(ItemText(), "next");

    // Zone 5 exists but holds no object. With waitObject the item waits instead of being dropped,
    // and after 30 steps nothing is shown.
    RestartTips({{.text = "wait", .type = TipType::Click, .zone = 5, .waitObject = true}});
    Step(30);
    auto* item = dynamic_cast<MapObjectTutorial*>(Item());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->waitFlag);
    EXPECT_TRUE(manager->waiting);
    EXPECT_FALSE(manager->shown);
}

TEST_F(ObjectTips, TriggersReadTheCountersTheWorkersAndTheTargetsFlags)
{
    Handle<MapObject> object = CreateObject<MapObject>();
    SetAmount(Level::FoodCounter, 50);
    SetAmount(Level::WoodCounter, 10);
    SetAmount(Level::StoneCounter, 0);
    SetAmount(Level::SilverCounter, 7);
    SetAmount(Level::WaterCounter, 3);
    // Six workers, four in use: two free.
    level->Counter(Level::PeopleCounter).total.target = 6.0f;
    SetAmount(Level::PeopleCounter, 4);
    object->Usable = true;
    object->Affordable = true;
    // These flags decide the ObjectAvailable and ObjectHasResources rows at the end of the table.
    object->UnitsAvailable = false;
    const struct
    {
        TutorialTrigger trigger;
        int32_t value;
        bool ready;
    } cases[] = {
        {TutorialTrigger::None, 0, true},
        {TutorialTrigger::FoodG, 50, false},     {TutorialTrigger::FoodGE, 50, true},  {TutorialTrigger::FoodE, 50, true},
        {TutorialTrigger::FoodL, 50, false},     {TutorialTrigger::FoodLE, 50, true},  {TutorialTrigger::FoodGE, 51, false},
        {TutorialTrigger::WoodG, 9, true},       {TutorialTrigger::WoodGE, 11, false}, {TutorialTrigger::WoodE, 10, true},
        {TutorialTrigger::WoodL, 11, true},      {TutorialTrigger::WoodLE, 9, false},  {TutorialTrigger::StoneG, 0, false},
        {TutorialTrigger::StoneGE, 0, true},     {TutorialTrigger::StoneE, 1, false},  {TutorialTrigger::StoneL, 1, true},
        {TutorialTrigger::StoneLE, 0, true},     {TutorialTrigger::SilverG, 6, true},  {TutorialTrigger::SilverGE, 8, false},
        {TutorialTrigger::SilverE, 7, true},     {TutorialTrigger::SilverL, 7, false}, {TutorialTrigger::SilverLE, 7, true},
        {TutorialTrigger::WaterG, 3, false},     {TutorialTrigger::WaterGE, 3, true},  {TutorialTrigger::WaterE, 2, false},
        {TutorialTrigger::WaterL, 4, true},      {TutorialTrigger::WaterLE, 2, false}, {TutorialTrigger::WorkerFree, 2, true},
        {TutorialTrigger::WorkerFree, 3, false}, {TutorialTrigger::ObjectAvailable, 0, true},
        {TutorialTrigger::ObjectHasResources, 0, false},
    };
    // Each suffix compares the counter with the value: G greater, GE greater or equal, E equal, L
    // less, LE less or equal. Food 50 is ready for GE 50 and E 50 but not for G 50 or GE 51.
    // WorkerFree counts the 6 - 4 = 2 free workers, so it is ready up to 2.
    for (const auto& c : cases)
    {
        MetadataNative::TutorialTip tip;
        tip.Type = int32_t(TipType::Click);
        tip.Trigger = int32_t(c.trigger);
        tip.TriggerValue = c.value;
        Handle<MapObjectTutorial> item = CreateMapObjectTutorial(&tip, object, 0);
        EXPECT_EQ(item->IsReady(), c.ready) << int(c.trigger) << " " << c.value;
    }
    // With waiting allowed every worker counts.
    level->workerQueue = CreateGlobalTaskManager(true);
    MetadataNative::TutorialTip workers;
    workers.Trigger = int32_t(TutorialTrigger::WorkerFree);
    // 6 is met only when all six workers count, the four in use included.
    workers.TriggerValue = 6;
    EXPECT_TRUE(CreateMapObjectTutorial(&workers, object, 0)->IsReady());

    // The building triggers on a target that is no building drop the tip.
    for (TutorialTrigger t : {TutorialTrigger::BuildingCanRepair, TutorialTrigger::BuildingCanDemolish,
                              TutorialTrigger::BuildingCanUpgraded, TutorialTrigger::BuildingCanCollect})
    {
        // advance is cleared before each trigger, so a set flag shows that this item dropped its
        // tip.
        manager->advance = false;
        MetadataNative::TutorialTip tip;
        tip.Trigger = int32_t(t);
        EXPECT_FALSE(CreateMapObjectTutorial(&tip, object, 0)->IsReady()) << int(t);
        EXPECT_TRUE(manager->advance) << int(t);
    }
}

TEST_F(ObjectTips, BuildingTriggersOnAHouse)
{
    Handle<House> house = CreateHouse(0, 0);
    ObjectInfo row;
    ObjectInfo next;
    house->Info = &row;
    house->Usable = true;
    house->WorkTimer = -1.0f;
    MetadataNative::TutorialTip tip;
    tip.Trigger = int32_t(TutorialTrigger::BuildingCanUpgraded);
    Handle<MapObjectTutorial> item = CreateMapObjectTutorial(&tip, house, 0);
    // No next row: not ready, and dropped.
    EXPECT_FALSE(item->IsReady());
    EXPECT_TRUE(manager->advance);
    manager->advance = false;
    // With a next row the upgrade is ready.
    house->UpgradeInfo = &next;
    EXPECT_TRUE(item->IsReady());
    // Holding resources to collect: not yet.
    house->OwnInfo.woodProfit = 2;
    EXPECT_FALSE(item->IsReady());
    // Held resources make the upgrade wait without dropping the tip.
    EXPECT_FALSE(manager->advance);

    // Collecting needs the work timer at exactly -1 and something held.
    MetadataNative::TutorialTip collect;
    collect.Trigger = int32_t(TutorialTrigger::BuildingCanCollect);
    Handle<MapObjectTutorial> collector = CreateMapObjectTutorial(&collect, house, 0);
    EXPECT_TRUE(collector->IsReady());
    house->WorkTimer = -0.5f;
    EXPECT_FALSE(collector->IsReady());
    house->WorkTimer = -1.0f;
    house->OwnInfo.woodProfit = 0;
    EXPECT_FALSE(collector->IsReady());
}

TEST_F(ObjectTips, BuildPlaceTipsPickTheirPlaceAndWaitForTheirGoal)
{
    Goal(GoalTalkElder, 1);
    Goal(GoalBuildGarden, 1);
    ObjectEditor* kind = objects.Kind(45);
    // Three build places of kind 45; c is marked as taken.
    BuildPlace& a = objects.Place(*level.Get(), CreateBuildPlace(kind, objects.Placement(kind)), kind, {100, 100, 50, 50});
    BuildPlace& b = objects.Place(*level.Get(), CreateBuildPlace(kind, objects.Placement(kind)), kind, {300, 100, 50, 50});
    BuildPlace& c = objects.Place(*level.Get(), CreateBuildPlace(kind, objects.Placement(kind)), kind, {500, 100, 50, 50});
    c.free = false;
    // Click_11_lvl_1 makes a BuildPlaceObjectTutorial over all three places, drawn at layer 20.
    StartTips({{.text = "place", .type = TipType::Click_11_lvl_1}});
    auto* item = dynamic_cast<BuildPlaceObjectTutorial*>(Item());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->layer, 20);
    EXPECT_EQ(item->candidates.Count(), 3);
    EXPECT_FALSE(item->IsReady());
    // The last free place of the list.
    EXPECT_EQ(item->target.Slot(), b.ownHandle);
    // Ready only once the elder goal has its progress and its token has arrived.
    HudTest::Item(GoalTalkElder).AddProgress(1);
    HudTest::Item(GoalTalkElder).tokenArrived = true;
    EXPECT_TRUE(item->IsReady());
    (void)a;

    // A garden tip: the first idle garden, and the garden goal.
    FoodFactory3& busy = Put(CreateFoodFactory3(), {10, 10, 10, 10});
    busy.WorkTimer = 0.5f;
    FoodFactory3& idle = Put(CreateFoodFactory3(), {30, 10, 10, 10});
    Put(CreateFoodFactory3(), {50, 10, 10, 10});
    MetadataNative::TutorialTip garden;
    PoolArray<Handle<>> none;
    // With an empty candidate list, the target is chosen among the FoodFactory3 objects instead.
    Handle<BuildPlaceObjectTutorial> gardenTip = CreateBuildPlaceObjectTutorial(&garden, &none, 1, 0);
    EXPECT_FALSE(gardenTip->IsReady());
    EXPECT_EQ(gardenTip->target.Slot(), idle.ownHandle);
    // Any trigger other than none is ready at once.
    garden.Trigger = int32_t(TutorialTrigger::WoodL);
    EXPECT_TRUE(CreateBuildPlaceObjectTutorial(&garden, &none, 1, 0)->IsReady());
}

TEST_F(ObjectTips, AMapObjectTipClosesOnABusyTargetAndItsArrowGivesWayToTheInfoWindow)
{
    Zone(6, 100.0f, 100.0f);
    MapObject& target = Put(CreateObject<MapObject>(), {95, 95, 60, 40});
    StartTips({{.text = "this", .type = TipType::Click, .zone = 6}});
    // The tip must come on screen; 25 more steps finish its fade-in.
    ASSERT_GT(StepUntilShown(), 0);
    Step(25);
    auto* item = static_cast<MapObjectTutorial*>(Item());
    EXPECT_EQ(item->fade, 1.0f);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_GT(item->arrowAlpha, 0.3f);
    // Hovered with its info window up: the arrow is gone within about 0.1 s.
    Handle<PopUpWindow> info = CreatePopUpWindow();
    info->shown = true;
    target.InfoWindow = info;
    target.hovered = true;
    Step(6);
    EXPECT_EQ(item->arrowAlpha, 0.0f);
    target.hovered = false;
    Step(10);
    // Once the target is no longer hovered, the arrow alpha grows by kStep per step: 10 steps give
    // 10 * kStep.
    EXPECT_FLOAT_EQ(item->arrowAlpha, 10 * kStep);

    // Work ordered on the target: the tip closes at once, its pop-up gone.
    target.WorkTimer = 0.0f;
    Step();
    EXPECT_FALSE(item->active);
    EXPECT_EQ(item->popup.Slot(), 0);
    EXPECT_EQ(PopUpsOnScreen(), 0);
    EXPECT_TRUE(manager->advance);
    // Closing releases the level time as well.
    EXPECT_FALSE(level->timeStopped);
    // The info window handle is taken off the target before teardown.
    target.InfoWindow = Handle<>();
}

TEST_F(ObjectTips, AWorldTipLightsItsTargetUnderTheAdditivePresetAndBobsItsArrow)
{
    Zone(9, 200.0f, 300.0f);
    // Hot spot (0.25, 0.5) on the 60 x 40 rect puts the anchor at (215, 320). The selection fields
    // offset and scale the lit area.
    MapObject& target = Put(CreateObject<MapObject>(), {200, 300, 60, 40}, 0.25f, 0.5f);
    target.editorRecord->selectionSize = 2.0f;
    target.editorRecord->selectionX = 3;
    target.editorRecord->selectionY = 4;
    StartTips({{.text = "lit", .type = TipType::Info, .zone = 9}});
    ASSERT_GT(StepUntilShown(), 0);
    Step(25);
    auto* item = static_cast<MapObjectTutorial*>(Item());
    item->arrowAlpha = 1.0f;
    // Empties the box list, so that only the manager's draw is checked.
    Boxes();
    manager->Draw(*queue);
    // No blend preset is left selected after drawing.
    EXPECT_EQ(queue->SelectedPreset(), nullptr);
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 7u);
    // The selection images have no frame here: the light (20 high, scale 2) sizes the rectangle,
    // padded by 2.5 x 2.
    const float x0 = 200.0f + 30.0f + 3.0f;
    const float y0 = 300.0f + 20.0f + 4.0f - 40.0f;
    const FloatRect lit{x0 - 5.0f, y0 - 2.5f, 10.0f, 45.0f};
    // Box 0 is the dim strip above the lit area and box 3 the one to its right. Box 4 is the white
    // light and box 5 a faint alpha-12 layer over it.
    const uint32_t dim = uint32_t(127) << 24;
    EXPECT_EQ(boxes[0], (Box{-171.0f, 0.0f, 1366.0f, lit.y, dim}));
    EXPECT_EQ(boxes[3], (Box{lit.x + lit.width, lit.y, 1366.0f - lit.width - lit.x, lit.height, dim}));
    EXPECT_EQ(boxes[4], (Box{lit.x, lit.y, lit.width, lit.height, 0xFFFFFFFFu}));
    EXPECT_EQ(boxes[5], (Box{lit.x, lit.y, lit.width, lit.height, (uint32_t(12) << 24) | 0xFFFFFFu}));
    // The arrow (20 x 30 at offset 1, 2) over the anchor point, bobbing 10 pixels.
    const float bob = 10.0f * std::sin(3.0f * item->time);
    // x is the anchor 215 less half the 20-wide arrow, plus offset 1; y is the rect top 300 less
    // the 30-high arrow, plus the bob and offset 2.
    EXPECT_FLOAT_EQ(boxes[6].x, 200.0f + 15.0f - 10.0f + 1.0f);
    EXPECT_FLOAT_EQ(boxes[6].y, 300.0f - 30.0f + bob + 2.0f);
}

TEST_F(ObjectTips, AShopOpenedFromThePointedPlaceClosesTheTipOverIt)
{
    MakeShop();
    Zone(8, 100.0f, 100.0f);
    ObjectEditor* kind = objects.Kind(45);
    BuildPlace& place = objects.Place(*level.Get(), CreateBuildPlace(kind, objects.Placement(kind)), kind, {95, 95, 50, 50});
    StartTips({{.text = "build", .type = TipType::Click, .zone = 8}});
    ASSERT_GT(StepUntilShown(), 0);
    // The place's own hint arrow goes while the tip points at the place.
    auto* hint = dynamic_cast<ArrowIcon*>(place.arrow.Get());
    ASSERT_NE(hint, nullptr);
    // The hint is shown and run for half a second, so it is up before the tip points at the place.
    hint->Show(0.0f, FloatPoint(100.0f, 100.0f));
    hint->Update(0.5f);
    ASSERT_TRUE(hint->shown);
    Step(5);
    EXPECT_TRUE(Item()->active);
    EXPECT_FALSE(hint->shown);
    EXPECT_EQ(hint->alpha, 0.0f);
    // The shop is opened from the very place the tip points at.
    shop->buildPlace = Handle<>(place.ownHandle, true);
    OpenShop();
    Step();
    EXPECT_FALSE(Item()->active);
    EXPECT_TRUE(manager->advance);
}

TEST_F(ObjectTips, TheShopTabTipWaitsForTheShopAndSwitchesToItsTab)
{
    MakeShop();
    // Zone 3 names the upgrades tab; the ShopTab item draws at layer 515.
    StartTips({{.text = "tab", .type = TipType::ShopTab, .delay = 0.05f, .zone = 3}});
    auto* item = dynamic_cast<ShopTabTutorial*>(Item());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->target.Slot(), shop->upgradesTab.Slot());
    EXPECT_EQ(item->layer, 515);
    // Closed: not ready, and nothing runs.
    Step(20);
    EXPECT_TRUE(manager->waiting);
    EXPECT_FALSE(manager->shown);
    OpenShop(0.5f);
    ASSERT_GT(StepUntilShown(), 0);
    // Half open: the pop-up is there at once, the tip does not fade in yet.
    Step();
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_FALSE(PopUp()->shown);
    EXPECT_EQ(item->fade, 0.0f);
    shop->openValue = 1.0f;
    // Fully open, the fade passes 0.25 within 5 steps, and the tab switches one step later.
    Step(5);
    EXPECT_GT(item->fade, 0.25f);
    auto* tabs = static_cast<TabControl*>(shop->tabs.Get());
    EXPECT_NE(tabs->selectedTab.Slot(), shop->upgradesTab.Slot());
    Step();
    EXPECT_EQ(tabs->selectedTab.Slot(), shop->upgradesTab.Slot());
    EXPECT_TRUE(PopUp()->shown);

    // A press on another header passes nothing; one on the pointed header reaches the shop and
    // closes the tip.
    manager->OnMouseDown(FloatPoint(200.0f + 25.0f, 110.0f), 0);
    EXPECT_TRUE(item->active);
    manager->OnMouseDown(FloatPoint(200.0f + 125.0f, 110.0f), 0);
    EXPECT_FALSE(item->active);
    manager->OnMouseUp(FloatPoint(200.0f + 125.0f, 110.0f), 0);

    // Another number points at the houses tab.
    const MetadataNative::TutorialTip tip;
    for (int32_t number : {0, 1, 4})
        EXPECT_EQ(CreateShopTabTutorial(&tip, number)->target.Slot(), shop->housesTab.Slot()) << number;
}

TEST_F(ObjectTips, TheShopItemTipPassesThePressAndClosesOnTheRelease)
{
    MakeShop();
    // Zone 2 names the second card, children index 1, at x 180.
    StartTips({{.text = "card", .type = TipType::ShopItem, .zone = 2}, {.text = "after", .type = TipType::Goals}});
    auto* item = dynamic_cast<ShopItemTutorial*>(Item());
    ASSERT_NE(item, nullptr);
    auto* page = static_cast<TabItem*>(shop->housesTab.Get());
    EXPECT_EQ(item->target.Slot(), page->children.GetAt(1).Slot());
    // Under the card: 2 card heights below its top.
    EXPECT_EQ(item->anchor->y, 100.0f + 60.0f + 300.0f);
    EXPECT_FALSE(item->arrowAbove);
    OpenShop();
    ASSERT_GT(StepUntilShown(), 0);
    Step(10);
    const FloatPoint onCard(200.0f + 180.0f + 10.0f, 100.0f + 60.0f + 10.0f);
    // 240, 170 lies on the first card (230 to 350), not on the pointed one; onCard at 390, 170
    // lies on the second (380 to 500).
    manager->OnMouseDown(FloatPoint(200.0f + 40.0f, 170.0f), 0);
    manager->OnMouseDown(onCard, 0);
    // The press on the card keeps the tip; only the release closes it.
    EXPECT_TRUE(item->active);
    // Closing the shop fades the tip without closing it.
    shop->isOpen = false;
    // 11 steps bring the fade to 0, while the item stays active and its tip is not dropped.
    Step(11);
    EXPECT_EQ(item->fade, 0.0f);
    EXPECT_TRUE(item->active);
    EXPECT_FALSE(manager->advance);
    shop->isOpen = true;
    Step(3);
    manager->OnMouseUp(onCard, 0);
    EXPECT_FALSE(item->active);

    // An item number outside the page makes no item: the tip is dropped.
    RestartTips({{.text = "none", .type = TipType::ShopItem, .zone = 4}});
    // After 40 steps the queue is empty: the tip made no item and was removed.
    Step(40);
    EXPECT_EQ(manager->queue.Count(), 0);
}

TEST_F(ObjectTips, AShopTabTipWithoutItsTabClosesAndTheLevelRunsOn)
{
    MakeShop();
    // A shop without an upgrades page: the tip for that tab has nothing to point at.
    shop->upgradesTab = Handle<>();
    // The ShopTab item is still made; only its tab is missing.
    StartTips({{.text = "tab", .type = TipType::ShopTab, .zone = 3}, {.text = "after", .type = TipType::Goals}});
    ASSERT_NE(dynamic_cast<ShopTabTutorial*>(Item()), nullptr);
    OpenShop();
    ASSERT_GT(StepUntilShown(), 0);
    // While shown, the tip stops the level time.
    EXPECT_TRUE(level->timeStopped);
    // It closes at once, and the next tip follows.
    Step(3);
    ASSERT_NE(Item(), nullptr);
    EXPECT_EQ(ItemText(), "after");
}

TEST_F(ObjectTips, AZoneFromTheLevelFilePicksTheObjectNearestItsCorner)
{
    // The zone's kind record puts its anchor in the middle, as the level's zones have it.
    ObjectEditor* zoneKind = objects.Kind(45);
    zoneKind->hotSpotX = 0.5f;
    zoneKind->hotSpotY = 0.5f;
    GameObjectEditor* placement = objects.Placement(zoneKind);
    placement->x = 100;
    placement->y = 100;
    // Made by the level from the kind record, as a loaded level would, rather than through Zone().
    Handle<GameObject> made = level->CreateObject(zoneKind, placement);
    auto* zone = dynamic_cast<TutorialZone*>(made.Get());
    ASSERT_NE(zone, nullptr);
    // The size is set after creation: 40 x 40, placed at (100, 100).
    zone->width = 40.0f;
    zone->height = 40.0f;
    // Anchors at their top-left corners: one right at the zone's corner, one at its middle.
    MapObject& atCorner = Put(CreateObject<MapObject>(), {100.0f, 100.0f, 30.0f, 30.0f}, 0.0f, 0.0f);
    MapObject& atMiddle = Put(CreateObject<MapObject>(), {120.0f, 120.0f, 30.0f, 30.0f}, 0.0f, 0.0f);
    // From (100, 100), atCorner's anchor is at distance 0 and atMiddle's about 28.3.
    EXPECT_EQ(zone->FindTarget().Slot(), atCorner.ownHandle);
    EXPECT_NE(zone->FindTarget().Slot(), atMiddle.ownHandle);
}
} // namespace
