/*
 * Checks that each GUI class builds through its creator and releases cleanly, and pins a few start
 * values, ownership counts and casts. The fixture fills the animation table with empty animations
 * under every template name the creators look up. It also adds dialog, map-object and queue-figure
 * animations and the screen fonts, so no creator meets a missing resource. Tests read reference
 * counts with SlotCount on a handle's slot to show which links are counted and which are not.
 * TearDown must drop the game before the font and image tables, because the dialogs the game holds
 * keep fonts.
 */
#include "game/gui/AnimatedButton.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/Button.h"
#include "game/gui/CheckBox.h"
#include "game/gui/Control.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/InfoManager.h"
#include "game/gui/InfoWindows.h"
#include "game/gui/InfoZone.h"
#include "game/gui/Label.h"
#include "game/gui/ListView.h"
#include "game/gui/LoadButton.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/OptionsDialog.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/gui/Slider.h"
#include "game/gui/TabControl.h"
#include "game/gui/TabItem.h"
#include "game/gui/TextBox.h"
#include "game/level/ElementQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/NPC.h"
#include "testkit/ClassTable.h"
#include "testkit/DialogFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/ScreenFixture.h"

#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class GuiConstructionTest : public GameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs before any insert, so the base fixture's game and folder are in
        // place when the tables are filled.
        GameFixture::SetUp();
        // Empty animations under the template names the creators look up.
        for (const char* name :
             {"ok\\normal", "play\\normal", "box\\normal", "data\\images\\gui\\slider\\slider_begin",
              "data\\images\\gui\\slider\\slider_end", "data\\images\\gui\\slider\\slider_empty",
              "data\\images\\gui\\slider\\slider_full", "data\\images\\gui\\slider\\indicator",
              "data\\images\\gui\\slider\\indicator_over"})
            AnimationTable.Insert(PoolString(name), new AnimationResource(PoolString(name)));
        // The progress bar, pop-up frame and tutorial close-button names go in the same way, as
        // empty resources keyed by their own name.
        for (const char* name :
             {"icon", "bar\\progress_bar_side_empty", "bar\\progress_bar_side_full",
              "bar\\progress_bar_shine", "bar\\progress_bar_empty", "bar\\progress_bar_full",
              "data\\images\\gui\\pop_up\\corner_top", "data\\images\\gui\\pop_up\\corner_bot",
              "data\\images\\gui\\pop_up\\border_top", "data\\images\\gui\\pop_up\\border_bot",
              "data\\images\\gui\\pop_up\\side", "data\\images\\gui\\pop_up\\background",
              "data\\images\\gui\\pop_up\\shadow_background", "data\\images\\gui\\pop_up\\shadow_corner",
              "data\\images\\gui\\pop_up\\shadow_frame", "data\\images\\gui\\tutorial\\close_button\\normal"})
            AnimationTable.Insert(PoolString(name), new AnimationResource(PoolString(name)));
        testkit::PutDialogWidgetAnimations();
        // A character's quest icon.
        testkit::PutAnimation("data\\images\\gui\\NPCDialog\\quest");
        // Screen fonts are put through the fixture's folder, so the font-holding dialogs and
        // labels can be built.
        testkit::PutScreenFonts(folder);
        // Text box, dialog text-field and shop tab and border images go in through PutAnimation
        // rather than through direct inserts.
        for (const char* name :
             {"data\\images\\gui\\textbox\\text_box_corner", "data\\images\\gui\\textbox\\text_box_border",
              "data\\images\\gui\\textbox\\text_box_background",
              "data\\images\\gui\\dialog_window\\text_field_corner",
              "data\\images\\gui\\dialog_window\\text_field_border",
              "data\\images\\gui\\dialog_window\\text_field_background", "data\\images\\gui\\shop\\tab",
              "data\\images\\gui\\shop\\tab_selected", "data\\images\\gui\\shop\\main_border_side",
              "data\\images\\gui\\shop\\main_border_top", "data\\images\\gui\\shop\\main_border_top_corner",
              "data\\images\\gui\\shop\\main_border_bot", "data\\images\\gui\\shop\\main_border_bot_corner"})
            testkit::PutAnimation(name);
        // Load-button images for the LoadButton case, which is created from the load_button folder
        // with the "icon" name.
        for (const char* name :
             {"data\\images\\gui\\load_button\\normal", "data\\images\\gui\\load_button\\icon",
              "data\\images\\gui\\load_button\\icon_gray", "data\\images\\gui\\load_button\\load"})
            testkit::PutAnimation(name);
        // A map object among the casts loads its icons, progress bar and ring.
        testkit::PutMapObjectAnimations();
        // Queue figures are needed by CreateElementQueue in the cast test.
        testkit::PutQueueFigureAnimations();
    }
    // Clears in a fixed order: animations first, then the game (global pointer before the handle),
    // then fonts and images, and only then the base fixture.
    void TearDown() override
    {
        ClearAnimationTable();
        // The dialogs hold fonts: they go with the game, before the font and image tables.
        gGame = nullptr;
        game = Handle<Game::Game>();
        ClearFontTable();
        ClearImageTable();
        GameFixture::TearDown();
    }
};

