/*
 * Tests how a loaded Level handles pointer input and a few text codes. The checks cover which
 * presses, releases and double clicks the tutorial gate takes, demolition mode and the shop on a
 * press, feedback for wrong clicks off the playfield, what keeps the hover, grid snapping, the add
 * and remove hooks, and the unlock and time codes. SetUp builds level 5 with the images and
 * strings its widgets need, makes it the game's level and current screen, loads it, and takes the
 * GUI from its panel; TearDown undoes this in reverse. Tests set fields on the level, GUI and
 * tutorial directly, then call the level and read the results.
 */
#include "game/level/Level.h"

#include "game/app/Game.h"
#include "game/app/TypedCodes.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/Button.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/LoadButton.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelScreenRedStrip.h"
#include "game/level/PassGrid.h"
#include "game/level/ShadowMap.h"
#include "game/metadata/Metadata.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "game/gui/GuiTestSupport.h"
#include "testkit/DialogFixture.h"
#include "testkit/LevelFixture.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// The level's own tutorial gate and pointer rules on a loaded level without a level file.
class LevelInputTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Created here and destroyed in TearDown; the tests make records through it with
        // CreateByType.
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        // The shop is a dialog.
        testkit::PutDialogWidgetAnimations();
        for (const char* name : {"corner_top", "corner_bot", "border_top", "border_bot", "side", "background",
                                 "shadow_background", "shadow_corner", "shadow_frame"})
            AddImage(std::string("data\\images\\gui\\pop_up\\") + name, 0, 0, 8, 8);
        Put("data/images/caustics.png", prestest::SolidPng(4, 4));
        MetadataNative::gMetadata.Level.Reset();
        game->strings.Insert(PoolString("out of screen"), StringInfo(PoolWString(u"Out")));
        level = CreateLevel(5);
        game->levelScreen = level;
        game->currentScreen = level;
        // Load runs once the level is the current screen. gui is null if the panel is not a GUI.
        level->Load();
        gui = dynamic_cast<GUI*>(level->panel.Get());
    }
    void TearDown() override
    {
        // Object links are released before the handles are dropped, then the pass map table is
        // cleared before the registry and metadata go.
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Level>();
        ClearPassMapTable();
        EditorRegistry::Destroy();
        MetadataNative::gMetadata.Level.Reset();
        GuiTest::TearDown();
    }

    // Makes the object the hovered one, as the hover pass would.
    template <class T> T& Hover(const Handle<T>& object)
    {
        // Sets the hover directly instead of running OnMouseHover, so a test chooses what lies
        // under the pointer.
        level->hoveredObject = object;
        return *object.Get();
    }

    template <class T> int Count()
    {
        // Counts the level's objects whose dynamic type is T or derives from it.
        int n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<T*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    Handle<Level> level;
    GUI* gui = nullptr;
};

