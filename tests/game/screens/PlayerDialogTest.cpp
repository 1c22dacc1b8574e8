/*
 * Drives PlayerDialog on a bare GameScreen that SetUp makes current, with the display globals
 * saved before each test and restored after it. MakePlayers builds the player list, Open adds the
 * dialog to the screen, opens it and runs one 0.017-second update, and DeleteSelected presses
 * Delete, finds the question box among the screen's objects and answers yes. The tests check which
 * buttons are enabled for a given row count and current player, and how a deletion moves the
 * current player and the selection. They also check that OK and Cancel close the dialog, and that
 * the new-player dialog and the question open on layer 800 and take the focus.
 */
#include "game/screens/PlayerDialog.h"

#include "game/app/Players.h"
#include "game/app/VideoMode.h"
#include "game/gui/MessageBox.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/screens/MainMenu.h"
#include "testkit/DialogFixture.h"

#include "game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game;

class PlayerDialogTest : public screentest::ScreensTest
{
protected:
    // Registers the animations that the dialog's widgets, text fields and text boxes load, before
    // any dialog is created.
    void SetUp() override
    {
        ScreensTest::SetUp();
        testkit::PutDialogWidgetAnimations();
        for (const char* name : {"text_field_corner", "text_field_border", "text_field_background"})
            testkit::PutAnimation(std::string("data\\images\\gui\\dialog_window\\") + name);
        for (const char* name : {"text_box_corner", "text_box_border", "text_box_background"})
            testkit::PutAnimation(std::string("data\\images\\gui\\textbox\\") + name);
        // Dialogs and message boxes are added to this screen, which DeleteSelected and the tests'
        // lookups then search.
        screen = CreateObject<GameScreen>();
        game->currentScreen = screen;
        // A change of display is only recorded: no device to reset here.
        savedFull = FullScreenFlag;
        savedApplied = VideoModeApplied;
        VideoModeApplied = 1;
    }
    void TearDown() override
    {
        FullScreenFlag = savedFull;
        VideoModeApplied = savedApplied;
        // PendingVideoMode is cleared rather than restored, which drops any change a test queued.
        PendingVideoMode = 0;
        game->currentScreen = Handle<>();
        screen = Handle<GameScreen>();
        ScreensTest::TearDown();
    }

    // Players named "p0", "p1", ...; the one at `current` is the current player.
    void MakePlayers(int count, int current)
    {
        for (int i = 0; i < count; ++i)
        {
            // Only one character is appended, so names run from "p0" to "p9" for counts up to ten.
            const std::u16string name = u"p" + std::u16string(1, char16_t(u'0' + i));
            // A current of -1 marks no player as current.
            AddPlayer(name.c_str(), i == current);
        }
    }

    Handle<PlayerDialog> Open()
    {
        Handle<PlayerDialog> dialog = CreatePlayerDialog();
        screen->AddObject(dialog);
        dialog->Open();
        dialog->Update(0.017f);
        return dialog;
    }

    // Deletes the selected player through the question's yes.
    void DeleteSelected(PlayerDialog& dialog)
    {
        dialog.OnDeleteClicked(dialog.deleteButton);
        MessageBox* box = nullptr;
        // Keeps the last MessageBox found among the screen's objects.
        for (int32_t i = 0; i < screen->objects.Count(); ++i)
            if (auto* found = dynamic_cast<MessageBox*>(screen->ObjectAt(i)))
                box = found;
        // A failed ASSERT returns only from this helper; the calling test carries on unless it
        // checks for a fatal failure.
        ASSERT_NE(nullptr, box);
        box->yesCallback.Invoke(Handle<>());
        // One update after the answer, before the test reads the dialog's state.
        dialog.Update(0.017f);
    }

    // Copies the string by its length rather than up to a terminator.
    static std::u16string Text(const PoolWString& s) { return std::u16string(s.CStr(), size_t(s.Length())); }

    Handle<GameScreen> screen;
    uint8_t savedFull = 0;
    uint8_t savedApplied = 0;
};

TEST_F(PlayerDialogTest, ButtonsFollowTheSelectionTheRowsAndTheCurrentPlayer)
{
    struct Case
    {
        int players;
        int current;
        bool ok, remove, create, cancel;
    };
    // Three players with the second current enable every button; eight rows disable New; no
    // players and no current player disable OK and Delete.
    const Case cases[] = {
        {3, 1, true, true, true, true},
        {8, 0, true, true, false, true},
        {0, -1, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.players);
        // All cases share one fixture, so the players and the current player are cleared before
        // each case.
        game->players.Clear();
        game->currentPlayer = Handle<Player>();
        MakePlayers(c.players, c.current);
        Handle<PlayerDialog> dialog = Open();
        EXPECT_EQ(c.ok, dialog->okButton->enabled);
        EXPECT_EQ(c.remove, dialog->deleteButton->enabled);
        EXPECT_EQ(c.create, dialog->newPlayerButton->enabled);
        EXPECT_EQ(c.cancel, dialog->cancelButton->enabled);
    }
}

