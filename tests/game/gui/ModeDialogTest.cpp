/*
 * Tests the mode dialog: three check boxes that act as one radio group, each with its description
 * label, laid out above ok and cancel. Open checks the box of the player's stored mode, ok and
 * Enter store the checked mode and save the player, and cancel and Escape close without storing.
 * Disabled buttons block their keys, and a stored mode outside 0 to 2 checks nothing.
 */
#include "game/gui/ModeDialog.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::ModeDialog;

class ModeDialogTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        PutWidgets();
        // The dialog reads and writes this player's SelectedMode.
        player = MakePlayer(u"Tester");
    }
    void TearDown() override
    {
        player = Handle<Game::Player>();
        DialogTest::TearDown();
    }

    Handle<ModeDialog> Opened()
    {
        Handle<ModeDialog> dialog = CreateModeDialog();
        screen->AddObject(dialog);
        dialog->Open();
        return dialog;
    }

    // Which boxes are checked: relax, normal, hardcore.
    static std::vector<bool> Checked(const ModeDialog& d)
    {
        return {d.relaxBox->checked, d.normalBox->checked, d.hardcoreBox->checked};
    }

    Handle<Game::Player> player;
};

TEST_F(ModeDialogTest, ThreeCaptionedRowsWithTheirDescriptionsAndTheButtonsBelow)
{
    Handle<ModeDialog> dialog = CreateModeDialog();
    // 600 x 300 centred on 1024 x 768: (1024 - 600) / 2 = 212 and (768 - 300) / 2 = 234.
    EXPECT_EQ(dialog->x, 212.0f);
    EXPECT_EQ(dialog->y, 234.0f);
    EXPECT_EQ(dialog->width, 600.0f);
    EXPECT_EQ(dialog->height, 300.0f);
    EXPECT_TRUE(dialog->modal);
    ASSERT_EQ(dialog->children.Count(), 8);
    const struct
    {
        Game::CheckBox* box;
        Game::Label* text;
        const char16_t* caption;
        const char16_t* line;
        float y;
    } rows[] = {
        {dialog->relaxBox.Get(), dialog->relaxText.Get(), u"mode relax", u"mode relax description relax mode",
         50},
        {dialog->normalBox.Get(), dialog->normalText.Get(), u"mode normal",
         u"mode normal description normal mode", 100},
        {dialog->hardcoreBox.Get(), dialog->hardcoreText.Get(), u"mode hardcore",
         u"mode hardcore description hardcore mode", 150},
    };
    // The six row children come first, each box before its label.
    int child = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(dialog->children.GetAt(child++).Get(), row.box);
        EXPECT_EQ(dialog->children.GetAt(child++).Get(), row.text);
        EXPECT_EQ(row.box->text, PoolWString(row.caption));
        EXPECT_EQ(row.box->x, 50.0f);
        EXPECT_EQ(row.box->y, row.y);
        EXPECT_EQ(row.text->text, PoolWString(row.line));
        EXPECT_EQ(row.text->x, row.box->width + 100.0f);
        // A label taller than 20 gets a negative offset and rises above the row's top: a label 32
        // high sits at row.y - 6.
        EXPECT_EQ(row.text->y, row.y + (20.0f - row.text->height) * 0.5f);
        EXPECT_LE(row.text->width, 400.0f);
    }
    EXPECT_EQ(dialog->okButton->x, 50.0f);
    EXPECT_EQ(dialog->okButton->y, 225.0f);
    EXPECT_EQ(dialog->cancelButton->x, 470.0f);
    EXPECT_EQ(dialog->cancelButton->y, 225.0f);
    // Made with the player's mode checked.
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{false, true, false}));
}

TEST_F(ModeDialogTest, TheBoxesActAsOneRadioGroup)
{
    Handle<ModeDialog> dialog = Opened();
    Click(*dialog.Get(), *dialog->relaxBox.Get());
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{true, false, false}));
    // Clicking the checked box again does not clear it.
    Click(*dialog.Get(), *dialog->relaxBox.Get());
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{true, false, false}));
    Click(*dialog.Get(), *dialog->hardcoreBox.Get());
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{false, false, true}));
}

TEST_F(ModeDialogTest, OkStoresAndSavesCancelAndEscapeDiscard)
{
    Handle<ModeDialog> dialog = Opened();
    Click(*dialog.Get(), *dialog->hardcoreBox.Get());
    // Cancel discards the hardcore click: the stored mode stays 1, and reopening checks normal
    // again.
    Click(*dialog.Get(), *dialog->cancelButton.Get());
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(player->SelectedMode, 1);
    dialog->Open();
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{false, true, false}));

    Click(*dialog.Get(), *dialog->relaxBox.Get());
    dialog->OnKeyDown(27, 0);
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(player->SelectedMode, 1);

    dialog->Open();
    Click(*dialog.Get(), *dialog->relaxBox.Get());
    Click(*dialog.Get(), *dialog->okButton.Get());
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(player->SelectedMode, 0);
    ASSERT_NE(SavedPlayer().Get(), nullptr);
    EXPECT_EQ(SavedPlayer()->SelectedMode, 0);

    dialog->Open();
    Click(*dialog.Get(), *dialog->hardcoreBox.Get());
    dialog->OnKeyDown(13, 0);
    EXPECT_EQ(player->SelectedMode, 2);
    EXPECT_EQ(SavedPlayer()->SelectedMode, 2);

    // Escape is blocked with the cancel button, Enter with ok.
    dialog->Open();
    // With cancel disabled, Escape leaves the dialog open; the relax click then stays unstored
    // because Enter is blocked too.
    dialog->cancelButton->enabled = false;
    dialog->OnKeyDown(27, 0);
    EXPECT_TRUE(dialog->isOpen);
    dialog->okButton->enabled = false;
    Click(*dialog.Get(), *dialog->relaxBox.Get());
    dialog->OnKeyDown(13, 0);
    EXPECT_TRUE(dialog->isOpen);
    EXPECT_EQ(player->SelectedMode, 2);
}

TEST_F(ModeDialogTest, AStoredModeOutsideTheRangeLeavesTheBoxesAndOkWithNoneKeepsIt)
{
    player->SelectedMode = 5;
    Handle<ModeDialog> dialog = Opened();
    // Mode 5 matches no box, so Open checks none, and Enter with nothing checked leaves 5 alone.
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{false, false, false}));
    dialog->OnKeyDown(13, 0);
    EXPECT_EQ(player->SelectedMode, 5);

    // Opening leaves whatever was checked.
    dialog->Open();
    Click(*dialog.Get(), *dialog->hardcoreBox.Get());
    dialog->OnKeyDown(27, 0);
    dialog->Open();
    // Open checks a box only for an in-range mode, so the hardcore check left from before Escape
    // shows again, unlike the reset to normal when the stored mode was 1.
    EXPECT_EQ(Checked(*dialog.Get()), (std::vector<bool>{false, false, true}));
}
} // namespace
