/*
 * Checks how Escape and other keys sent through HandleGameMessage are routed on a level, on the
 * start screen and on a briefing. KeyRecorder objects stand in for the focus object and the pause
 * menu and write each key into the fixture's keys vector through gKeys. SetUp fills the registry
 * and the animation and font tables that the level panel, the pause menu and the loading screens
 * read. TearDown drops the game before those tables go. Each test builds its screen, points the
 * game's screen handles at it and clears them afterwards.
 */
#include "game/app/GameInput.h"

#include "engine/app/App.h"
#include "game/gui/Button.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GUI.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/level/Level.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/StartScreen.h"
#include "game/types/EditorRegistry.h"
#include "testkit/DialogFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/ScreenFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace Game;

// Set in SetUp and cleared in TearDown; KeyRecorder writes through it, so recorders are only used
// within a test.
std::vector<std::string>* gKeys = nullptr;

// Records the keys it is given, under its name.
class KeyRecorder : public GameObject
{
public:
    // The name prefixes each record, giving lines such as "focus down 27".
    explicit KeyRecorder(const char* name) : name(name) {}
    void OnKeyDown(int32_t key, int32_t) override { gKeys->push_back(name + " down " + std::to_string(key)); }
    void OnKeyUp(int32_t key, int32_t) override { gKeys->push_back(name + " up " + std::to_string(key)); }
    std::string name;
};

class GameKeysTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        gKeys = &keys;
        // The panel's counters find their font records in the registry.
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        testkit::PutTitleScreenAnimations();
        testkit::PutDialogWidgetAnimations();
        testkit::PutScreenFonts(folder);
        game->fade = -1.0f;
        game->requestedScreen = NoScreenRequest;
    }
    void TearDown() override
    {
        gKeys = nullptr;
        ClearAnimationTable();
        // The dialogs hold fonts: they go with the game, before the font and image tables.
        gGame = nullptr;
        game = Handle<Game::Game>();
        EditorRegistry::Destroy();
        ClearFontTable();
        ClearImageTable();
        GameFixture::TearDown();
    }

    // A level with its panel and latched demolition button, made current.
    Handle<GUI> MakeLevel()
    {
        Handle<Level> level = CreateLevel(1);
        Handle<GUI> panel = CreateGUI(level);
        level->panel = panel;
        Handle<Button> demolition = CreateButton();
        panel->demolitionButton = demolition;
        game->currentScreen = level;
        game->levelScreen = level;
        // Past the level's first seconds.
        game->levelStart = false;
        return panel;
    }

    void Key(int32_t message, int32_t key) { HandleGameMessage(message, key, 0); }

    std::vector<std::string> keys;
};

TEST_F(GameKeysTest, EscapeOnALevelGoesToDemolitionFocusPauseMenuOrOpensTheMenu)
{
    enum Outcome
    {
        DemolitionOff,
        ToFocus,
        ToMenu,
        MenuOpened,
        Nowhere
    };
    struct Case
    {
        bool intro, demolition, focus, menu, completing;
        Outcome outcome;
    };
    // Outside the intro and with no completion running, a latched demolition button takes Escape
    // first and is switched off. Failing that, the focus takes it, then an existing menu, and with
    // neither a new PauseMenu opens. During the intro or a completion only a focus receives
    // Escape, demolition stays on, and no menu is opened.
    const Case cases[] = {
        {false, true, true, true, false, DemolitionOff}, {false, false, true, true, false, ToFocus},
        {false, false, false, true, false, ToMenu},      {false, false, false, false, false, MenuOpened},
        {true, true, true, false, false, ToFocus},       {true, false, false, true, false, Nowhere},
        {false, true, false, true, true, Nowhere},       {false, false, true, false, true, ToFocus},
    };
    for (const Case& c : cases)
    {
        // Prints the five flags as 0/1 digits so a failure names its row.
        SCOPED_TRACE(testing::Message() << c.intro << c.demolition << c.focus << c.menu << c.completing);
        keys.clear();
        {
            Handle<GUI> panel = MakeLevel();
            auto* level = static_cast<Level*>(game->levelScreen.Get());
            game->levelStart = c.intro;
            panel->demolitionMode = c.demolition;
            auto* button = static_cast<Button*>(panel->demolitionButton.Get());
            button->pressed = c.demolition;
            button->toggledOn = c.demolition;
            if (c.focus)
                game->focusObject = CreateObject<KeyRecorder>("focus");
            if (c.menu)
                panel->pauseMenu = CreateObject<KeyRecorder>("menu");
            if (c.completing)
            {
                Handle<LevelCompletedManager> completion = CreateLevelCompletedManager();
                completion->started = true;
                level->completedManager = completion;
            }
            // Counted before the key, so an opened menu can be measured as exactly one new level
            // object plus its own blocks.
            const int32_t objectsBefore = level->objects.Count();
            const int32_t liveBefore = gMemoryManager->liveCount;

            Key(appMsgKeyDown, 27);

            std::vector<std::string> expected;
            if (c.outcome == ToFocus)
                expected = {"focus down 27"};
            if (c.outcome == ToMenu)
                expected = {"menu down 27"};
            EXPECT_EQ(expected, keys);
            const bool off = c.outcome == DemolitionOff;
            // Switching demolition off clears the panel's mode and the button's pressed and
            // latched state together; any other outcome leaves all three as the case set them.
            EXPECT_EQ(c.demolition && !off, panel->demolitionMode != 0);
            EXPECT_EQ(c.demolition && !off, button->toggledOn);
            EXPECT_EQ(c.demolition && !off, button->pressed != 0);
            if (c.outcome == MenuOpened)
            {
                auto* menu = dynamic_cast<PauseMenu*>(panel->pauseMenu.Get());
                ASSERT_NE(nullptr, menu);
                EXPECT_TRUE(menu->isOpen);
                EXPECT_EQ(objectsBefore + 1, level->objects.Count());
                // The menu and what it is made of are the only new blocks: the plain sender
                // button is gone again.
                const int32_t withMenu = gMemoryManager->liveCount;
                int32_t menuBlocks = 0;
                {
                    // A second menu made and freed in this scope measures how many blocks one
                    // PauseMenu takes, since liveCount rises by exactly that while it lives.
                    Handle<PauseMenu> another = CreatePauseMenu();
                    menuBlocks = gMemoryManager->liveCount - withMenu;
                }
                EXPECT_EQ(liveBefore + menuBlocks, withMenu);
            }
            else
                EXPECT_EQ(objectsBefore, level->objects.Count());
            // Dropping the game's handles lets the level and the recorders go at the end of the
            // scope.
            game->focusObject = Handle<>();
            game->currentScreen = Handle<>();
            game->levelScreen = Handle<>();
        }
        game->levelStart = false;
    }
}

