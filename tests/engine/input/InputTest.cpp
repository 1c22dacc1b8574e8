/*
 * Drives the engine's input handling through the InputTest fixture: mouse drags, clamping and the
 * full-screen border, wheel and other buttons, keys and typed text, debug words, window state
 * changes, power and system commands, and a new audio device. Each test pushes SDL events or calls
 * appWndProc directly, pumps, and compares what the game received.
 */
#include "InputFixture.h"

#include "engine/app/WndProc.h"
#include "host/Window.h"

using Msgs = std::vector<std::vector<int>>;

TEST_F(InputTest, DragOutOfTheGameScreenInAWindowReleasesThere)
{
    start(false);
    pushButton(true, SDL_BUTTON_LEFT, 100, 100);
    pushMotion(500, 300);
    // x 1100 lies past the 1024-wide game screen; the capture ends and the release is reported
    // there, clamped to x 1024.
    pushMotion(1100, 300);
    pump();
    EXPECT_FALSE(appGetWindow()->captured());
    pushMotion(1200, 310); // still outside: nothing more
    pushButton(false, SDL_BUTTON_LEFT, 1200, 310);
    pump();
    // The later move and release outside the screen add nothing to the recording.
    Msgs want = {{256, 1, pos(100, 100)}, {512, 1, pos(500, 300)}, {257, 1, pos(1024, 300)}};
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, FullScreenMovesAreClampedAndShiftedByTheLetterBox)
{
    start(true);
    ASSERT_TRUE(appIsFullScreen());
    // The press at 271 minus the 171 border arrives at x 100, and the full-screen window captures
    // the mouse.
    pushButton(true, SDL_BUTTON_LEFT, 171 + 100, 100);
    pump();
    EXPECT_TRUE(appGetWindow()->captured());
    pushMotion(1356, 50);
    pushMotion(10, 800);
    pushButton(false, SDL_BUTTON_LEFT, 10, 800);
    pump();
    EXPECT_FALSE(appGetWindow()->captured());
    // Moves while the button is held carry its key-state flag.
    Msgs want = {
        {256, 1, pos(100, 100)}, {512, 1, pos(1024, 50)}, {512, 1, pos(0, 768)}, {257, 1, pos(0, 768)}};
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, WheelAndOtherButtons)
{
    start(false);
    pushMotion(30, 40);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;
    push(e);
    pushButton(true, SDL_BUTTON_RIGHT, 30, 40);
    pushButton(false, SDL_BUTTON_RIGHT, 30, 40);
    pushButton(true, SDL_BUTTON_MIDDLE, 30, 40);
    pushButton(false, SDL_BUTTON_MIDDLE, 30, 40);
    pump();
    // The high 16 bits 0xFF10 read as a signed value are -240, the wheel's -2 times 120.
    Msgs want = {{512, 0, pos(30, 40)}, {522, static_cast<int>(0xFF100000u), pos(30, 40)},
                 {256, 2, pos(30, 40)}, {257, 2, pos(30, 40)},
                 {256, 4, pos(30, 40)}, {257, 4, pos(30, 40)}};
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, AltAloneReachesTheGameAndAltF4Closes)
{
    start(false);
    pushKey(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    pushKey(false, SDL_SCANCODE_LALT, SDLK_LALT);
    pump();
    Msgs got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0][0], 256);
    EXPECT_EQ(got[0][1], 18);
    // Alt alone reaches the game both ways and leaves the window open.
    EXPECT_NE(got[0][2] & (1 << 29), 0); // Alt held
    EXPECT_EQ(got[1][0], 257);
    EXPECT_EQ(got[1][1], 18);
    EXPECT_TRUE(appGetWindow()->exists());
    EXPECT_FALSE(quit);

    pushKey(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    pushKey(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
    pump();
    // Alt+F4 destroys the window and puts a quit message in the queue that pump() sees.
    EXPECT_FALSE(appGetWindow()->exists());
    EXPECT_TRUE(quit);
}

TEST_F(InputTest, DebugWordRunsAndSwallowsItsLastCharacter)
{
    start(false);
    int dumps = 0;
    appMedia().dumpGraphics = [&] { ++dumps; };
    // The two texts are one typing stream, so "GRSTATS!" triggers the dump once and "x" does not
    // trigger it again.
    pushText("GRSTATS!");
    pushText("x");
    pump();
    EXPECT_EQ(dumps, 1);
    std::string typed;
    for (const auto& m : received())
        if (m[0] == 258)
            typed += static_cast<char>(m[1]);
    // The "!" that ended the word never reaches the game; the rest of the word and the later "x"
    // do.
    EXPECT_EQ(typed, "GRSTATSx");

    // Lower case works as well; the cursor word toggles the system cursor.
    int before = host::systemCursorCount();
    pushText("syscursor!");
    pump();
    EXPECT_EQ(host::systemCursorCount(), before - 1);
}

TEST_F(InputTest, MinimiseRestoreAndMaximise)
{
    start(false);
    std::vector<bool> pauses;
    appMedia().pauseSounds = [&](bool resume) { pauses.push_back(resume); };
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pump();
    EXPECT_FALSE(appIsActive());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_MAXIMIZED);
    pump();
    // Minimising pauses the sounds with false; restoring and maximising each resume them with
    // true.
    EXPECT_EQ(pauses, (std::vector<bool>{false, true, true}));
    Msgs want = {{0, 4, 0}, {0, 4, 1}, {0, 6, 0}};
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, KeysCharactersAndPowerNotifications)
{
    start(false);
    pushKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN);
    pushKey(true, SDL_SCANCODE_UP, SDLK_UP);
    pushKey(true, SDL_SCANCODE_INTERNATIONAL1, SDLK_UNKNOWN); // no code: dropped
    // The four-byte UTF-8 sequence stands for a code point above 0xFFFF, so it arrives as two
    // UTF-16 units.
    pushText("\xC3\xA9\xF0\x9F\x98\x80");                     // one unit, then a surrogate pair
    // A mobile system's background events are no suspend of a desktop: nothing comes of them.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e);
    pump();
    // The power message itself still notifies the game.
    appWndProc(host::msg::PowerBroadcast, host::param::PowerSuspend, 0);
    appWndProc(host::msg::PowerBroadcast, host::param::PowerResume, 0);
    Msgs got = received();
    // Enter gives two messages, Up one, the two texts three, the power calls two; the unknown key
    // and the background events give none.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0][0], 256);
    EXPECT_EQ(got[0][1], 13);
    EXPECT_EQ(got[0][2], 0x001C0001);                           // repeat count 1, scan code 0x1C
    EXPECT_EQ(got[1], (std::vector<int>{258, 13, 0x001C0001})); // Enter also types a character
    EXPECT_EQ(got[2][1], 0x26);
    EXPECT_NE(got[2][2] & (1 << 24), 0); // arrows are extended keys
    EXPECT_EQ(got[3][1], 0xE9);
    EXPECT_EQ(got[4][1], 0xD83D);
    EXPECT_EQ(got[5][1], 0xDE00);
    EXPECT_EQ(got[6], (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(got[7], (std::vector<int>{0, 8, 0}));
}

TEST_F(InputTest, SystemCommandsMoveAndSizeAreRefused)
{
    start(false);
    EXPECT_EQ(appWndProc(host::msg::SysCommand, host::param::CommandMove, 0), 1);
    EXPECT_EQ(appWndProc(host::msg::SysCommand, host::param::CommandSize, 0), 1);
    // Each refused command returns 1 and leaves the window in place.
    EXPECT_EQ(appWndProc(host::msg::SysCommand, host::param::CommandMonitorPower, 0), 1);
    EXPECT_TRUE(appGetWindow()->exists());
    // Not exactly the command: the default handling, which closes for the close command.
    EXPECT_EQ(appWndProc(host::msg::SysCommand, host::param::CommandClose | 1, 0), 0);
    EXPECT_FALSE(appGetWindow()->exists());
}

TEST_F(InputTest, AudioDeviceChangeMakesTheSoundDeviceAgain)
{
    start(false);
    int created = 0;
    appMedia().createSoundDevice = [&] { ++created; };
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEADDED;
    push(e);
    pump();
    // One added audio device makes the sound device exactly once.
    EXPECT_EQ(created, 1);
}