TEST_F(LevelInputTest, TheTutorialGateSendsPointerEventsByTheHoveredObject)
{
    auto* tutorial = dynamic_cast<TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(tutorial, nullptr);
    const MetadataNative::TutorialTip tip;
    testkit::PutAnimation("data\\images\\gui\\tutorial\\arrow"); // the goals tip's arrow
    Handle<TutorialItemGoals> item = CreateTutorialItemGoals(&tip);
    tutorial->current = item;
    Handle<Button> demolition = CreateButton();
    gui->demolitionButton = demolition;
    Handle<GameObject> house = CreateObject<GameObject>();
    item->target = house;

    enum To
    {
        Screen,
        Tutorial
    };
    struct Case
    {
        const char* what;
        Handle<GameObject> hovered;
        To press, release, doubleClick;
    };
    for (const char* name : {"normal", "bonus", "bonus_gray", "load"})
        testkit::PutAnimation(std::string("data\\images\\gui\\load_button\\") + name);
    // Each case gives what is hovered and where a press, release and double click go while the
    // gate is closed. An empty hover, a world object, a load button and the shop go to the
    // tutorial; a control, a pop-up and a demolition button that is not the target go to the
    // screen. The shop case runs PutShopAnimations through the comma operator before
    // CreateShopDialog.
    std::vector<Case> cases = {
        {"nothing", Handle<GameObject>(), Tutorial, Tutorial, Tutorial},
        {"a world object", CreateObject<GameObject>(), Tutorial, Tutorial, Tutorial},
        {"a control", CreateButton(), Screen, Screen, Screen},
        {"a pop-up", CreateTimedPopUpWindow(1.0f), Screen, Screen, Screen},
        {"a load button", CreateLoadButton("data\\images\\gui\\load_button", "bonus", 1.0f, 1.0f), Tutorial, Tutorial, Tutorial},
        {"the shop", (testkit::PutShopAnimations(), CreateShopDialog()), Tutorial, Tutorial, Tutorial},
        {"the demolition button, not the target", demolition, Screen, Screen, Screen},
    };
    // RouteToTutorial takes 0 for a press, 1 for a release and 2 for a double click. It is
    // expected true only when the gate is closed and the case sends that event to the tutorial.
    const auto check = [&](const Case& c, bool closed) {
        SCOPED_TRACE(c.what);
        level->hoveredObject = c.hovered;
        EXPECT_EQ(level->RouteToTutorial(0), closed && c.press == Tutorial);
        EXPECT_EQ(level->RouteToTutorial(1), closed && c.release == Tutorial);
        EXPECT_EQ(level->RouteToTutorial(2), closed && c.doubleClick == Tutorial);
    };
    // Open while the tip is not shown.
    for (const Case& c : cases)
        check(c, false);
    // A shown tip closes the gate.
    tutorial->shown = true;
    for (const Case& c : cases)
        check(c, true);
    // The demolition button as the tip's target: presses and releases, not double clicks.
    item->target = demolition;
    // With the demolition button as the target, presses and releases go to the tutorial while
    // double clicks go to the screen.
    check({"the demolition button as the target", demolition, Tutorial, Tutorial, Screen}, true);
    // A tip without a target, or a stopped manager, leaves the gate open.
    item->target = Handle<>();
    check(cases[1], false);
    item->target = house;
    tutorial->enabled = false;
    // The tip has a target again, but the manager is disabled, so the gate stays open.
    check(cases[1], false);
    level->hoveredObject = Handle<GameObject>();
}

TEST_F(LevelInputTest, DemolitionModeLetsOnlyWorldPressesThroughAndAnEmptyPressClosesTheShop)
{
    Handle<Button> demolition = CreateButton();
    gui->demolitionButton = demolition;
    // Turns demolition mode on with its button held and toggled.
    const auto arm = [&] {
        gui->demolitionMode = 1;
        demolition->pressed = 1;
        demolition->toggledOn = true;
    };
    Handle<GameObject> house = CreateObject<GameObject>();
    arm();
    Hover(house);
    // A press with button 0 on a world object keeps demolition mode on.
    level->OnMouseDown({500, 300}, 0);
    EXPECT_EQ(gui->demolitionMode, 1);
    EXPECT_TRUE(demolition->toggledOn);
    // Button −1 leaves the mode and releases the button.
    for (int32_t button : {-1})
    {
        level->OnMouseDown({500, 300}, button);
        EXPECT_EQ(gui->demolitionMode, 0);
        EXPECT_EQ(demolition->pressed, 0);
        EXPECT_FALSE(demolition->toggledOn);
    }
    // A press in a side band only leaves the mode: no wrong-click feedback.
    arm();
    level->hoveredObject = Handle<GameObject>();
    // x = −40 lies left of the playfield, with nothing hovered.
    level->OnMouseDown({-40, 300}, 0);
    EXPECT_EQ(gui->demolitionMode, 0);
    EXPECT_FALSE(dynamic_cast<InfoIcon*>(level->wrongClickIcon.Get())->shown);
    // Slot 0 means the note handle is empty, so no note was made.
    EXPECT_EQ(level->outOfScreenNote.Slot(), 0);

    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    gui->shopDialog = shop;
    shop->isOpen = true;
    Hover(house);
    // While the shop is open, a press on an object leaves it open; only a press on nothing closes
    // it.
    level->OnMouseDown({500, 300}, 0);
    EXPECT_TRUE(shop->isOpen);
    level->hoveredObject = Handle<GameObject>();
    level->OnMouseDown({500, 300}, 0);
    EXPECT_FALSE(shop->isOpen);
}