TEST_F(GameKeysTest, ASecondEscapeClosesThePauseMenuAndReleasesReachIt)
{
    Handle<GUI> panel = MakeLevel();
    Key(appMsgKeyDown, 27);
    auto* menu = dynamic_cast<PauseMenu*>(panel->pauseMenu.Get());
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->isOpen);
    // Escape toggles the menu only on a fresh press: a second key-down with no key-up in between
    // counts as a held-key repeat and is ignored.
    Key(appMsgKeyUp, 27);
    Key(appMsgKeyDown, 27);
    EXPECT_FALSE(menu->isOpen);
    // The repeat of a held key does not toggle it back.
    Key(appMsgKeyDown, 27);
    EXPECT_FALSE(menu->isOpen);
    Key(appMsgKeyUp, 27);
    Key(appMsgKeyDown, 27);
    EXPECT_TRUE(menu->isOpen);
    game->currentScreen = Handle<>();
    game->levelScreen = Handle<>();
}

TEST_F(GameKeysTest, AnyKeyOnAFullLoadingBarRequestsTheNextScreenAndStillReachesTheFocus)
{
    struct Case
    {
        bool briefing;
        float value;
        bool fading;
        int32_t request;
    };
    // A key on a full bar asks for the next screen: 1000 from the start screen, and 107 from the
    // briefing made for level 7. A bar at 0.99 asks for nothing, and during a fade neither the
    // request nor the focus sees the key.
    const Case cases[] = {
        {false, 1.0f, false, 1000},
        {false, 0.99f, false, NoScreenRequest},
        {true, 1.0f, false, 107},
        {true, 0.99f, false, NoScreenRequest},
        {false, 1.0f, true, NoScreenRequest},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.briefing << " " << c.value << " " << c.fading);
        keys.clear();
        game->requestedScreen = NoScreenRequest;
        // A fade of -1 means no fade is running; 0.3 is a fade in progress.
        game->fade = c.fading ? 0.3f : -1.0f;
        game->focusObject = CreateObject<KeyRecorder>("focus");
        Handle<ProgressBar> bar;
        if (c.briefing)
        {
            Handle<BriefingScreen> briefing = CreateBriefingScreen(7);
            // The briefing gets a bar of its own from CreateStartBar(0, 1), and SetValue below
            // sets its value.
            briefing->bar = CreateStartBar(0, 1);
            bar = briefing->bar;
            game->currentScreen = briefing;
        }
        else
        {
            Handle<StartScreen> start = CreateStartScreen();
            bar = start->progressBar;
            game->currentScreen = start;
        }
        bar->SetValue(c.value);
        // 'A' is key 65, hence "focus down 65".
        Key(appMsgKeyDown, 'A');
        EXPECT_EQ(c.request, game->requestedScreen);
        EXPECT_EQ(c.fading ? std::vector<std::string>{} : std::vector<std::string>{"focus down 65"}, keys);
        if (c.request != NoScreenRequest)
        {
            // Requesting a screen also sets fade to 0.
            EXPECT_EQ(0.0f, game->fade);
        }
        // Cleared each case so one case's screen and recorder do not receive the next case's key.
        game->currentScreen = Handle<>();
        game->focusObject = Handle<>();
    }
}
} // namespace
