/*
 * Tests the game's resource panel: the value counters and their text, the workers strip, the order
 * and layers of what the panel creates, the start amounts and goal sorting, the highlight pulse,
 * the demolition and menu buttons, and the bonuses chosen per player mode. The fixture registers
 * every picture the panel loads, each with a fixed size, so the drawn geometry the tests expect
 * follows from those sizes. It also makes a player the current one and attaches level metadata.
 * Helpers build the main building's workers, add bonus records and create the panel, which each
 * test then drives through Update, clicks or key presses. TearDown drops the handles and resets
 * the global offset so each test starts from defaults.
 */
#include "game/app/VideoMode.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/Button.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ValueObject.h"
#include "game/hud/WorkersCounter.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/TerrainType.h"
#include "game/metadata/views/LevelViews.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/TextObject.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"
#include "game/units/Worker.h"

#include "HudTestSupport.h"
#include "testkit/MapFileWriter.h"
#include "testkit/VillagerAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using namespace Game;

// Shared fixture for the panel tests; it keeps the player, the lazily made main building and the
// level-object helper alive across one test's steps.
class ResourcePanelTest : public hudtest::HudTest
{
protected:
    // The base setup must run first, since every following call registers into the test's image
    // and file store.
    void SetUp() override
    {
        HudTest::SetUp();
        AddImage("data\\images\\gui\\menu_button\\normal", 0, 0, 40, 30);
        AddImage("data\\images\\gui\\demolition_button\\normal", 0, 0, 50, 30);
        AddImage("data\\images\\gui\\resources", 300, 700, 400, 68);
        AddImage("data\\images\\gui\\resources_icons", 300, 700, 400, 68);
        // Each resource kind gets its own 20 by 20 blank icon.
        for (const char* kind : {"food", "wood", "stone", "silver", "water", "peoples"})
            AddImage(std::string("data\\images\\gui\\resource_icons\\blank_") + kind, 0, 0, 20, 20);
        const std::string bar = "data\\images\\gui\\progress_bar\\bonus_bar\\";
        AddImage(bar + "progress_bar_side_empty", 0, 0, 6, 20);
        AddImage(bar + "progress_bar_side_full", 0, 0, 6, 20);
        AddImage(bar + "progress_bar_shine", 0, 0, 8, 20);
        AddImage(bar + "progress_bar_empty", 0, 0, 240, 20);
        AddImage(bar + "progress_bar_full", 0, 0, 240, 20);
        // The busy icon is 24 wide and the free marker 18, the widths the workers strip test
        // expects to see drawn.
        AddImage("data\\images\\gui\\resource_icons\\worker_busy", 0, 0, 24, 20);
        AddImage("data\\images\\gui\\resource_icons\\worker_free", 0, 0, 18, 20);
        for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_corner_inactive",
                                 "item_background_inactive", "item_lock", "item_corner_normal",
                                 "item_background_normal", "item_corner_selected", "item_background_selected",
                                 "item_frame_selected", "druid_text_back"})
            testkit::PutAnimation(std::string("data\\images\\gui\\shop\\") + name);
        testkit::PutVillagerAnimations();
        // The pause menu's pictures.
        testkit::PutDialogWidgetAnimations();
        Put("data/images/morlan/ferry_bag.png", prestest::SolidPng(8, 8));
        fileForgetListings();
        // The bonus test picks the bonus list through this player's SelectedMode, so the player
        // must be the game's current one.
        player = CreatePlayer();
        game->currentPlayer = player;
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        // This writes into the global metadata shared by all tests, not into a per-test copy.
        MetadataNative::gMetadata.Level.BonusBarMaxTime = 120;
    }
    // Handles are dropped before the base teardown, and WideScreenOffset is reset because one test
    // sets it to 171 and it is global.
    void TearDown() override
    {
        WideScreenOffset = 0;
        home = Handle<MainBuilding>();
        level->mainBuilding = Handle<>();
        level->metadata = Handle<>();
        game->currentPlayer = Handle<Player>();
        player = Handle<Player>();
        HudTest::TearDown();
    }

    // The level's main building (not on the screen) with workers of the given flags.
    void Home(const std::vector<std::pair<bool, bool>>& busyAndOutside)
    {
        // The building is made once per test and reused, so later calls only swap its workers.
        if (home.Get() == nullptr)
        {
            home = CreateMainBuilding(objects.Kind(11), nullptr);
            level->mainBuilding = home;
        }
        // Clearing first makes each call set the complete worker list; an empty vector leaves a
        // building with no workers.
        home->workers.Clear();
        for (const auto& [busy, outside] : busyAndOutside)
        {
            Handle<Worker> worker = CreateWorker();
            worker->busy = busy;
            worker->outside = outside;
            home->workers.Append(worker);
        }
    }

    // Appends a bonus record of the given kind whose time offset later becomes the bonus's bar
    // cost.
    void AddBonus(MetadataNative::MetaList<MetadataNative::LevelBonus>& list, int32_t kind, int32_t offset)
    {
        auto* record = new MetadataNative::LevelBonus();
        record->Bonus = kind;
        record->TimeOffset = offset;
        list.Append(record);
    }

    // Each call builds a new GUI and makes it the level's panel, so a test that loops over cases
    // must release the level's object links between calls.
    GUI& Panel()
    {
        gui = CreateGUI(level);
        level->panel = gui;
        level->AddObject(gui);
        return *gui.Get();
    }

    // Expects a ValueObject whose text is a TextObject, and returns that text narrowed for
    // comparison.
    static std::string Text(const Handle<>& counter)
    {
        const auto& value = *dynamic_cast<ValueObject*>(counter.Get());
        return hudtest::Narrow(dynamic_cast<TextObject*>(value.text.Get())->text);
    }

    // Gives -1 when the object is not among the level's objects, which is how counters that only
    // add their text are recognised.
    int32_t IndexOf(const Handle<>& object) const { return level->objects.IndexOf(object); }

    Handle<Player> player;
    Handle<MainBuilding> home;
    testkit::LevelObjects objects;
};