TEST_F(PlayerDialogTest, DeletingMovesTheCurrentPlayerAndTheSelectionAlong)
{
    MakePlayers(3, 1);
    Handle<PlayerDialog> dialog = Open();
    EXPECT_EQ(u"p1", Text(dialog->SelectedName));
    DeleteSelected(*dialog.Get());
    EXPECT_EQ(u"p2", Text(game->currentPlayer->Name));
    EXPECT_EQ(u"p2", Text(dialog->SelectedName));
    EXPECT_EQ(u"p2", Text(dialog->PlayerList->GetSelectedText()));
    // Once the question box is answered, the focus goes back to the dialog.
    EXPECT_EQ(game->focusObject.Get(), dialog.Get());
    // The last of the list: the one before it.
    DeleteSelected(*dialog.Get());
    EXPECT_EQ(u"p0", Text(game->currentPlayer->Name));
    // The only one: an unnamed player outside the list; OK and Cancel wait for a new profile.
    DeleteSelected(*dialog.Get());
    EXPECT_EQ(0, game->players.Count());
    // A current player still exists, but it has an empty name.
    EXPECT_TRUE(game->currentPlayer->Name.IsEmpty());
    EXPECT_FALSE(dialog->okButton->enabled);
    EXPECT_FALSE(dialog->cancelButton->enabled);
    // Enter and Escape do nothing then.
    dialog->OnKeyDown(27, 0);
    dialog->OnKeyDown(13, 0);
    EXPECT_TRUE(dialog->isOpen);
}

TEST_F(PlayerDialogTest, DeletingAnotherPlayerKeepsTheCurrentOneAndEightRowsBlockNewProfiles)
{
    MakePlayers(8, 0);
    Handle<PlayerDialog> dialog = Open();
    EXPECT_FALSE(dialog->newPlayerButton->enabled);
    // Selecting p5 leaves p0 current, and the deletion must not change that.
    dialog->PlayerList->SelectText(PoolWString(u"p5"), 1);
    DeleteSelected(*dialog.Get());
    EXPECT_EQ(u"p0", Text(game->currentPlayer->Name));
    EXPECT_EQ(u"p0", Text(dialog->SelectedName));
    EXPECT_EQ(7, game->players.Count());
    // Going from eight rows to seven enables New again.
    EXPECT_TRUE(dialog->newPlayerButton->enabled);
}

// A damaged players file can leave the game without a current player.
TEST_F(PlayerDialogTest, DeletingWithoutACurrentPlayerSelectsNothing)
{
    MakePlayers(2, -1);
    // The current player is cleared explicitly after MakePlayers is called with -1.
    game->currentPlayer = Handle<Player>();
    Handle<PlayerDialog> dialog = Open();
    dialog->PlayerList->SelectText(PoolWString(u"p1"), 1);
    DeleteSelected(*dialog.Get());
    EXPECT_EQ(1, game->players.Count());
    EXPECT_EQ(nullptr, game->currentPlayer.Get());
    // With no current player, nothing is selected after the deletion.
    EXPECT_TRUE(dialog->SelectedName.IsEmpty());
}

TEST_F(PlayerDialogTest, OkMakesTheChosenPlayerCurrentAndCancelKeepsDeletions)
{
    MakePlayers(3, 0);
    Handle<PlayerDialog> dialog = Open();
    dialog->PlayerList->SelectText(PoolWString(u"p2"), 1);
    dialog->OnOkClicked(dialog->okButton);
    EXPECT_EQ(u"p2", Text(game->currentPlayer->Name));
    EXPECT_FALSE(dialog->isOpen);
    PoolArray<Handle<>> saved;
    // LoadPlayers reads the saved players back; the saved list holds all three.
    LoadPlayers(saved);
    EXPECT_EQ(3, saved.Count());

    dialog->Open();
    dialog->PlayerList->SelectText(PoolWString(u"p1"), 1);
    DeleteSelected(*dialog.Get());
    // Cancel closes the dialog without bringing back the deleted p1.
    dialog->OnCancelClicked(dialog->cancelButton);
    EXPECT_EQ(2, game->players.Count());
    EXPECT_FALSE(dialog->isOpen);
}

TEST_F(PlayerDialogTest, NewPlayerAndDeleteOpenTheirDialogsOnTop)
{
    MakePlayers(2, 0);
    Handle<PlayerDialog> dialog = Open();
    dialog->OnNewPlayerClicked(dialog->newPlayerButton);
    NewPlayerDialog* made = nullptr;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
        if (auto* found = dynamic_cast<NewPlayerDialog*>(screen->ObjectAt(i)))
            made = found;
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(800, made->layer);
    EXPECT_EQ(made->nameBox.Get(), game->focusObject.Get());

    dialog->OnDeleteClicked(dialog->deleteButton);
    MessageBox* box = nullptr;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
        if (auto* found = dynamic_cast<MessageBox*>(screen->ObjectAt(i)))
            box = found;
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(800, box->layer);
    EXPECT_EQ(box, game->focusObject.Get());
    // The question's text includes the selected player's name.
    EXPECT_EQ(u"message delete user p0?", Text(box->message));
    // Answering no gives the focus back to the dialog and deletes nobody.
    box->noCallback.Invoke(Handle<>());
    EXPECT_EQ(dialog.Get(), game->focusObject.Get());
    EXPECT_EQ(2, game->players.Count());
}
TEST_F(PlayerDialogTest, OfTwoPlayersWithOneNameTheFirstIsTaken)
{
    // Two players share a name; the second is current, yet OK makes the first one current.
    Player& first = AddPlayer(u"twin", false);
    AddPlayer(u"twin", true);
    AddPlayer(u"p9", false);
    Handle<PlayerDialog> dialog = Open();
    dialog->OnOkClicked(dialog->okButton);
    EXPECT_EQ(&first, game->currentPlayer.Get());
    // A deletion removes the first of the two.
    dialog->Open();
    dialog->Update(0.017f);
    // The deletion removes the first entry named "twin", and the remaining twin becomes the
    // current player.
    DeleteSelected(*dialog.Get());
    ASSERT_EQ(2, game->players.Count());
    EXPECT_NE(&first, game->players.At(0).Get());
    EXPECT_EQ(u"twin", Text(game->currentPlayer->Name));
}
} // namespace
