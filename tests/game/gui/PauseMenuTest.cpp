/*
 * Tests for the pause menu placed on a level: its column of four animated buttons, the stagger
 * delays restarted on every open and close, pausing of the level and its ambience, confirmation
 * boxes for restart and map, the options dialog it makes above itself, and its drawing. SetUp
 * registers the widget images, a menu button image 200 by 50.5 and a logo whose box is offset from
 * its origin, then makes level 7 both the current and the level screen and gives the game an
 * ambient sound manager with a looping channel. Menu adds the menu to the level, whose object list
 * the options dialog later joins.
 */
#include "game/gui/PauseMenu.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/gui/MessageBox.h"
#include "game/hud/GUI.h"
#include "game/level/Level.h"
#include "game/presentation/RenderQueue.h"
#include "testkit/LevelFixture.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::PauseMenu;

class PauseMenuTest : public guitest::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        PutWidgets();
        // The 50.5 button height is kept unrounded in the column spacing below.
        PutImage("data\\images\\gui\\large_menu_button\\normal", 200.0f, 50.5f);
        // The logo's box starts 3 right and 4 down of its origin.
        AddImage("data\\images\\gui\\logo\\main_menu_logo", 3.0f, 4.0f, 41.0f, 30.0f);
        testkit::PutLevelAnimations();
        level = CreateLevel(7);
        game->currentScreen = level;
        game->levelScreen = level;
        ambience = CreateAmbientSoundManager();
        // The loop is played with looping on and held by the manager, so AmbiencePlays can show
        // whether the menu stopped it.
        game->ambientSoundManager = ambience;
        // A looping ambience that the menu holds.
        ambience->ambienceLoop = ChannelRef(GetSound(PoolString("button_click"))->Play(true).Get());
    }
    void TearDown() override
    {
        // Every game-wide handle set by SetUp or by the menu is reset, so the next test starts
        // with none of them.
        game->focusObject = Handle<>();
        game->ambientSoundManager = Handle<>();
        ambience = Handle<Game::AmbientSoundManager>();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Game::Level>();
        DialogTest::TearDown();
    }

    Handle<PauseMenu> Menu()
    {
        Handle<PauseMenu> menu = CreatePauseMenu();
        level->AddObject(menu);
        return menu;
    }

    static std::vector<float> Delays(const PauseMenu& m)
    {
        // Delays are listed in column order: continue, restart, options, map.
        return {m.continueButton->delay, m.restartButton->delay, m.optionsButton->delay, m.mapButton->delay};
    }

    bool AmbiencePlays() const { return ambience->ambienceLoop->IsPlaying(); }

    Handle<Game::Level> level;
    Handle<Game::AmbientSoundManager> ambience;
};

TEST_F(PauseMenuTest, FourButtonsInAColumnBelowTheLogo)
{
    Handle<PauseMenu> menu = Menu();
    // The menu is on layer 760; the confirmation box comes at 800 and the options dialog at 761,
    // above it.
    EXPECT_EQ(menu->layer, 760);
    EXPECT_TRUE(menu->modal);
    EXPECT_EQ(menu->width, 1024.0f);
    EXPECT_EQ(menu->height, 768.0f);
    ASSERT_EQ(menu->children.Count(), 4);
    const Game::AnimatedButton* buttons[] = {menu->continueButton.Get(), menu->restartButton.Get(),
                                             menu->optionsButton.Get(), menu->mapButton.Get()};
    const char16_t* captions[] = {u"pause continue", u"pause restart", u"pause options", u"pause map"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(menu->children.GetAt(i).Get(), buttons[i]);
        // x 412 centres the 200 px button on 1024: (1024 - 200) / 2. Each y adds 50.5 plus a 15 px
        // gap, so the fourth button is at 330 + 3 x 65.5 = 526.5.
        EXPECT_EQ(buttons[i]->x, 412.0f);
        // Heights are not rounded: 50.5 apart plus 15.
        EXPECT_EQ(buttons[i]->y, 330.0f + 65.5f * float(i));
        EXPECT_EQ(buttons[i]->text, PoolWString(captions[i]));
        EXPECT_EQ(buttons[i]->textColour, (Color{{90, 27, 4, 255}}));
    }
}

TEST_F(PauseMenuTest, EachOpenAndCloseRestartsTheStaggerAndPausesOnlyAnUnpausedLevel)
{
    Handle<PauseMenu> menu = Menu();
    menu->Open();
    EXPECT_TRUE(menu->continueButton->showTarget);
    // The first three buttons are 0.1 s apart and the map button waits twice that after the
    // options button.
    EXPECT_EQ(Delays(*menu.Get()), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.4f}));
    EXPECT_TRUE(level->paused);
    EXPECT_FALSE(AmbiencePlays());
    EXPECT_TRUE(ambience->effectsPaused);
    EXPECT_EQ(game->focusObject.Slot(), menu.Slot());
    // Updating part way and then closing still gives the same delays, so Close restarts the
    // stagger and does not carry on from where Open left it.
    menu->Update(0.05f);
    menu->Close();
    EXPECT_FALSE(menu->mapButton->showTarget);
    EXPECT_EQ(Delays(*menu.Get()), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.4f}));
    EXPECT_FALSE(level->paused);
    EXPECT_TRUE(AmbiencePlays());
    EXPECT_FALSE(ambience->effectsPaused);

    // Paused by someone else: the ambience is left alone; closing still unpauses.
    level->paused = true;
    // The level was paused before Open, so the ambience keeps playing; Close still clears the
    // pause.
    menu->Open();
    EXPECT_TRUE(AmbiencePlays());
    menu->Close();
    EXPECT_FALSE(level->paused);
}