TEST_F(ResourcePanelTest, CountersShowBasePlusOffsetAndFreeOfTotal)
{
    struct Case
    {
        const char* what;
        int32_t base;
        float target;
        // A non-negative total selects a people counter, which shows free of total; a negative one
        // selects a plain value counter.
        int32_t total; // below 0: none
        int32_t amount;
        const char* text;
    };
    // Worked cases: 25 plus 10 gives 35; a target of -0.5 truncates to 0 and leaves 25; a people
    // counter with 2 of 6 shows 6 minus 2, that is "4 / 6".
    const Case cases[] = {
        {"an instant offset shows in the same step", 25, 10.0f, -1, 35, "35"},
        {"a fraction below one leaves the base", 25, -0.5f, -1, 25, "25"},
        {"a total shows free of total", 0, 2.0f, 6, 2, "4 / 6"},
    };
    for (const Case& c : cases)
    {
        Handle<ValueObject> counter =
            c.total >= 0 ? CreatePeoplesValue(level, c.base, c.total, font, 103)
                         : CreateValueObject(level, c.base, font, "Level\\GUI\\WoodValue", 103);
        // A zero duration makes the retarget reach its target within the single update below.
        counter->amount.duration = 0.0f;
        RetargetAnimated(counter->amount, c.target);
        counter->Update(0.017f);
        // The int32_t conversion truncates toward zero, which is why -0.5 adds nothing.
        EXPECT_EQ(counter->baseAmount + int32_t(counter->amount.target), c.amount) << c.what;
        EXPECT_EQ(Text(counter), c.text) << c.what;
        EXPECT_EQ(dynamic_cast<TextObject*>(counter->text.Get())->layer, 103) << c.what;
        EXPECT_GE(IndexOf(counter->text), 0) << c.what;
        if (c.total < 0)
        {
            // A plain counter has no total, marked by -1.
            EXPECT_EQ(counter->total.Value(), -1.0f) << c.what;
        }
    }

    // A counter whose total has changed once builds its text every step from then on, with the
    // total's target at once.
    Handle<ValueObject> people = CreatePeoplesValue(level, 0, 3, font, 103);
    // Base 0 with a total of 3 shows all 3 as free.
    EXPECT_EQ(Text(people), "3 / 3");
    auto& shown = *dynamic_cast<TextObject*>(people->text.Get());
    // Overwriting the text shows whether Update rebuilds it; before the total changes, it does
    // not.
    shown.text = PoolWString(u"x");
    people->Update(0.017f);
    EXPECT_EQ(Text(people), "x");
    // The text uses the total's target, so it reads "5 / 5" after one step even though the
    // animation has not finished.
    RetargetAnimated(people->total, 5.0f);
    people->Update(0.017f);
    EXPECT_EQ(Text(people), "5 / 5");
    // About two seconds of steps let the animation end; the text is still rebuilt each step
    // afterwards.
    for (int i = 0; i < 120; ++i)
        people->Update(0.017f);
    shown.text = PoolWString(u"x");
    people->Update(0.017f);
    EXPECT_EQ(Text(people), "5 / 5");
}

