/*
 * Tests the clip dialog that plays a comic animation on the level screen: loading the clip and its
 * two buttons, waiting out a delayed opening, pausing the screen while open, skipping with a sound
 * and a fade-out, stepping through play tracks with the next button, and staying frozen while a
 * pause menu is open. SetUp writes a three-second clip with three play tracks and a sound script
 * into the test folder, and Clip adds each dialog to the game's level screen, the screen whose
 * paused flag is checked.
 */
#include "game/gui/NPCDialogVarnoke.h"
#include "game/presentation/N_Animation.h"
#include "game/types/EditorRegistry.h"

#include "engine/sound/SoundLib.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GUI.h"
#include "game/level/Level.h"
#include "testkit/Anm2Writer.h"
#include "testkit/LevelFixture.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Game::NPCDialogVarnoke;
using Game::PauseMenu;

class NPCDialogVarnokeTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The level's panel finds its counters' font records in the registry.
        Game::EditorRegistry::Create();
        PutWidgets();
        PutImage("data\\images\\gui\\large_menu_button\\normal", 200.0f, 50.0f);
        PutImage("data\\images\\gui\\logo\\main_menu_logo", 40.0f, 30.0f);
        // A clip of 3 seconds with play tracks starting at 0, 1 and 2.
        Anm2KeySpec first, last;
        // Two keys, at 0 and 3 s, give the clip its length of 3.
        last.time = 3.0f;
        Anm2Writer root;
        root.End({{first, last}});
        folder.Put("data/comics/c.anm2", root.bytes);
        folder.Put(
            "data/comics/c.apl",
            WritePlayTracks({{{}, {}, {}, 0.0f, 1.0f}, {{}, {}, {}, 1.0f, 2.0f}, {{}, {}, {}, 2.0f, 3.0f}}));
        folder.Put("data/dialogue.ini",
                   "[dialogue_open]\nname=sfx\\click.wav\n[dialogue_close]\nname=sfx\\click.wav\n");
        fileForgetListings();
        sndLoadScript("data\\dialogue.ini");
        game->levelScreen = screen;
    }
    void TearDown() override
    {
        // Focus and the level screen are let go before DialogTest tears down, and the registry
        // that the level's panel uses is destroyed last.
        game->focusObject = Handle<>();
        game->levelScreen = Handle<>();
        level = Handle<Game::Level>();
        DialogTest::TearDown();
        Game::EditorRegistry::Destroy();
    }

    Handle<NPCDialogVarnoke> Clip(const char* name = "c.anm2")
    {
        Handle<NPCDialogVarnoke> dialog = CreateNPCDialogVarnoke(name);
        Stage()->AddObject(dialog);
        return dialog;
    }

    // The screen that plays: the level screen of the game.
    Game::GameScreen* Stage() { return static_cast<Game::GameScreen*>(game->levelScreen.Get()); }

    // A level with its panel and an open pause menu, as the game's current and level screen.
    Handle<PauseMenu> OpenPauseMenu()
    {
        testkit::PutLevelAnimations();
        level = CreateLevel(6);
        game->currentScreen = level;
        game->levelScreen = level;
        Handle<Game::GUI> panel = CreateGUI(level);
        level->panel = panel;
        Handle<PauseMenu> menu = CreatePauseMenu();
        panel->pauseMenu = menu;
        level->AddObject(menu);
        menu->Open();
        return menu;
    }

    Handle<Game::Level> level;
};

TEST_F(NPCDialogVarnokeTest, LoadsTheClipAndItsButtons)
{
    Handle<NPCDialogVarnoke> dialog = Clip();
    EXPECT_FLOAT_EQ(dialog->clipLength, 3.0f);
    EXPECT_TRUE(dialog->modal);
    ASSERT_EQ(dialog->children.Count(), 2);
    EXPECT_EQ(dialog->skipButton->x, 740.0f);
    EXPECT_EQ(dialog->skipButton->y, 450.0f);
    EXPECT_EQ(dialog->skipButton->text, PoolWString(u"skip"));
    EXPECT_EQ(static_cast<Game::Button*>(dialog->children.GetAt(1).Get())->x, 590.0f);

    // A name that climbs out of the comics folder is refused like a missing file: an empty clip.
    folder.Put("secret.anm2", std::string(16, '\0'));
    Handle<NPCDialogVarnoke> outside = Clip("..\\..\\secret.anm2");
    EXPECT_EQ(outside->clipLength, 0.0f);
}

TEST_F(NPCDialogVarnokeTest, ADelayedOpeningShowsNothingUntilItsTimeThenPlaysFromZero)
{
    Handle<NPCDialogVarnoke> dialog = Clip();
    dialog->delayedOpen = true;
    dialog->openDelay = 0.5f;
    // 29 steps are 0.493 s, short of the 0.5 s delay, and a dialog that has not opened draws
    // nothing.
    for (int i = 0; i < 29; ++i)
        screen->Update(0.017f);
    EXPECT_FALSE(dialog->isOpen);
    dialog->Draw(*queue);
    EXPECT_TRUE(FrameQuads().empty());
    screen->Update(0.017f);
    screen->Update(0.017f);
    EXPECT_TRUE(dialog->isOpen);
    EXPECT_TRUE(screen->paused);
    // By the 31st step 0.527 s have passed; a clip time of a single step shows the clip started
    // from zero, not from the time waited.
    EXPECT_NEAR(dialog->clipTime, 0.017f, 1e-5f);
}

