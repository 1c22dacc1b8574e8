/*
 * Drives the main menu made by CreateMainMenu, on a fixture that registers the menu, button,
 * comics and dialog pictures at fixed sizes. MakeMenu installs the menu as the current screen.
 * Tests then call its handlers directly and read back the game's request, fade, focus, current
 * player and sound volumes. Most tests clear currentScreen and mainMenu at the end, so the next
 * menu starts with nothing. Players are made with AddPlayer and read back with LoadPlayers, which
 * checks what the menu wrote.
 */
#include "game/screens/MainMenu.h"

#include "game/app/Players.h"
#include "game/app/VideoMode.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/OptionsDialog.h"
#include "game/presentation/MenuComicsObject.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/PlayerDialog.h"
#include "game/screens/ScoresDialog.h"
#include "game/types/Editor.h"

#include "game/screens/ScreensTestSupport.h"
#include "testkit/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class MainMenuTest : public screentest::ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Image("data\\images\\mainmenu\\main_menu", 20, 10);
        Image("data\\images\\gui\\large_menu_button\\normal", 200, 60);
        // One folder for each of the five comics pages, with an image and a light picture; a sixth
        // page has neither.
        for (int page = 1; page <= 5; ++page)
        {
            const std::string folder = "data\\images\\mainmenu\\0" + std::to_string(page) + "_comics\\";
            Image(folder + "image", 30, 20);
            Image(folder + "light", 30, 20);
        }
        // What the dialogs the menu opens are made of.
        for (const char* name : testkit::kDialogWidgetAnimations)
            Image(name, 40, 20);
        for (const char* name : {"data\\images\\gui\\side_button\\normal", "data\\images\\gui\\dialog_window\\text_field_corner",
                                 "data\\images\\gui\\dialog_window\\text_field_border",
                                 "data\\images\\gui\\dialog_window\\text_field_background"})
            Image(name, 8, 8);
    }

    // The menu is set as the current screen, as it would be when shown; callers reset
    // currentScreen when done.
    Handle<MainMenu> MakeMenu()
    {
        Handle<MainMenu> menu = CreateMainMenu();
        game->currentScreen = menu;
        return menu;
    }

    // Collects the menu's objects of one type in list order, for example its buttons from top to
    // bottom.
    template <class T> std::vector<T*> ObjectsOf(MainMenu& menu)
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < menu.objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(menu.ObjectAt(i)))
                out.push_back(object);
        return out;
    }

    static std::u16string Text(const PoolWString& s) { return std::u16string(s.CStr(), size_t(s.Length())); }
};

TEST_F(MainMenuTest, GreetsTheCurrentPlayerAndStacksSixBrownButtons)
{
    struct Case
    {
        const char16_t* player;
        std::u16string greeting;
        bool playEnabled;
    };
    // The keys stand for their texts.
    const Case cases[] = {{u"Tester", u"hello player Tester", true}, {nullptr, u" ", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.playEnabled);
        // Players and the current player are cleared for each case, so the second case really has
        // no player.
        game->players.Clear();
        game->currentPlayer = Handle<Player>();
        if (c.player)
            AddPlayer(c.player, true);
        Handle<MainMenu> menu = MakeMenu();
        EXPECT_EQ(c.greeting, Text(menu->greeting->text));
        // The greeting is centred on the 1024-wide screen and rounded; the test checks only that
        // its width is positive, not the exact width.
        EXPECT_EQ(RoundHalfDown((1024.0f - menu->greeting->width) * 0.5f), menu->greeting->x);
        EXPECT_GT(menu->greeting->width, 0.0f);
        EXPECT_EQ(708.0f, menu->greeting->y);
        EXPECT_EQ(menu.Get(), game->mainMenu.Get());

        std::vector<Button*> buttons = ObjectsOf<Button>(*menu.Get());
        ASSERT_EQ(6u, buttons.size());
        const char16_t* keys[] = {u"button play",    u"button profiles", u"button mode",
                                  u"button options", u"button scores",   u"button exit"};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(std::u16string(keys[i]), Text(buttons[i]->text));
            EXPECT_EQ(412.0f, buttons[i]->x);
            // The buttons are 200 wide, so x = (1024 - 200) / 2 = 412. They start at y 280 and
            // step by 70, so the sixth is at 630.
            EXPECT_EQ(280.0f + 70.0f * float(i), buttons[i]->y);
            EXPECT_EQ((Color{{78, 31, 3, 255}}), buttons[i]->textColour);
        }
        EXPECT_EQ(buttons[0], menu->playButton.Get());
        // Play's enabled state is checked only after an update, which is when the menu sets it
        // from the current player.
        menu->Update(0.017f);
        EXPECT_EQ(c.playEnabled, menu->playButton->enabled);
        // Both the current screen and the menu's handle in the game are cleared before the next
        // case builds a new menu.
        game->currentScreen = Handle<>();
        game->mainMenu = Handle<>();
    }
}