TEST_F(ResourcePanelTest, WorkersStripSharesAHundredPixelsAndMarksTheFree)
{
    Handle<WorkersCounter> strip = CreateWorkersCounter();
    strip->x = 300.0f;
    strip->y = 200.0f;
    // The strip is always 100 by 20, which bounds how far the icons may step.
    EXPECT_EQ(strip->width, 100.0f);
    EXPECT_EQ(strip->height, 20.0f);
    // Nothing without a main building, nothing without workers.
    strip->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
    Home({});
    strip->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());

    // One busy, one outside, one free: a 24-pixel icon steps 24, and only the first icon is free.
    Home({{true, false}, {false, true}, {false, false}});
    strip->Draw(*queue);
    // Each worker gets a 24-pixel busy icon and the free one an extra 18-pixel marker at the first
    // slot; the step stays at the icon's 24 even though 100 / 3 would allow 33. Colour 0xFFFFFFFF
    // draws the icons untinted.
    EXPECT_EQ(Boxes(), (std::vector<Box>{{300, 200, 24, 20, 0xFFFFFFFF},
                                         {300, 200, 18, 20, 0xFFFFFFFF},
                                         {324, 200, 24, 20, 0xFFFFFFFF},
                                         {348, 200, 24, 20, 0xFFFFFFFF}}));

    // Twenty workers: 100 / 20 = 5, raised to 10; the strip runs 200 pixels.
    Home(std::vector<std::pair<bool, bool>>(20, {true, false}));
    strip->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 20u);
    EXPECT_EQ(boxes[1].x - boxes[0].x, 10.0f);
    // Nineteen steps of 10 put the last icon at 190, and its 10-pixel slot ends at 200.
    EXPECT_EQ(boxes[19].x + 10.0f - boxes[0].x, 200.0f);
}

