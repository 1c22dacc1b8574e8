/*
 * Tests the dialog that creates a player profile: ok is enabled for a non-empty name that no
 * existing player has, compared case-sensitively, and Enter checks the name again itself. The
 * first-profile form has no cancel, and its ok creates a player with default settings, saves it,
 * greets it in the main menu and opens the mode dialog, while a profile made from the player
 * dialog is added to that dialog's list. SetUp registers the dialog's and the main menu's images
 * and saves the screen flags that TearDown restores.
 */
#include "game/gui/NewPlayerDialog.h"

#include "engine/sound/SoundLibEntry.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/gui/ListView.h"
#include "game/gui/ModeDialog.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PlayerDialog.h"
#include "game/types/EditorRegistry.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Game::NewPlayerDialog;

class NewPlayerDialogTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        PutWidgets();
        for (const char* name : {"text_box_corner", "text_box_border", "text_box_background"})
            PutImage(std::string("data\\images\\gui\\textbox\\") + name, 4.0f, 4.0f);
        for (const char* name : {"text_field_corner", "text_field_border", "text_field_background"})
            PutImage(std::string("data\\images\\gui\\dialog_window\\") + name, 4.0f, 4.0f);
        PutImage("data\\images\\gui\\side_button\\normal", 30.0f, 40.0f);
        // The main menu the dialog reports to.
        PutImage("data\\images\\mainmenu\\main_menu", 20.0f, 10.0f);
        PutImage("data\\images\\gui\\large_menu_button\\normal", 200.0f, 60.0f);
        PutImage("data\\images\\gui\\logo\\main_menu_logo", 30.0f, 10.0f);
        for (int page = 1; page <= 5; ++page)
            for (const char* part : {"image", "light"})
                PutImage("data\\images\\mainmenu\\0" + std::to_string(page) + "_comics\\" + part, 30.0f,
                         20.0f);
        // The menu's comics pages take their records from the registry.
        Game::EditorRegistry::Create();
        savedFull = FullScreenFlag;
        savedApplied = VideoModeApplied;
        VideoModeApplied = 1;
    }
    void TearDown() override
    {
        FullScreenFlag = savedFull;
        VideoModeApplied = savedApplied;
        PendingVideoMode = 0;
        game->mainMenu = Handle<>();
        game->currentPlayer = Handle<Game::Player>();
        game->players.Clear();
        Game::EditorRegistry::Destroy();
        DialogTest::TearDown();
    }

    // A first argument of 1 makes the first-profile form, which has no cancel button.
    Handle<NewPlayerDialog> Opened(uint8_t first, Game::GameScreen& on)
    {
        Handle<NewPlayerDialog> dialog = CreateNewPlayerDialog(first);
        on.AddObject(dialog);
        dialog->Open();
        // Update is what refreshes the ok button's enabled flag from the name, as the cases below
        // rely on.
        dialog->Update(0.017f);
        return dialog;
    }

    uint8_t savedFull = 0;
    uint8_t savedApplied = 0;
};

TEST_F(NewPlayerDialogTest, OkNeedsANewNonEmptyNameComparedExactly)
{
    MakePlayer(u"Bob");
    Handle<NewPlayerDialog> dialog = Opened(0, *screen.Get());
    EXPECT_EQ(dialog->x, 262.0f);
    EXPECT_EQ(dialog->y, 264.0f);
    EXPECT_EQ(dialog->nameBox->x, 75.0f);
    EXPECT_EQ(dialog->nameBox->width, 350.0f);
    EXPECT_EQ(dialog->okButton->x, 40.0f);
    EXPECT_EQ(dialog->okButton->y, 190.0f);
    EXPECT_EQ(dialog->cancelButton->x, 380.0f);
    const struct
    {
        const char16_t* name;
        bool enabled;
    } cases[] = {{u"", false}, {u"Bob", false}, {u"bob", true}, {u"Bo", true}, {u"Bobby", true}};
    for (const auto& c : cases)
    {
        dialog->nameBox->SetText(PoolWString(c.name));
        dialog->Update(0.017f);
        EXPECT_EQ(dialog->okButton->enabled, c.enabled);
    }
    // The name box keeps the focus while the dialog is open.
    game->focusObject = dialog;
    // An update moves the focus from the dialog to its name box.
    dialog->Update(0.017f);
    EXPECT_EQ(game->focusObject.Slot(), dialog->nameBox.Slot());
    // Keys typed in the box reach the dialog: Escape cancels.
    dialog->nameBox->OnKeyDown(27, 0);
    EXPECT_FALSE(dialog->isOpen);
}