TEST_F(LevelInputTest, AWrongClickShowsTheIconTheStripAndOneNote)
{
    auto* icon = dynamic_cast<InfoIcon*>(level->wrongClickIcon.Get());
    auto* strip = dynamic_cast<LevelScreenRedStrip*>(level->redStrip.Get());
    // The size makes the icon's placement traceable: it is centred on the click at (−60 − 20/2,
    // 300 − 10/2) = (−70, 295).
    icon->width = 20.0f;
    icon->height = 10.0f;
    level->OnMouseDown({-60, 300}, 0);
    EXPECT_TRUE(icon->shown);
    EXPECT_EQ(icon->x, -70.0f);
    EXPECT_EQ(icon->y, 295.0f);
    // The icon stays for one second, and the red strip pulses twice, rising first.
    EXPECT_EQ(level->wrongClickTime, 1.0f);
    EXPECT_EQ(strip->pulses, 2);
    EXPECT_TRUE(strip->rising);
    auto* note = dynamic_cast<PopUpWindow*>(level->outOfScreenNote.Get());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->shown);
    EXPECT_EQ(note->layer, 15);
    EXPECT_EQ(note->lifetime, 1.0f);
    ASSERT_EQ(note->rows.Count(), 1);
    // Counted over the level's objects, there is exactly one pop-up window.
    EXPECT_EQ(Count<PopUpWindow>(), 1);
    // Over the click left of the playfield the note stands at the left edge.
    EXPECT_LT(note->frameX.target, 100.0f);
    // A second quick click replaces the note: still one, now by the click right of the playfield.
    level->OnMouseDown({1100, 300}, 0);
    EXPECT_EQ(Count<PopUpWindow>(), 1);
    // The handle is read again because it now names the new note.
    note = dynamic_cast<PopUpWindow*>(level->outOfScreenNote.Get());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->shown);
    EXPECT_GT(note->frameX.target, 900.0f);

    // A press on the playfield hides the icon, lowers the flashes to one and lets the note fade.
    level->OnMouseDown({500, 300}, 0);
    // The playfield press hides the icon, lowers the strip to one pulse and lets the note fade.
    EXPECT_FALSE(icon->shown);
    EXPECT_EQ(level->wrongClickTime, 0.0f);
    EXPECT_EQ(strip->pulses, 1);
    EXPECT_FALSE(dynamic_cast<PopUpWindow*>(level->outOfScreenNote.Get())->shown);

    // A completed level shows nothing.
    level->completed = true;
    // A completed level gives no wrong-click feedback.
    level->OnMouseDown({-60, 300}, 0);
    EXPECT_FALSE(icon->shown);
}

TEST_F(LevelInputTest, HoverIsTakenByTheShopTheCompletionAndTheDark)
{
    Handle<GameObject> house = CreateObject<GameObject>();
    house->x = 400;
    house->y = 300;
    house->width = 40;
    house->height = 40;
    house->hittable = true;
    level->AddObject(house);
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    gui->shopDialog = shop;
    shop->isOpen = true;
    // Hovers the house's centre (420, 320) and reports whether the hover landed on the given
    // object.
    const auto keeps = [&](const Handle<GameObject>& object) {
        level->OnMouseHover({420, 320});
        return level->hoveredObject.Slot() == object.Slot();
    };
    // An open shop takes the hover away from the world.
    EXPECT_FALSE(keeps(house));
    shop->isOpen = false;
    EXPECT_TRUE(keeps(house));

    Handle<LevelCompletedManager> completion = CreateLevelCompletedManager();
    level->completedManager = completion;
    // A started completion also takes the hover.
    completion->Start();
    EXPECT_FALSE(keeps(house));
    level->completedManager = Handle<>();

    // At night only objects near a burning light keep the hover.
    Handle<ShadowMap> night = CreateShadowMap(0, 1.0f);
    // A shadow map as the weather overlay makes it night.
    level->weatherOverlay = night;
    GameObjectEditor lightPlacement;
    lightPlacement.range = 100.0f;
    Handle<GameObject> fire = CreateObject<GameObject>();
    fire->placementRecord = &lightPlacement;
    fire->x = 300;
    fire->y = 300;
    fire->width = 20;
    fire->height = 20;
    fire->burning = true;
    level->AddObject(fire);
    // Centre (310, 310): the nearest corner (400, 300) lies 90.6 away, beyond 0.6 x 100.
    EXPECT_FALSE(keeps(house));
    // 0.6 × 160 = 96 reaches past the 90.6 gap.
    lightPlacement.range = 160.0f;
    EXPECT_TRUE(keeps(house));
    // A light that does not burn lights nothing.
    fire->burning = false;
    EXPECT_FALSE(keeps(house));
    // The pointer into the local lightPlacement is cleared before that record goes out of scope.
    fire->placementRecord = nullptr;
    level->RemoveObject(fire);
    level->RemoveObject(house);
}