TEST_F(ResourcePanelTest, InitMakesTheElementsInOrderOnTheirLayers)
{
    Goal(3, 2, 1);
    AddBonus(MetadataNative::gMetadata.Level.Bonuses, 6, 40);
    Home({{true, false}, {false, false}});
    GUI& panel = Panel();

    // Added in the panel's order: shop, buttons, bonus bar and its bonus, goals panel, background,
    // the icons, the overlay, the counters' texts.
    std::vector<std::pair<int32_t, int32_t>> order; // index and layer
    // Records each element's index and layer; order.size() in the message shows which element
    // failed.
    auto at = [&](const Handle<>& object, int32_t layer) {
        ASSERT_NE(object.Get(), nullptr);
        order.push_back({IndexOf(object), layer});
        EXPECT_EQ(dynamic_cast<GameObject*>(object.Get())->layer, layer) << order.size();
    };
    auto& bar = *dynamic_cast<BonusBar*>(panel.bonusBar.Get());
    at(panel.shopDialog, 510);
    at(panel.menuButton, 120);
    at(panel.demolitionButton, 120);
    at(panel.bonusBar, 100);
    ASSERT_EQ(bar.bonuses.Count(), 1);
    EXPECT_GT(IndexOf(bar.bonuses.At(0)), IndexOf(panel.bonusBar));
    at(panel.goalsPanel, 100);
    // The background: the first picture after the goals panel (and the time band it brings).
    int32_t background = IndexOf(panel.goalsPanel) + 1;
    while (background < level->objects.Count() && dynamic_cast<AnimationObject*>(level->ObjectAt(background)) == nullptr)
        ++background;
    ASSERT_LT(background, IndexOf(panel.foodIcon));
    EXPECT_EQ(level->ObjectAt(background)->layer, 100);
    for (const Handle<>* icon : {&panel.foodIcon, &panel.woodIcon, &panel.stoneIcon, &panel.silverIcon,
                                 &panel.peopleIcon, &panel.waterIcon})
    {
        at(*icon, 101);
        EXPECT_FALSE(dynamic_cast<GameObject*>(icon->Get())->glowOnHover);
    }
    // The overlay lies on layer 102, between the icons on 101 and the counter texts on 103.
    const int32_t overlay = IndexOf(panel.waterIcon) + 1;
    EXPECT_EQ(dynamic_cast<AnimationObject*>(level->ObjectAt(overlay))->layer, 102);
    const Handle<>* counters[6] = {&panel.foodCounter,   &panel.woodCounter,  &panel.stoneCounter,
                                   &panel.silverCounter, &panel.waterCounter, &panel.peopleCounter};
    for (const Handle<>* counter : counters)
    {
        auto& value = *dynamic_cast<ValueObject*>(counter->Get());
        at(value.text, 103);
        EXPECT_EQ(value.amount.duration, 0.0f);
        // Only a counter's text is added to the level; the counter itself is not.
        EXPECT_EQ(IndexOf(*counter), -1);
    }
    // Strictly increasing indices prove the creation order the comment above lists.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1].first, order[i].first) << i;
    EXPECT_EQ(panel.highlightPhase, -1.0f);
    EXPECT_EQ(panel.demolitionMode, 0);

    // The buttons keep to the screen's edges on a 1366-wide display.
    WideScreenOffset = 171;
    panel.Update(0.017f);
    auto& menu = *dynamic_cast<Button*>(panel.menuButton.Get());
    auto& demolition = *dynamic_cast<Button*>(panel.demolitionButton.Get());
    EXPECT_EQ(menu.x, -171.0f);
    EXPECT_EQ(menu.y, 0.0f);
    EXPECT_EQ(demolition.x + demolition.width, 1195.0f);
    EXPECT_TRUE(demolition.isToggle);

    // The people counter follows the main building's busy workers and its count.
    EXPECT_EQ(Text(panel.peopleCounter), "1 / 2");
    Home({{true, false}, {true, false}, {false, true}, {false, false}});
    panel.Update(0.017f);
    EXPECT_EQ(Text(panel.peopleCounter), "2 / 4");
    // The level's available people amount matches the number before the slash.
    EXPECT_EQ(level->AvailableAmount(Level::PeopleCounter), 2);
}

TEST_F(ResourcePanelTest, WithoutAMainBuildingThePeopleCounterShowsOneOfOne)
{
    GUI& panel = Panel();
    for (int i = 0; i < 3; ++i)
        panel.Update(0.5f);
    // With no main building the counter falls back to one of one, even after several updates.
    EXPECT_EQ(Text(panel.peopleCounter), "1 / 1");
}

TEST_F(ResourcePanelTest, RefreshValuesCopiesTheStartAmountsAndSortsTheGoals)
{
    LevelInfo& row = game->levels.levels.At(0);
    row.foodStart = 11;
    row.woodStart = 12;
    row.stoneStart = 13;
    row.silverStart = 14;
    row.waterStart = 15;
    // Orders 5 and 1: sorting puts goal 7 first.
    Goal(4, 1, 5);
    Goal(7, 1, 1);
    GUI& panel = Panel();
    panel.RefreshValues();
    // Index 4 gets no start amount and stays 0, while the water start lands at index 5.
    const int32_t expected[6] = {11, 12, 13, 14, 0, 15};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(level->Counter(i).baseAmount, expected[i]) << i;
    panel.Update(0.017f);
    EXPECT_EQ(Text(panel.foodCounter), "11");
    auto& goals = *dynamic_cast<GoalsPanel*>(panel.goalsPanel.Get());
    // A lower typeToIndex means the goal is shown earlier; goal 7, with order 1, comes before goal
    // 4, with order 5.
    EXPECT_LT(goals.typeToIndex.At(7), goals.typeToIndex.At(4));

    level->levelIndex = 1;
    // With the level index moved to 1, RefreshValues is expected to throw an int.
    EXPECT_THROW(panel.RefreshValues(), int);
}

