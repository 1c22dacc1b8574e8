/*
 * Tests for the options dialog: its fixed layout, the live preview of slider changes on the sound
 * groups and the sound manager, the full-screen box making a video mode pending, and how OK and
 * Cancel store or restore the player's profile. The fixture saves and overrides the global
 * video-mode flags, makes a player named Tester, and TearDown puts the flags back and drops the
 * player. Press and Click drive the dialog through its own mouse handlers, so hit testing is
 * exercised along with the handlers. Keys 27 and 13 go through OnKeyDown and act as Cancel and OK
 * while those buttons are enabled.
 */
#include "game/gui/OptionsDialog.h"

#include "engine/files/Folders.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/gui/Label.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using Game::OptionsDialog;

class OptionsDialogTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        PutWidgets();
        // The globals are saved before being overwritten so TearDown can restore them for the
        // tests that follow.
        savedApplied = VideoModeApplied;
        savedFull = FullScreenFlag;
        // Switches of the display only become pending.
        VideoModeApplied = 1;
        // PendingVideoMode starts at 0 so a test can see the dialog set it to 1 when the
        // full-screen box is clicked.
        PendingVideoMode = 0;
        // A set FullScreenFlag matches the checked full-screen box the dialog shows on open.
        FullScreenFlag = 1;
        player = MakePlayer(u"Tester");
    }
    void TearDown() override
    {
        VideoModeApplied = savedApplied;
        FullScreenFlag = savedFull;
        PendingVideoMode = 0;
        player = Handle<Game::Player>();
        DialogTest::TearDown();
    }

    Handle<OptionsDialog> Opened()
    {
        // The dialog is added to the screen before Open; the layout test builds one without doing
        // either.
        Handle<OptionsDialog> dialog = CreateOptionsDialog();
        screen->AddObject(dialog);
        dialog->Open();
        return dialog;
    }

    // A press on a slider of the dialog where it gives the value.
    static void Press(OptionsDialog& dialog, Game::Slider& slider, float value)
    {
        // The track is taken to start 10 px into the slider and span 100 px, so a value of 0.25
        // lands at dialog.x + slider.x + 35; the y is 5 px into the 22 px slider height. Down and
        // up at one point give a press with no drag.
        const float px = dialog.x + slider.x + 10.0f + value * 100.0f;
        dialog.OnMouseDown(FloatPoint(px, dialog.y + slider.y + 5.0f), 0);
        dialog.OnMouseUp(FloatPoint(px, dialog.y + slider.y + 5.0f), 0);
    }

    // In these tests group 0 follows the effects slider and group 1 the music slider.
    static float Group(int group) { return sndState().groupVolume[group]; }

    uint8_t savedApplied = 0;
    uint8_t savedFull = 0;
    Handle<Game::Player> player;
};