TEST_F(NPCDialogVarnokeTest, AClipShorterThanItsDelayWaitsToBeSeen)
{
    screen->paused = true;
    Handle<NPCDialogVarnoke> dialog = Clip();
    dialog->delayedOpen = true;
    dialog->openDelay = 4.0f;
    // Plays is compared before and after to count the sounds played; unchanged means the opening
    // sound has not played yet.
    const int plays = Plays();
    for (int i = 0; i < 200; ++i)
        dialog->Update(0.017f);
    // 3.4 s waited: past the clip's length, before its opening.
    EXPECT_FALSE(dialog->finished);
    EXPECT_EQ(Plays(), plays);
    EXPECT_TRUE(screen->paused);
    // Forty more steps bring the total to 4.08 s, past the delay: the dialog opens and, although
    // more than the 3 s clip length passed while it waited, it is not finished.
    for (int i = 0; i < 40; ++i)
        dialog->Update(0.017f);
    EXPECT_TRUE(dialog->isOpen);
    EXPECT_FALSE(dialog->finished);
}

TEST_F(NPCDialogVarnokeTest, SkipEndsTheClipItFadesOutAndLeavesTheScreen)
{
    Handle<NPCDialogVarnoke> dialog = Clip();
    const int plays = Plays();
    dialog->Open();
    // Opening plays the "dialogue_open" sound, one play.
    EXPECT_EQ(Plays(), plays + 1);
    for (int i = 0; i < 20; ++i)
        screen->Update(0.017f);
    EXPECT_EQ(dialog->openValue, 1.0f);
    Click(*dialog.Get(), *dialog->skipButton.Get());
    // The skip click takes effect only on the next update.
    EXPECT_TRUE(dialog->isOpen);
    screen->Update(0.017f);
    EXPECT_TRUE(dialog->finished);
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_FALSE(screen->paused);
    // The button's click and "dialogue_close".
    EXPECT_EQ(Plays(), plays + 3);
    for (int i = 0; i < 20; ++i)
        screen->Update(0.017f);
    // Twenty more steps let the fade-out finish, after which the screen drops the dialog.
    EXPECT_EQ(screen->objects.IndexOf(dialog), -1);
}

TEST_F(NPCDialogVarnokeTest, NextRecordsThenJumpsToTrackStartsAndEndsOnTheLast)
{
    Handle<NPCDialogVarnoke> dialog = Clip();
    dialog->Open();
    dialog->clipTime = 0.5f;
    // The first next only sets the track to aim for and leaves the time at 0.5.
    dialog->OnNextClicked(Handle<>());
    EXPECT_EQ(dialog->nextTrack, 1);
    EXPECT_EQ(dialog->clipTime, 0.5f);
    dialog->OnNextClicked(Handle<>());
    EXPECT_EQ(dialog->nextTrack, 2);
    // The jump moves in 0.1 s steps, so the time lands at or just past track 1's start of 1.
    EXPECT_NEAR(dialog->clipTime, 1.0f, 0.11f);
    EXPECT_GE(dialog->clipTime, 1.0f);
    dialog->OnNextClicked(Handle<>());
    EXPECT_EQ(dialog->nextTrack, -1);
    // From the last track, next goes straight to the clip's end at 3 s, and -1 marks that no track
    // is left.
    EXPECT_EQ(dialog->clipTime, 3.0f);
    dialog->Update(0.017f);
    EXPECT_TRUE(dialog->finished);
}

// A start so far out that a 0.1 s step no longer moves the time (a damaged clip) ends the clip
// instead of stepping for ever.
TEST_F(NPCDialogVarnokeTest, NextPastAStartTooFarToReachEndsTheClip)
{
    Handle<NPCDialogVarnoke> dialog = Clip();
    dialog->Open();
    dialog->clip->root->tracks[1]->start = 1.0e30f;
    dialog->nextTrack = 1;
    // Near 5e6, floats are 0.5 apart, so adding 0.1 rounds back to the same value and the time
    // would never reach 1e30.
    dialog->clipTime = 5.0e6f;
    dialog->OnNextClicked(Handle<>());
    EXPECT_EQ(dialog->nextTrack, -1);
    EXPECT_EQ(dialog->clipTime, dialog->clipLength);
}

TEST_F(NPCDialogVarnokeTest, AnOpenPauseMenuFreezesTheClipAndKeepsTheLevelPaused)
{
    Handle<PauseMenu> menu = OpenPauseMenu();
    // The menu is made and closed before the dialog opens, so the dialog starts with no open menu.
    menu->Close();
    Handle<NPCDialogVarnoke> dialog = Clip();
    dialog->Open();
    dialog->Update(0.1f);
    EXPECT_TRUE(level->paused);
    menu->Open();
    const float time = dialog->clipTime;
    dialog->Update(0.1f);
    // While the menu is open, updates leave the clip time where it was.
    EXPECT_EQ(dialog->clipTime, time);
    dialog->OnSkipClicked(Handle<>());
    dialog->Update(0.1f);
    EXPECT_FALSE(dialog->isOpen);
    // Skipping closes the dialog, but the level stays paused while the menu is open and unpauses
    // only when the menu closes.
    EXPECT_TRUE(level->paused);
    menu->Close();
    EXPECT_FALSE(level->paused);
}
} // namespace