TEST_F(PauseMenuTest, RestartAndMapAreConfirmedAndEscapeInTheirBoxAnswersNo)
{
    Handle<PauseMenu> menu = Menu();
    menu->Open();
    Click(*menu.Get(), *menu->restartButton.Get());
    auto* box = dynamic_cast<Game::MessageBox*>(game->focusObject.Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer, 800);
    EXPECT_EQ(box->message, PoolWString(u"message accept restart"));
    // Escape in the box answers no: focus goes back to the menu and no screen is requested.
    box->OnKeyDown(27, 0);
    EXPECT_EQ(game->focusObject.Slot(), menu.Slot());
    EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest);

    Click(*menu.Get(), *menu->restartButton.Get());
    // Enter answers yes: screen 107 is requested with the fade set to 0.
    static_cast<Game::MessageBox*>(game->focusObject.Get())->OnKeyDown(13, 0);
    EXPECT_EQ(game->requestedScreen, 107);
    EXPECT_EQ(game->fade, 0.0f);
    // The menu stays open, the level paused, until the screen is replaced.
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(level->paused);

    game->requestedScreen = Game::NoScreenRequest;
    // The request and fade are reset so that the map confirmation's own writes can be seen.
    game->fade = -1.0f;
    Click(*menu.Get(), *menu->mapButton.Get());
    box = static_cast<Game::MessageBox*>(game->focusObject.Get());
    EXPECT_EQ(box->message, PoolWString(u"message exit to map"));
    box->OnKeyDown(13, 0);
    EXPECT_EQ(game->requestedScreen, 2000);
    EXPECT_EQ(game->fade, 0.0f);
    // Unlike restart, confirming the map closes the menu and unpauses the level.
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(level->paused);
}

TEST_F(PauseMenuTest, TheOptionsDialogIsMadeOnceAboveTheMenuAndGivesTheFocusBack)
{
    Handle<PauseMenu> menu = Menu();
    menu->Open();
    // The object count is taken before the first options click so the dialog's single addition can
    // be checked.
    const int32_t objects = level->objects.Count();
    Click(*menu.Get(), *menu->optionsButton.Get());
    ASSERT_NE(menu->optionsDialog.Get(), nullptr);
    Handle<Game::OptionsDialog> options = menu->optionsDialog;
    EXPECT_EQ(options->layer, 761);
    EXPECT_EQ(level->objects.Count(), objects + 1);
    EXPECT_EQ(game->focusObject.Slot(), options.Slot());
    // Escape goes to the options dialog: it cancels.
    options->OnKeyDown(27, 0);
    // The dialog closes and focus returns to the menu.
    EXPECT_FALSE(options->isOpen);
    EXPECT_EQ(game->focusObject.Slot(), menu.Slot());
    Click(*menu.Get(), *menu->optionsButton.Get());
    // The second click reuses the same dialog, adds no object and opens it again.
    EXPECT_EQ(menu->optionsDialog.Slot(), options.Slot());
    EXPECT_EQ(level->objects.Count(), objects + 1);
    EXPECT_TRUE(options->isOpen);
}

TEST_F(PauseMenuTest, DrawsItsDimFixedFrameLogoAndButtonsWithAPlainFade)
{
    Handle<PauseMenu> menu = Menu();
    menu->Open();
    menu->openValue = 0.5f;
    menu->Draw(*queue);
    // 31 quads: 1 dim, 8 glow, 9 shadow and body, 12 frame and 1 logo. The dim's alpha is 127 x 63
    // / 255 = 31.
    const std::vector<guitest::FrameQuad> quads = FrameQuads();
    // Dim, 8 glow, 9 shadow and body, 12 frame, the logo; buttons at appear 0 draw nothing.
    ASSERT_EQ(quads.size(), 31u);
    // trunc(0.5 x 255) x trunc(0.25 x 255) / 255.
    ExpectQuad(Expected(-171, 0, 1366, 768, 0, 0, 0, false, 31u << 24), quads[0]);
    // Glow in white, faded plainly by the open value: alpha 127.
    const float a = RoundHalfDown(W(10) / 2), b = RoundHalfDown(H(10) / 2);
    // The glow is offset by half its own size rounded down and turned by minus a quarter turn.
    ExpectQuad(Expected(337 + a, 250 - b, W(10), H(10), 0, 1, -1.5707964f, false, 0x7FFFFFFFu), quads[1]);
    // The first frame piece: the top-left corner at the fixed rectangle, unscaled.
    ExpectQuad(Expected(337, 250, W(3), H(3), 0, 0, 0, false, 0x7FFFFFFFu), quads[18]);
    // The logo: x = R((1024 - 41) / 2) - 3 = 488, y = 50 + 4, drawn at its box.
    ExpectQuad(Expected(491, 58, 41, 30, 0, 0, 0, false, 0x7FFFFFFFu), quads[30]);

    // An open value of 0 draws nothing at all.
    menu->openValue = 0.0f;
    menu->Draw(*queue);
    EXPECT_TRUE(FrameQuads().empty());
}
} // namespace