TEST_F(LevelInputTest, AnOpenTipLeavesTheHoverOnlyOnItsTargetOrTheButtonOfItsBonus)
{
    auto* tutorial = dynamic_cast<TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(tutorial, nullptr);
    const MetadataNative::TutorialTip tip;
    testkit::PutAnimation("data\\images\\gui\\tutorial\\arrow");
    Handle<TutorialItemGoals> item = CreateTutorialItemGoals(&tip);
    tutorial->current = item;
    tutorial->queue.Append(item);
    tutorial->shown = true;
    item->active = true;
    for (const char* name : {"normal", "bonus", "bonus_gray", "load"})
        testkit::PutAnimation(std::string("data\\images\\gui\\load_button\\") + name);
    testkit::PutBonusButtonAnimations();
    // Places an object 40 × 40 at (x, 300), marks it hittable and adds it to the level.
    const auto placed = [&](const Handle<GameObject>& object, float x) {
        object->x = x;
        object->y = 300;
        object->width = 40;
        object->height = 40;
        object->hittable = true;
        level->AddObject(object);
        return object;
    };
    Handle<GameObject> house = placed(CreateObject<GameObject>(), 100);
    Handle<GameObject> barn = placed(CreateObject<GameObject>(), 200);
    Handle<GameObject> button = placed(CreateLoadButton("data\\images\\gui\\load_button", "bonus", 1.0f, 1.0f), 300);
    Handle<SpeedBonus> bonus = CreateSpeedBonus();
    // The bonus's button handle names the same slot as the placed load button.
    bonus->button = Handle<LoadButton>(button.Slot(), true);
    const auto keeps = [&](float x) {
        // Hovers the centre of the object at x and reports whether any object kept the hover.
        level->OnMouseHover({x + 20, 320});
        return level->hoveredObject.Get() != nullptr;
    };
    item->target = house;
    // With the house as target, only the house keeps the hover.
    EXPECT_TRUE(keeps(100));
    EXPECT_FALSE(keeps(200));
    EXPECT_FALSE(keeps(300));
    // With the bonus as target, only its button keeps the hover.
    item->target = bonus;
    EXPECT_FALSE(keeps(100));
    EXPECT_TRUE(keeps(300));
    // Shut, the tip holds nothing back.
    item->active = false;
    EXPECT_TRUE(keeps(200));
    // The tutorial's handles and the bonus link are cleared before the objects are removed.
    tutorial->current = Handle<>();
    tutorial->queue.Clear();
    bonus->button = Handle<LoadButton>();
    for (const Handle<GameObject>& o : {house, barn, button})
        level->RemoveObject(o);
}

TEST_F(LevelInputTest, GridBoundObjectsSnapToCellsHalvesGoingDown)
{
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    ASSERT_NE(map, nullptr);
    PassGrid* grid = map->Grid();
    ASSERT_NE(grid, nullptr);
    // Cell size comes from the level map's pass grid.
    const float cw = grid->cellWidth, ch = grid->cellHeight;
    // Records of type 11 and type 24 from the registry: objects using the first snap to the grid,
    // objects using the second stay where they are put.
    std::unique_ptr<ObjectEditor> footprint(static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(11)));
    std::unique_ptr<ObjectEditor> free(static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(24)));
    Handle<GameObject> bound = CreateObject<GameObject>();
    bound->editorRecord = footprint.get();
    // Given (2.5, 3.75) in cells, x's half goes down to 2 and y's 3.75 goes to 4.
    const FloatPoint snapped = level->ProjectPoint(bound, {cw * 2.5f, ch * 3.75f});
    EXPECT_EQ(snapped.x, 2.0f * cw);
    EXPECT_EQ(snapped.y, 4.0f * ch);
    Handle<GameObject> loose = CreateObject<GameObject>();
    loose->editorRecord = free.get();
    const FloatPoint kept = level->ProjectPoint(loose, {cw * 2.5f, 7.3f});
    EXPECT_EQ(kept.x, cw * 2.5f);
    EXPECT_EQ(kept.y, 7.3f);
    // Pointers into the unique_ptr records are cleared before those records are freed at the end
    // of the scope.
    bound->editorRecord = nullptr;
    loose->editorRecord = nullptr;
}