// Builds every case through its creator, then checks that a character with no clips cannot get a
// dialogue and that InfoManager copies hold counted references.
TEST_F(GuiConstructionTest, EveryClassBuildsAndReleasesThroughItsCreator)
{
    // A plain object that stays alive through all the cases; its slot count is read again for the
    // InfoManager check at the end.
    Handle<> object = CreateObject<GameObject>();
    Handle<NPC> character = CreateObject<NPC>();
    // One clip is enough for the dialogue built from this character; clearing it later makes the
    // same creator throw.
    character->speechClips.Append(PoolString("clip.anm2"));
    // Captured by reference by the InfoZone case, so it must outlive the case list.
    GameObjectEditor placement;
    // Each case pairs a label with a lambda that builds through the creator and returns an untyped
    // handle, so build and release run the same way for every class.
    const std::vector<ClassCase> cases = {
        {"TabControl", [] { return Handle<>(CreateTabControl()); }},
        {"TabItem", [] { return Handle<>(CreateTabItem()); }},
        {"Button", [] { return Handle<>(CreateButton()); }},
        {"Button from a template", [] { return Handle<>(CreateButton("ok", 1)); }},
        {"Slider", [] { return Handle<>(CreateSlider(0.5f)); }},
        {"CheckBox", [] { return Handle<>(CreateCheckBox("box")); }},
        {"CheckBox with text", [] { return Handle<>(CreateCheckBox("box", 1, u"Sound", 4.0f)); }},
        {"TextBox", [] { return Handle<>(CreateTextBox()); }},
        {"LoadButton",
         [] { return Handle<>(CreateLoadButton("data\\images\\gui\\load_button", "icon", 1.0f, 2.0f)); }},
        {"ListView", [] { return Handle<>(CreateListView()); }},
        {"Label",
         [] {
             // Color takes its four channels in one brace list; no font is passed here, unlike the
             // next case, which passes an empty FontRef.
             return Handle<>(CreateLabelWithColor(u"Hello", Color{{1, 2, 3, 4}}));
         }},
        {"Label with a font",
         [] {
             return Handle<>(CreateLabel(u"Hello", FontRef(), Color{{1, 2, 3, 4}}));
         }},
        {"ProgressBar", [] { return Handle<>(CreateProgressBar("bar", 0)); }},
        {"PopUpWindow", [] { return Handle<>(CreateClosablePopUpWindow(-99.0f, 1)); }},
        {"AnimatedButton", [] { return Handle<>(CreateAnimatedButton("play")); }},
        {"InfoIcon", [] { return Handle<>(CreateInfoIcon()); }},
        {"InfoIcon with an image", [] { return Handle<>(CreateInfoIcon("icon")); }},
        {"AnimatedInfoIcon", [] { return Handle<>(CreateAnimatedInfoIcon()); }},
        {"AnimatedInfoIcon with an image", [] { return Handle<>(CreateAnimatedInfoIcon("icon")); }},
        {"InfoWindows", [] { return Handle<>(CreateInfoWindows()); }},
        {"InfoZone", [&] { return Handle<>(CreateInfoZone(&placement)); }},
        {"MessageBox", [] { return Handle<>(CreateMessageBox(u"Sure?")); }},
        {"ModeDialog", [] { return Handle<>(CreateModeDialog()); }},
        {"OptionsDialog", [] { return Handle<>(CreateOptionsDialog()); }},
        {"PauseMenu", [] { return Handle<>(CreatePauseMenu()); }},
        {"NewPlayerDialog", [] { return Handle<>(CreateNewPlayerDialog()); }},
        {"NewPlayerDialog without cancel", [] { return Handle<>(CreateNewPlayerDialog(1)); }},
        {"NPCDialogVarnoke", [&] { return Handle<>(CreateNPCDialogVarnoke(character)); }},
        {"NPCDialogVarnoke from a clip", [] { return Handle<>(CreateNPCDialogVarnoke("clip")); }},
    };
    // An untyped handle to the same NPC, so it can go beside object in the list of handles kept
    // across the cases.
    const Handle<> speaker = character;
    ExpectEachBuildsAndReleases(cases, {&object, &speaker});
    // A character without clips cannot start a dialogue.
    character->speechClips.Clear();
    ExpectThrowsZero([&] { CreateNPCDialogVarnoke(character); }, "NPCDialogVarnoke without clips");

    // The info manager is a value record: built, copied into an array and destroyed.
    const uint32_t before = SlotCount(object.Slot());
    {
        PoolArray<InfoManager> managers;
        // Worked count: manager.tip adds one reference to object, and Append copies the manager,
        // adding a second, so the count reads before + 2. Leaving the block destroys both copies
        // and the count returns to before.
        InfoManager manager;
        manager.tip = object;
        managers.Append(manager);
        EXPECT_EQ(SlotCount(object.Slot()), before + 2);
    }
    EXPECT_EQ(SlotCount(object.Slot()), before);
}