TEST_F(MainMenuTest, WithoutAPlayerTheFirstPlayerDialogOpensOnceWithTheFocusOnItsNameBox)
{
    Handle<MainMenu> menu = MakeMenu();
    // The first update opens the new-player dialog, because no player exists.
    menu->Update(0.017f);
    ASSERT_TRUE(menu->newPlayerDialog.Get());
    Handle<NewPlayerDialog> first = menu->newPlayerDialog;
    EXPECT_TRUE(first->isOpen);
    EXPECT_EQ(first->nameBox.Get(), game->focusObject.Get());
    for (int i = 0; i < 5; ++i)
        menu->Update(0.017f);
    // Five more updates must reuse the first dialog: the same handle, and only one such object in
    // the list.
    EXPECT_EQ(first.Get(), menu->newPlayerDialog.Get());
    EXPECT_EQ(1u, ObjectsOf<NewPlayerDialog>(*menu.Get()).size());
    game->currentScreen = Handle<>();
}

TEST_F(MainMenuTest, NewPagesComeInOnceAndAreSavedAsShown)
{
    Player& player = AddPlayer(u"Anna", true);
    Handle<PlayerStats> stats = player.GetCurrentStats();
    // Page 0 is unlocked and not yet shown, page 1 was shown before, page 2 is locked, and page 5
    // is unlocked but has no icon.
    stats->ComicsUnlocked.At(0) = 1; // new
    stats->ComicsUnlocked.At(1) = 1; // seen before
    stats->ComicsFirstShown.At(1) = 1;
    stats->ComicsUnlocked.At(5) = 1; // a sixth page has no icon
    {
        Handle<MainMenu> menu = MakeMenu();
        std::vector<MenuComicsObject*> pages = ObjectsOf<MenuComicsObject>(*menu.Get());
        ASSERT_EQ(5u, pages.size());
        // Only the newly unlocked page plays its opening, and building the menu marks it as shown.
        // The sixth page stays unmarked because no icon was made for it.
        EXPECT_EQ(1, pages[0]->opening);
        EXPECT_EQ(0, pages[1]->opening);
        EXPECT_EQ(1, pages[1]->unlocked);
        EXPECT_EQ(0, pages[2]->unlocked);
        // A locked page's picture is fully transparent.
        EXPECT_EQ(0, pages[2]->PictureAlpha());
        EXPECT_EQ(1, stats->ComicsFirstShown.At(0));
        EXPECT_EQ(0, stats->ComicsFirstShown.At(5));

        // A refresh replaces the icons rather than adding to them.
        menu->RefreshComics(false);
        // Still five icons after a refresh, not ten.
        EXPECT_EQ(5u, ObjectsOf<MenuComicsObject>(*menu.Get()).size());
        game->currentScreen = Handle<>();
        game->mainMenu = Handle<>();
    }
    // The file holds the page as shown.
    PoolArray<Handle<>> saved;
    // The players file already holds page 0 as shown, so building the menu wrote it out.
    LoadPlayers(saved);
    ASSERT_EQ(1, saved.Count());
    auto* read = dynamic_cast<Player*>(saved.At(0).Get());
    EXPECT_EQ(1, read->GetCurrentStats()->ComicsFirstShown.At(0));

    Handle<MainMenu> again = MakeMenu();
    std::vector<MenuComicsObject*> pages = ObjectsOf<MenuComicsObject>(*again.Get());
    // On the next visit page 0 no longer opens and is drawn fully opaque.
    EXPECT_EQ(0, pages[0]->opening);
    EXPECT_EQ(1, pages[0]->unlocked);
    EXPECT_EQ(255, pages[0]->PictureAlpha());
    game->currentScreen = Handle<>();
}

TEST_F(MainMenuTest, DialogButtonsMakeTheirDialogOnceAndReopenItWithTheFocus)
{
    AddPlayer(u"Anna", true);
    Handle<MainMenu> menu = MakeMenu();
    // Each button is pressed twice. The first press must create the dialog, keep it in the menu's
    // field, open it and focus it. After the dialog is closed and the focus cleared, the second
    // press must reopen and refocus the same object, and the object must appear only once in the
    // menu's list.
    const auto check = [&](auto& kept, void (MainMenu::*press)(Handle<>))
    {
        (menu.Get()->*press)(Handle<>());
        ASSERT_TRUE(kept.Get());
        auto* made = kept.Get();
        EXPECT_TRUE(made->isOpen);
        EXPECT_EQ(made, game->focusObject.Get());
        made->Close();
        game->focusObject = Handle<>();
        (menu.Get()->*press)(Handle<>());
        EXPECT_EQ(made, kept.Get());
        EXPECT_TRUE(made->isOpen);
        EXPECT_EQ(made, game->focusObject.Get());
        int found = 0;
        for (int32_t i = 0; i < menu->objects.Count(); ++i)
            found += menu->ObjectAt(i) == made;
        EXPECT_EQ(1, found);
        made->Close();
    };
    check(menu->playerDialog, &MainMenu::OnProfiles);
    check(menu->modeDialog, &MainMenu::OnMode);
    check(menu->optionsDialog, &MainMenu::OnOptions);
    check(menu->scoresDialog, &MainMenu::OnScores);
    game->currentScreen = Handle<>();
}