TEST_F(OptionsDialogTest, LayoutRowsBelowTheTitleAndButtonsBelowTheBoxes)
{
    Handle<OptionsDialog> dialog = CreateOptionsDialog();
    EXPECT_EQ(dialog->x, 254.0f);
    EXPECT_EQ(dialog->y, 159.0f);
    EXPECT_EQ(dialog->width, 515.0f);
    EXPECT_EQ(dialog->height, 450.0f);
    EXPECT_TRUE(dialog->modal);
    // Ten children: the title, each slider followed by its label, the three boxes, then OK and
    // Cancel.
    ASSERT_EQ(dialog->children.Count(), 10);
    auto child = [&](int i) { return static_cast<Game::GameObject*>(dialog->children.GetAt(i).Get()); };
    // The title centred, the half pixel rounded down.
    EXPECT_GT(child(0)->width, 0.0f);
    EXPECT_EQ(child(0)->x, RoundHalfDown((515.0f - child(0)->width) * 0.5f));
    EXPECT_EQ(child(0)->y, 30.0f);
    EXPECT_EQ(child(1), dialog->effectsSlider.Get());
    EXPECT_EQ(child(3), dialog->musicSlider.Get());
    EXPECT_EQ(child(5), dialog->fullScreenBox.Get());
    EXPECT_EQ(child(6), dialog->voicesBox.Get());
    EXPECT_EQ(child(7), dialog->tipsBox.Get());
    EXPECT_EQ(child(8), dialog->okButton.Get());
    EXPECT_EQ(child(9), dialog->cancelButton.Get());

    // Rows: 20 + 20 + 30 below the top; sliders 120 x 22 at the right, labels at 45 centred on them.
    const float labelH = child(2)->height;
    // A row is as tall as the taller of the 22 px slider and its label, plus a 20 px gap; with an
    // 18 px label the step is 42 and the music slider sits at 112.
    const float step = std::max(22.0f, labelH) + 20.0f;
    EXPECT_EQ(dialog->effectsSlider->x, 350.0f);
    EXPECT_EQ(dialog->effectsSlider->y, 70.0f);
    EXPECT_EQ(child(2)->x, 45.0f);
    EXPECT_EQ(child(2)->y, RoundHalfDown(70.0f + (22.0f - labelH) * 0.5f));
    EXPECT_EQ(dialog->musicSlider->y, 70.0f + step);
    EXPECT_EQ(child(4)->y, RoundHalfDown(70.0f + step + (22.0f - labelH) * 0.5f));
    // Boxes 20 high, 20 apart; the buttons 40 below the last.
    const float boxY = 70.0f + 2.0f * step;
    // With a step of 42 the first box is at 154, the others at 194 and 234.
    EXPECT_EQ(dialog->fullScreenBox->x, 45.0f);
    EXPECT_EQ(dialog->fullScreenBox->y, boxY);
    EXPECT_EQ(dialog->voicesBox->y, boxY + 40.0f);
    EXPECT_EQ(dialog->tipsBox->y, boxY + 80.0f);
    EXPECT_EQ(dialog->okButton->x, 90.0f);
    // The buttons sit 140 below the first box: the last box at +80, its 20 px height, then a 40 px
    // gap.
    EXPECT_EQ(dialog->okButton->y, boxY + 140.0f);
    EXPECT_EQ(dialog->cancelButton->x, 345.0f);
    EXPECT_EQ(dialog->cancelButton->y, boxY + 140.0f);
}

TEST_F(OptionsDialogTest, SlidersPreviewAtOnceAndCancelPutsTheProfileBack)
{
    Handle<OptionsDialog> dialog = Opened();
    // Opening loads the profile: music 0.5, effects 1.0, full screen and tips on, voices off.
    EXPECT_EQ(dialog->musicSlider->value, 0.5f);
    EXPECT_EQ(dialog->effectsSlider->value, 1.0f);
    EXPECT_TRUE(dialog->fullScreenBox->checked);
    EXPECT_TRUE(dialog->tipsBox->checked);
    EXPECT_FALSE(dialog->voicesBox->checked);

    // A press changes the group volume and the manager's volume at once, before OK is pressed.
    Press(*dialog.Get(), *dialog->effectsSlider.Get(), 0.25f);
    EXPECT_FLOAT_EQ(Group(0), 0.25f);
    EXPECT_FLOAT_EQ(gSoundManager->effectsVolume, 0.25f);
    Press(*dialog.Get(), *dialog->musicSlider.Get(), 0.75f);
    EXPECT_FLOAT_EQ(Group(1), 0.75f);
    EXPECT_FLOAT_EQ(gSoundManager->musicVolume, 0.75f);
    // Full screen switches at once; voices and tips change nothing yet.
    Click(*dialog.Get(), *dialog->fullScreenBox.Get());
    EXPECT_EQ(FullScreenFlag, 0);
    EXPECT_EQ(PendingVideoMode, 1);
    Click(*dialog.Get(), *dialog->voicesBox.Get());
    Click(*dialog.Get(), *dialog->tipsBox.Get());
    EXPECT_FALSE(player->DisableVoices);
    EXPECT_TRUE(player->ShowTips);

    // An open value of 0.6 stands for a dialog mid fade: after closing it reads 0 when the dialog
    // went at once and stays 0.6 when it fades as usual.
    dialog->openValue = 0.6f;
    Click(*dialog.Get(), *dialog->cancelButton.Get());
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_FLOAT_EQ(Group(0), 1.0f);
    EXPECT_FLOAT_EQ(Group(1), 0.5f);
    EXPECT_FLOAT_EQ(gSoundManager->effectsVolume, 1.0f);
    EXPECT_FLOAT_EQ(gSoundManager->musicVolume, 0.5f);
    // The profile's mode differed: switched back, and the dialog gone at once.
    EXPECT_EQ(FullScreenFlag, 1);
    EXPECT_EQ(dialog->openValue, 0.0f);
    EXPECT_EQ(player->EffectsVolume, 1.0f);
    // Cancel writes nothing: no players.xml appears in the user folder.
    EXPECT_FALSE(std::filesystem::exists(std::string(appGetUserFolder()) + "/players.xml"));

    // Reopened: the profile's values again, the boxes too.
    dialog->Open();
    // Reopening reloads the sliders and boxes from the profile, undoing the cancelled clicks.
    EXPECT_EQ(dialog->effectsSlider->value, 1.0f);
    EXPECT_EQ(dialog->musicSlider->value, 0.5f);
    EXPECT_TRUE(dialog->fullScreenBox->checked);
    EXPECT_TRUE(dialog->tipsBox->checked);
    EXPECT_FALSE(dialog->voicesBox->checked);

    // A cancel in the profile's mode fades out as usual.
    dialog->openValue = 0.6f;
    dialog->OnKeyDown(27, 0);
    EXPECT_FALSE(dialog->isOpen);
    // The mode now equals the profile's, so no instant close happens.
    EXPECT_EQ(dialog->openValue, 0.6f);
}