TEST_F(LevelInputTest, HooksFileAddedObjectsAndForgetRemovedOnes)
{
    std::unique_ptr<ObjectEditor> mainKind(static_cast<ObjectEditor*>(EditorRegistry::Get().CreateByType(11)));
    auto* placement = new GameObjectEditor();
    Handle<GameObject> main = CreateMainBuilding(mainKind.get(), placement);
    main->editorRecord = mainKind.get();
    main->placementRecord = placement;
    // The level record's count before the hook, used to see the placement filed and later taken
    // out.
    const int32_t before = level->levelRecord->records.Count();
    // Adding the building files its placement and makes it the level's main building.
    EXPECT_TRUE(level->OnObjectAdded(main));
    EXPECT_EQ(level->levelRecord->records.Count(), before + 1);
    EXPECT_EQ(level->mainBuilding.Slot(), main.Slot());
    // A second main building is refused.
    Handle<GameObject> second = CreateMainBuilding(mainKind.get(), nullptr);
    EXPECT_FALSE(level->OnObjectAdded(second));

    // Removal: out of the fire lists, the record leaves the level record and is destroyed.
    level->fireSources.Append(main);
    // The building is placed in a fire list and a neighbour list so the removal has entries to
    // take out.
    level->fireNeighbours.Append(PoolArray<Handle<>>());
    level->fireNeighbours.At(0).Append(main);
    EXPECT_TRUE(level->OnObjectRemoved(main));
    EXPECT_EQ(level->fireSources.Count(), 0);
    EXPECT_EQ(level->fireNeighbours.At(0).Count(), 0);
    EXPECT_EQ(level->levelRecord->records.Count(), before);
    EXPECT_EQ(main->placementRecord, nullptr);
    // An object the level never filed is refused.
    EXPECT_FALSE(level->OnObjectRemoved(CreateObject<GameObject>()));
    level->mainBuilding = Handle<>();
    main->editorRecord = nullptr;
    second->editorRecord = nullptr;
}

TEST_F(LevelInputTest, TheUnlockAndTimeCodesAndOtherTexts)
{
    game->currentPlayer = CreatePlayer();
    Player& player = *game->currentPlayer.Get();
    // Needs stats holding more than six levels, so the middle range checked below has at least one
    // level.
    ASSERT_GT(player.Stats.Count(), 0);
    PlayerStats& stats = *player.Stats.ItemAt(0).Get();
    const int32_t n = stats.Levels.Count();
    ASSERT_GT(n, 6);
    // Level 0, rated 5, must keep that rating through the unlock.
    stats.Levels.ItemAt(0)->Rating = 5;
    level->levelTime = 12.0f;
    // These texts change neither the level time nor level 1's rating.
    level->OnTextCommand(PoolString("m1"));
    level->OnTextCommand(PoolString("clockworks"));
    EXPECT_EQ(level->levelTime, 12.0f);
    EXPECT_EQ(stats.Levels.ItemAt(1)->Rating, -1);

    // The unlock code rates levels 1 up to n − 6 at 3, leaves the last five at −1, and keeps level
    // 0's 5.
    level->OnTextCommand(PoolString(kCodeUnlockLevels));
    EXPECT_EQ(stats.Levels.ItemAt(0)->Rating, 5);
    for (int32_t i = 1; i < n - 5; ++i)
        EXPECT_EQ(stats.Levels.ItemAt(i)->Rating, 3) << i;
    for (int32_t i = n - 5; i < n; ++i)
        EXPECT_EQ(stats.Levels.ItemAt(i)->Rating, -1) << i;

    // The reset code sets the level time back to zero.
    level->OnTextCommand(PoolString(kCodeResetTime));
    EXPECT_EQ(level->levelTime, 0.0f);
}
} // namespace