TEST_F(ResourcePanelTest, AHighlightPulsesTwiceInFourThirdsOfASecond)
{
    GUI& panel = Panel();
    auto& people = *dynamic_cast<GameObject*>(panel.peopleIcon.Get());
    auto& food = *dynamic_cast<GameObject*>(panel.foodIcon.Get());
    panel.HighlightResources(false, false, false, false, true, false);
    float peak = 0.0f;
    int rises = 0;
    float last = 0.0f;
    int steps = 0;
    // 1/60 s steps: 80 steps make 4/3 s.
    while (panel.highlightPhase >= 0.0f && steps < 200)
    {
        panel.Update(1.0f / 60.0f);
        ++steps;
        if (panel.highlightPhase >= 0.0f)
        {
            EXPECT_EQ(people.highlight, panel.highlightPhase);
            // A rise counts only when the phase leaves 0, so each pulse is counted once.
            if (panel.highlightPhase > last && last == 0.0f)
                ++rises;
            last = panel.highlightPhase;
            peak = std::max(peak, people.highlight);
        }
    }
    EXPECT_NEAR(steps, 80, 1);
    EXPECT_EQ(rises, 2);
    // Each pulse climbs exactly to 1; at 40 steps per pulse, two pulses make the 80 steps.
    EXPECT_EQ(peak, 1.0f);
    EXPECT_EQ(food.highlight, 0.0f);
    EXPECT_FALSE(people.glowOnHover);

    // The same set within a pulse: two more pulses from there.
    panel.HighlightResources(false, false, false, false, true, false);
    for (int i = 0; i < 30; ++i)
        panel.Update(1.0f / 60.0f);
    panel.HighlightResources(false, false, false, false, true, false);
    // Asking again for the same set inside a pulse resets the pulse counter instead of starting
    // over at phase 0.
    EXPECT_EQ(panel.highlightPulses, 0);
    steps = 0;
    while (panel.highlightPhase >= 0.0f && steps < 200)
    {
        panel.Update(1.0f / 60.0f);
        ++steps;
    }
    // The pulse under way counts as the first of the two: 10 steps down, then one whole pulse.
    EXPECT_NEAR(steps, 10 + 40, 2);

    // Another set restarts at phase 0 and clears the flags it does not name.
    panel.HighlightResources(false, false, false, false, true, false);
    panel.Update(0.1f);
    panel.HighlightResources(false, true, true, false, false, false);
    // A different set of icons restarts the phase at 0, whereas the same set does not.
    EXPECT_EQ(panel.highlightPhase, 0.0f);
    EXPECT_FALSE(people.glowOnHover);
    EXPECT_TRUE(dynamic_cast<GameObject*>(panel.woodIcon.Get())->glowOnHover);
    EXPECT_TRUE(dynamic_cast<GameObject*>(panel.stoneIcon.Get())->glowOnHover);
}

TEST_F(ResourcePanelTest, TheDemolitionButtonTogglesTheModeAndTheMenuButtonThePauseMenu)
{
    GUI& panel = Panel();
    RegisterTerrainTypes();
    // A 102 by 76 map with every cell of terrain type 1 gives the demolition mode a map to work
    // on.
    folder.Put("data/level.map", maptest::MakeMapFile(2, 102, 76, std::vector<uint8_t>(102 * 76, 1)));
    fileForgetListings();
    MetadataNative::LevelMap record;
    Handle<LevelMap> map = CreateObject<LevelMap>(PoolString("data\\level.map"), &record);
    level->levelMap = map;
    Handle<MapObject> object = CreateObject<MapObject>();
    objects.Place(*level.Get(), object, objects.Kind(8), {100, 100, 20, 20});
    map->trackedObjects.Append(object);
    // Only a tracked, reachable object that can be selected for demolition gets blink marks when
    // the mode toggles.
    object->reachable = true;
    object->DemolishSelectable = true;
    auto& demolition = *dynamic_cast<Button*>(panel.demolitionButton.Get());
    demolition.onClick.Invoke(panel.demolitionButton);
    EXPECT_EQ(panel.demolitionMode, 1);
    EXPECT_EQ(object->BlinkA, 0.0f);
    EXPECT_TRUE(object->BlinkUpA);
    object->BlinkA = 0.5f;
    demolition.onClick.Invoke(panel.demolitionButton);
    EXPECT_EQ(panel.demolitionMode, 0);
    // Leaving the mode sets BlinkCountA to 99 and stops the upward blink, which the Escape path
    // below must match.
    EXPECT_EQ(object->BlinkCountA, 99);
    EXPECT_FALSE(object->BlinkUpA);

    // Escape leaves the mode as the button does: flag, button and marks.
    demolition.onClick.Invoke(panel.demolitionButton);
    // The button is forced into its pressed and toggled state so the test can check that Escape
    // clears both.
    demolition.pressed = 1;
    demolition.toggledOn = true;
    object->BlinkA = 0.5f;
    object->BlinkCountA = 0;
    game->fade = -1.0f;
    game->levelStart = false;
    // 27 is the Escape key code.
    game->OnKeyDown(27, 0);
    EXPECT_EQ(panel.demolitionMode, 0);
    EXPECT_EQ(demolition.pressed, 0);
    EXPECT_FALSE(demolition.toggledOn);
    EXPECT_EQ(object->BlinkCountA, 99);
    EXPECT_EQ(panel.pauseMenu.Get(), nullptr);

    // The pause menu: made on the first click and opened, closed on the second.
    auto& menuButton = *dynamic_cast<Button*>(panel.menuButton.Get());
    EXPECT_EQ(panel.pauseMenu.Get(), nullptr);
    // The first click creates the pause menu, adds it to the level's objects and opens it; the
    // second closes that same menu instead of making another.
    menuButton.onClick.Invoke(panel.menuButton);
    auto* menu = dynamic_cast<PauseMenu*>(panel.pauseMenu.Get());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_GE(IndexOf(panel.pauseMenu), 0);
    menuButton.onClick.Invoke(panel.menuButton);
    EXPECT_EQ(panel.pauseMenu.Get(), menu);
    EXPECT_FALSE(menu->isOpen);
    // The map's grid is released and the map unlinked before the fixture's teardown.
    map->ReleaseGrid();
    level->levelMap = Handle<>();
}