TEST_F(OptionsDialogTest, OkStoresEverythingSavesAndClosesAtOnceOnlyWhenTheModeChanged)
{
    Handle<OptionsDialog> dialog = Opened();
    Press(*dialog.Get(), *dialog->effectsSlider.Get(), 0.25f);
    Click(*dialog.Get(), *dialog->voicesBox.Get());
    Click(*dialog.Get(), *dialog->tipsBox.Get());
    Click(*dialog.Get(), *dialog->fullScreenBox.Get());
    dialog->openValue = 0.6f;
    // Enter acts as OK; the full-screen click changed the mode, so the dialog closes at once.
    dialog->OnKeyDown(13, 0);
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(dialog->openValue, 0.0f);
    EXPECT_FLOAT_EQ(player->EffectsVolume, 0.25f);
    // The untouched music slider leaves the profile's 0.5 in place.
    EXPECT_EQ(player->MusicVolume, 0.5f);
    EXPECT_TRUE(player->DisableVoices);
    EXPECT_FALSE(player->ShowTips);
    EXPECT_FALSE(player->FullScreen);
    EXPECT_FLOAT_EQ(Group(0), 0.25f);
    // SavedPlayer reads back what OK wrote, showing the profile was saved and not only changed in
    // memory.
    Handle<Game::Player> saved = SavedPlayer();
    ASSERT_NE(saved.Get(), nullptr);
    EXPECT_FLOAT_EQ(saved->EffectsVolume, 0.25f);
    EXPECT_TRUE(saved->DisableVoices);
    EXPECT_FALSE(saved->ShowTips);
    EXPECT_FALSE(saved->FullScreen);

    // The same mode: the usual fade.
    dialog->Open();
    dialog->openValue = 0.6f;
    Click(*dialog.Get(), *dialog->okButton.Get());
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(dialog->openValue, 0.6f);

    // Disabled buttons block their keys.
    dialog->Open();
    dialog->okButton->enabled = false;
    dialog->cancelButton->enabled = false;
    dialog->OnKeyDown(13, 0);
    dialog->OnKeyDown(27, 0);
    // With both buttons disabled neither key closes the dialog.
    EXPECT_TRUE(dialog->isOpen);
}

TEST_F(OptionsDialogTest, AStoredVolumeOutsideTheRangeIsNotShownButCancelAppliesIt)
{
    Handle<OptionsDialog> dialog = Opened();
    // The music slider keeps 0.75 after this cancel, which the reopen below relies on.
    Press(*dialog.Get(), *dialog->musicSlider.Get(), 0.75f);
    dialog->OnKeyDown(27, 0);
    player->MusicVolume = 1.5f;
    player->EffectsVolume = -0.5f;
    dialog->Open();
    // Out-of-range profile values leave the sliders where they were: music stays at the earlier
    // 0.75 and effects at 1.0.
    EXPECT_FLOAT_EQ(dialog->musicSlider->value, 0.75f);
    EXPECT_EQ(dialog->effectsSlider->value, 1.0f);
    dialog->OnKeyDown(27, 0);
    // Cancel hands the raw profile values to the manager, while the group volumes are held to the
    // range 0 to 1.
    EXPECT_EQ(gSoundManager->musicVolume, 1.5f);
    EXPECT_EQ(gSoundManager->effectsVolume, -0.5f);
    EXPECT_EQ(Group(1), 1.0f);
    EXPECT_EQ(Group(0), 0.0f);
}
} // namespace