// A new Button is at (0, 0) and 100 by 100. Its children list names the button as owner without
// adding to the button's count of 1.
TEST_F(GuiConstructionTest, ControlStartsAsAHundredSquareOwningItsChildrenOnly)
{
    Handle<Button> parent = CreateButton();
    EXPECT_EQ(parent->x, 0.0f);
    EXPECT_EQ(parent->y, 0.0f);
    EXPECT_EQ(parent->width, 100.0f);
    EXPECT_EQ(parent->height, 100.0f);
    EXPECT_EQ(parent->children.owner.Slot(), parent.Slot());
    EXPECT_EQ(SlotCount(parent.Slot()), 1u);

    // A child names its parent without a count: destroying it leaves the parent alone.
    Handle<Button> loose = CreateButton();
    // parent is an uncounted link: the parent's count is 1 before loose is released and still 1
    // after.
    loose->parent = parent;
    loose = Handle<Button>();
    EXPECT_EQ(SlotCount(parent.Slot()), 1u);

    Handle<Label> first = CreateLabelWithColor(u"a", Color{{0, 0, 0, 255}});
    Handle<TextBox> second = CreateTextBox();
    // Add sets each child's parent and holds a counted reference: first goes from 1 to 2, while
    // the parent's own count stays 1.
    for (Handle<> child : {Handle<>(first), Handle<>(second)})
        parent->children.Add(child);
    EXPECT_EQ(first->parent.Slot(), parent.Slot());
    EXPECT_EQ(SlotCount(first.Slot()), 2u);
    EXPECT_EQ(SlotCount(parent.Slot()), 1u);
    // Releasing the parent releases its list, so each child drops back to the test's single
    // reference.
    parent = Handle<Button>();
    EXPECT_EQ(SlotCount(first.Slot()), 1u);
    EXPECT_EQ(SlotCount(second.Slot()), 1u);
}

TEST_F(GuiConstructionTest, CastsAndControlTest)
{
    Handle<PauseMenu> menu = CreatePauseMenu();
    {
        // A cast takes a slot and a raw pointer and returns a new counted handle on success, so
        // the menu's count goes from 1 to 2. A failed cast returns slot 0 and adds nothing, and
        // the end of the block brings the count back to 1.
        Handle<PauseMenu> same = CastToPauseMenu(menu.Slot(), menu.Get());
        EXPECT_EQ(same.Slot(), menu.Slot());
        EXPECT_EQ(SlotCount(menu.Slot()), 2u);
        Handle<MessageBox> none = CastToMessageBox(menu.Slot(), menu.Get());
        EXPECT_EQ(none.Slot(), 0);
        EXPECT_EQ(SlotCount(menu.Slot()), 2u);
    }
    EXPECT_EQ(SlotCount(menu.Slot()), 1u);

    // Editors needed by CreateElementQueue, whose result must read as no control, just like an
    // empty handle.
    ObjectEditor kind;
    GameObjectEditor placement;
    EXPECT_FALSE(IsControl(Handle<>()));
    EXPECT_FALSE(IsControl(CreateElementQueue(&kind, &placement)));
    EXPECT_TRUE(IsControl(CreateButton()));
    EXPECT_TRUE(IsControl(menu));
}

// Start values the creators set without input, except InfoZone, which copies x, y and order from
// its editor.
TEST_F(GuiConstructionTest, FixedStartValues)
{
    EXPECT_EQ(CreatePopUpWindow()->lifetime, -99.0f);

    GameObjectEditor placement;
    placement.x = 37;
    placement.y = -12;
    placement.order = 5;
    Handle<InfoZone> zone = CreateInfoZone(&placement);
    EXPECT_EQ(zone->x, 37.0f);
    EXPECT_EQ(zone->y, -12.0f);
    // The 20 by 20 size and layer 1000 are set as fixed values beside the copied x, y and order.
    EXPECT_EQ(zone->width, 20.0f);
    EXPECT_EQ(zone->height, 20.0f);
    EXPECT_EQ(zone->layer, 1000);
    EXPECT_EQ(zone->order, 5);

    Handle<MessageBox> box = CreateMessageBox(u"?");
    // A message box starts closed, with open value 0, full light alpha and no escape latch, and it
    // keeps updating while the game is paused.
    EXPECT_EQ(box->openValue, 0.0f);
    EXPECT_EQ(box->lightAlpha, 1.0f);
    EXPECT_FALSE(box->isOpen);
    EXPECT_FALSE(box->escapeLatch);
    EXPECT_TRUE(box->updateWhenPaused);

    EXPECT_EQ(CreateAnimatedInfoIcon()->baseScale, 1.0f);
}
} // namespace