TEST_F(MainMenuTest, ExitAsksEveryTimeAndPlayLeavesForTheMap)
{
    AddPlayer(u"Anna", true);
    Handle<MainMenu> menu = MakeMenu();
    // Each Exit press makes a new message box, so two presses leave two boxes; the later one is
    // open, focused and on layer 800.
    menu->OnExit(Handle<>());
    menu->OnExit(Handle<>());
    std::vector<MessageBox*> boxes = ObjectsOf<MessageBox>(*menu.Get());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NE(boxes[0], boxes[1]);
    EXPECT_EQ(800, boxes[1]->layer);
    EXPECT_TRUE(boxes[1]->isOpen);
    EXPECT_EQ(boxes[1], game->focusObject.Get());
    game->requestedScreen = NoScreenRequest;
    game->fade = -1.0f;
    // Answering yes requests screen 9999 with a fresh fade.
    boxes[1]->yesCallback.Invoke(Handle<>());
    EXPECT_EQ(9999, game->requestedScreen);
    EXPECT_EQ(0.0f, game->fade);

    // Play requests screen 2000 and drops the game's main-menu handle.
    menu->OnPlay(Handle<>());
    EXPECT_EQ(2000, game->requestedScreen);
    EXPECT_FALSE(game->mainMenu.Get());
    game->currentScreen = Handle<>();
}
TEST_F(MainMenuTest, PlayerDialogOkTakesTheChosenPlayerItsVolumesAndDisplayAndGreetsIt)
{
    AddPlayer(u"Anna", true);
    Player& bob = AddPlayer(u"Bob", false);
    bob.MusicVolume = 0.25f;
    bob.EffectsVolume = 0.75f;
    // The global video flags are saved here and restored at the end, so the next test sees its own
    // values.
    const uint8_t savedFull = FullScreenFlag, savedApplied = VideoModeApplied;
    // The mode change is only recorded: no device to reset here.
    VideoModeApplied = 1;
    FullScreenFlag = 0;
    bob.FullScreen = true;
    Handle<MainMenu> menu = MakeMenu();
    menu->OnProfiles(Handle<>());
    PlayerDialog* dialog = menu->playerDialog.Get();
    ASSERT_NE(nullptr, dialog);
    dialog->Update(0.2f);
    // Bob is chosen by his list text; the call must report success.
    ASSERT_TRUE(dialog->PlayerList->SelectText(PoolWString(u"Bob"), 1));
    dialog->Update(0.017f);
    // OK makes Bob current and passes his music and effects volumes to the sound manager. Because
    // his display setting differs, the dialog is also closed at once instead of animating shut.
    dialog->OnOkClicked(dialog->okButton);
    EXPECT_EQ(&bob, game->currentPlayer.Get());
    EXPECT_EQ(0.25f, gSoundManager->musicVolume);
    EXPECT_EQ(0.75f, gSoundManager->effectsVolume);
    // Gone at once for the change of display.
    EXPECT_EQ(0.0f, dialog->openValue);
    EXPECT_FALSE(dialog->isOpen);
    // Bob's full-screen choice is recorded in the flag.
    EXPECT_EQ(1, FullScreenFlag);
    // The greeting is rebuilt and re-centred for Bob.
    EXPECT_EQ(u"hello player Bob", Text(menu->greeting->text));
    EXPECT_EQ(RoundHalfDown((1024.0f - menu->greeting->width) * 0.5f), menu->greeting->x);
    EXPECT_EQ(708.0f, menu->greeting->y);
    // Saved with the new current player.
    PoolArray<Handle<>> saved;
    LoadPlayers(saved);
    // Both players are in the file.
    EXPECT_EQ(2, saved.Count());
    FullScreenFlag = savedFull;
    VideoModeApplied = savedApplied;
    // The pending mode left by the full-screen switch is cleared as well.
    PendingVideoMode = 0;
    game->currentScreen = Handle<>();
    game->mainMenu = Handle<>();
}
} // namespace