TEST_F(ResourcePanelTest, BonusesComeFromThePlayersModeInAscendingOffsets)
{
    auto& meta = MetadataNative::gMetadata.Level;
    // Descending, with a None and an unknown kind between them.
    AddBonus(meta.Bonuses, 4, 90);
    AddBonus(meta.Bonuses, 0, 70);
    AddBonus(meta.Bonuses, 2, 60);
    AddBonus(meta.Bonuses, 9, 50);
    AddBonus(meta.Bonuses, 6, 30);
    AddBonus(meta.BonusesRelax, 1, 10);
    AddBonus(meta.BonusesHardcore, 5, 20);
    AddBonus(meta.BonusesHardcore, 3, 10);
    struct Case
    {
        int32_t mode;
        std::vector<float> offsets;
        std::vector<const std::type_info*> kinds;
    };
    // Mode 1 reads the main list, mode 0 the relax list and mode 2 the hardcore list; mode 3
    // yields no bonuses at all.
    const Case cases[] = {
        {1, {30, 60, 90}, {&typeid(FreezeTimeBonus), &typeid(WorkSpeedBonus), &typeid(ResourcesX2Bonus)}},
        {0, {10}, {&typeid(SpeedBonus)}},
        {2, {10, 20}, {&typeid(ResourcesGenerationSpeedBonus), &typeid(ExtraWorkerBonus)}},
        {3, {}, {}},
    };
    for (const Case& c : cases)
    {
        player->SelectedMode = c.mode;
        GUI& panel = Panel();
        auto& bar = *dynamic_cast<BonusBar*>(panel.bonusBar.Get());
        ASSERT_EQ(bar.bonuses.Count(), int32_t(c.offsets.size())) << c.mode;
        for (int32_t i = 0; i < bar.bonuses.Count(); ++i)
        {
            auto* bonus = dynamic_cast<Bonus*>(bar.bonuses.At(i).Get());
            ASSERT_NE(bonus, nullptr);
            // A bonus's bar cost equals the time offset of its record.
            EXPECT_EQ(bonus->barCost, c.offsets[size_t(i)]) << c.mode;
            EXPECT_EQ(typeid(*bonus), *c.kinds[size_t(i)]) << c.mode;
        }
        // Releasing the links lets the next case's Panel call build a fresh GUI on the same level.
        level->ReleaseObjectLinks();
    }
    // Kinds 0, 7 and -1 produce no bonus object.
    EXPECT_EQ(CreateBonusOfKind(0).Get(), nullptr);
    EXPECT_EQ(CreateBonusOfKind(7).Get(), nullptr);
    EXPECT_EQ(CreateBonusOfKind(-1).Get(), nullptr);
}
} // namespace