// Enter may come in the frame of the key that made the name a taken one, before the button's flag
// is refreshed.
TEST_F(NewPlayerDialogTest, EnterChecksTheNameItself)
{
    MakePlayer(u"Bob");
    Handle<NewPlayerDialog> dialog = Opened(0, *screen.Get());
    dialog->nameBox->SetText(PoolWString(u"Bo"));
    dialog->Update(0.017f);
    ASSERT_TRUE(dialog->okButton->enabled);
    // With no update since "Bo", the button is still enabled, yet Enter leaves the player count at
    // 1.
    dialog->nameBox->SetText(PoolWString(u"Bob"));
    dialog->OnKeyDown(13, 0);
    EXPECT_EQ(game->players.Count(), 1);
}

TEST_F(NewPlayerDialogTest, TheFirstProfileFormHasNoCancelAndOkOpensTheModeDialog)
{
    // A full-screen flag of 0 is the current mode the new player copies, so its FullScreen comes
    // out false.
    FullScreenFlag = 0;
    Handle<Game::MainMenu> menu = CreateMainMenu();
    game->currentScreen = menu;
    game->mainMenu = menu;
    Handle<Game::Label> greeting = menu->greeting;
    Handle<NewPlayerDialog> dialog = Opened(1, *menu.Get());
    EXPECT_EQ(dialog->cancelButton.Get(), nullptr);
    EXPECT_EQ(dialog->children.Count(), 3);
    EXPECT_EQ(dialog->okButton->x, 210.0f);
    // With no cancel button, Escape does nothing, and Enter with an empty name creates nobody.
    dialog->OnKeyDown(27, 0);
    EXPECT_TRUE(dialog->isOpen);
    dialog->OnKeyDown(13, 0);
    EXPECT_TRUE(dialog->isOpen);
    EXPECT_EQ(game->players.Count(), 0);

    // Typed characters go through the name box's own handler, and the update refreshes ok before
    // Enter.
    dialog->nameBox->OnChar('a', 0);
    dialog->nameBox->OnChar('b', 0);
    dialog->Update(0.017f);
    dialog->nameBox->OnKeyDown(13, 0);
    EXPECT_FALSE(dialog->isOpen);
    ASSERT_EQ(game->players.Count(), 1);
    Game::Player& made = *game->currentPlayer.Get();
    EXPECT_EQ(game->players.At(0).Slot(), game->currentPlayer.Slot());
    EXPECT_EQ(made.Name, PoolWString(u"ab"));
    // The new player starts at mode 1 with tips on, and its sound levels are applied at once:
    // group 1 at 0.5, group 0 at 1 and music at 0.5.
    EXPECT_EQ(made.SelectedMode, 1);
    EXPECT_TRUE(made.ShowTips);
    // The current screen mode, not the default full screen.
    EXPECT_FALSE(made.FullScreen);
    EXPECT_FLOAT_EQ(sndState().groupVolume[1], 0.5f);
    EXPECT_FLOAT_EQ(sndState().groupVolume[0], 1.0f);
    EXPECT_EQ(gSoundManager->musicVolume, 0.5f);
    Handle<Game::Player> saved = SavedPlayer();
    ASSERT_NE(saved.Get(), nullptr);
    EXPECT_EQ(saved->Name, PoolWString(u"ab"));
    // The greeting, centred at 708.
    EXPECT_EQ(greeting->text, PoolWString(u"hello player ab"));
    EXPECT_EQ(greeting->x, RoundHalfDown((1024.0f - greeting->width) * 0.5f));
    EXPECT_EQ(greeting->y, 708.0f);
    // A first profile chooses its time mode next: the mode dialog is open with the focus.
    Game::ModeDialog* mode = menu->modeDialog.Get();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->isOpen);
    EXPECT_EQ(game->focusObject.Slot(), menu->modeDialog.Slot());
    game->currentScreen = Handle<>();
}

TEST_F(NewPlayerDialogTest, AProfileMadeFromThePlayerDialogIsListedAndSelectedThere)
{
    MakePlayer(u"Bob");
    Handle<Game::MainMenu> menu = CreateMainMenu();
    game->currentScreen = menu;
    Handle<Game::PlayerDialog> players = CreatePlayerDialog();
    // The player dialog's list starts with Bob alone.
    Handle<Game::ListView> list = players->PlayerList;
    ASSERT_EQ(list->items.Count(), 1);
    menu->playerDialog = players;
    Handle<NewPlayerDialog> dialog = Opened(0, *menu.Get());
    dialog->nameBox->SetText(PoolWString(u"ab"));
    dialog->Update(0.017f);
    // Ok is called directly with the ok button as sender, after an update has enabled it.
    dialog->OnOkClicked(dialog->okButton);
    ASSERT_EQ(list->items.Count(), 2);
    // The new profile is appended and selected in the list, and no mode dialog is made because
    // this form is not the first-profile one.
    EXPECT_EQ(list->GetSelectedText(), PoolWString(u"ab"));
    EXPECT_EQ(menu->modeDialog.Get(), nullptr);
    EXPECT_EQ(game->players.Count(), 2);
    game->currentScreen = Handle<>();
}
} // namespace
