/*
 * Drives the game's message handler, HandleGameMessage, with the raw codes the engine would send.
 * It checks which callbacks reach the current screen and the focus object, and which input globals
 * change. InputScreen and FocusObject append one text line per callback through Record into the
 * fixture's calls vector, which gCalls points at between SetUp and TearDown. The fixture swaps the
 * game clock for the stepped test clock, so a test sets the gap between presses by adding to gNow.
 * It also resets every input global the handler keeps from one message to the next.
 */
#include "game/app/GameInput.h"
#include "SteppedClock.h"
#include "engine/app/App.h"
#include "engine/app/Timer.h"
#include "game/app/GameFrame.h"
#include "game/app/VideoMode.h"
#include "game/objects/GameScreen.h"

#include "testkit/GameFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using apptest::gNow;
using apptest::TestClock;

// Set only between SetUp and TearDown; while it is null, Record drops the call, so callbacks
// outside a test record nothing.
std::vector<std::string>* gCalls = nullptr;

void Record(const std::string& what)
{
    if (gCalls)
        gCalls->push_back(what);
}

// Formats a pointer callback as "name x,y button" with the coordinates truncated to int, so
// ("down", {10,20}, 0) gives "down 10,20 0", the form every expectation compares against.
std::string At(const char* name, const FloatPoint& p, int32_t button)
{
    return std::string(name) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " +
           std::to_string(button);
}

class InputScreen : public Game::GameScreen
{
public:
    void OnTextCommand(const PoolString& code) override { Record(std::string("code ") + code.CStr()); }
    void OnMouseDown(const FloatPoint& p, int32_t b) override { Record(At("down", p, b)); }
    void OnMouseMove(const FloatPoint& p, int32_t b) override { Record(At("move", p, b)); }
    void OnMouseUp(const FloatPoint& p, int32_t b) override { Record(At("up", p, b)); }
    void OnMouseHover(const FloatPoint& p) override { Record(At("hover", p, 0)); }
    void OnDoubleClick(const FloatPoint& p, int32_t b) override { Record(At("double", p, b)); }
    void OnMouseWheel(float steps) override { Record("wheel " + std::to_string(steps)); }
};

class FocusObject : public Game::GameObject
{
public:
    void OnChar(int32_t code, int32_t) override { Record("char " + std::to_string(code)); }
    void OnKeyDown(int32_t key, int32_t) override { Record("keydown " + std::to_string(key)); }
    void OnKeyUp(int32_t key, int32_t) override { Record("keyup " + std::to_string(key)); }
};

// Packs x into the low 16 bits and y into the high 16 bits of the message's second argument. Going
// through uint16_t keeps negatives as 16-bit two's complement, so Point(-5, 50) still arrives as x
// = -5 in MovesGoToHeldButtonsElseHover.
int32_t Point(int x, int y)
{
    return int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}

class GameInputTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        gCalls = &calls;
        GameClockMs = TestClock;
        gNow = 10000;
        LastMousePress = LastPress{};
        LeftButtonHeld = RightButtonHeld = 0;
        std::memset(KeyStateTable, 0, sizeof(KeyStateTable));
        TypedBuffer = PoolString("");
        TypedCodeList.Clear();
        WideScreenFlag = 0;
        WideScreenOffset = 0;
        VideoModeApplied = 1; // full-screen switches only become pending
        PendingVideoMode = 0;
        FullScreenFlag = 0;
        game->currentScreen = CreateObject<InputScreen>();
    }

    void TearDown() override
    {
        // Restores the real clock so later tests in the process do not read gNow.
        GameClockMs = appGetTimeMs;
        gCalls = nullptr;
        TypedCodeList.Clear();
        TypedBuffer = PoolString("");
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        GameFixture::TearDown();
    }

    // Key messages with code 1 or 2 act as mouse presses: button 1 reaches the screen as button 0
    // and button 2 as -1, as the expectations below show.
    void Press(int button, int x, int y) { HandleGameMessage(appMsgKeyDown, button, Point(x, y)); }
    void Release(int button, int x, int y) { HandleGameMessage(appMsgKeyUp, button, Point(x, y)); }
    void Type(const char* text)
    {
        // Sends each byte as its own character message; the uint8_t cast keeps bytes above 127
        // positive.
        for (const char* c = text; *c; ++c)
            HandleGameMessage(appMsgChar, uint8_t(*c), 0);
    }

    std::vector<std::string> calls;
};

// Each case clicks button 1 at (10,20), then clicks again after gap ms. Only a press with the same
// button at the same point less than 500 ms later adds "double" after its "down": a gap of 499
// passes, while 500, a one-pixel move or button 2 do not.
TEST_F(GameInputTest, DoubleClickNeedsSameButtonSamePointWithin500Ms)
{
    struct Case
    {
        int64_t gap;
        int secondButton;
        int dx;
        bool doubleClick;
    } cases[] = {
        {499, 1, 0, true},
        {500, 1, 0, false},
        {100, 1, 1, false},
        {100, 2, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.gap) + " " + std::to_string(c.secondButton) + " " +
                     std::to_string(c.dx));
        calls.clear();
        // Forgets the last press so the previous case's second click cannot pair with this case's
        // first.
        LastMousePress = LastPress{};
        Press(1, 10, 20);
        Release(1, 10, 20);
        gNow += c.gap;
        Press(c.secondButton, 10 + c.dx, 20);
        Release(c.secondButton, 10 + c.dx, 20);
        std::vector<std::string> expected = {
            "down 10,20 0", "up 10,20 0", At("down", {float(10 + c.dx), 20}, c.secondButton == 1 ? 0 : -1)};
        if (c.doubleClick)
            expected.push_back("double 10,20 0");
        expected.push_back(At("up", {float(10 + c.dx), 20}, c.secondButton == 1 ? 0 : -1));
        EXPECT_EQ(expected, calls);
    }
}

// Presses 100 ms apart with no releases: the second and third each pair with the press just
// before, so a press that made a double still opens the next pair.
TEST_F(GameInputTest, ThreeQuickPressesGiveOnePressAndTwoDoubles)
{
    for (int i = 0; i < 3; ++i)
    {
        Press(1, 5, 5);
        gNow += 100;
    }
    EXPECT_EQ(
        (std::vector<std::string>{"down 5,5 0", "down 5,5 0", "double 5,5 0", "down 5,5 0", "double 5,5 0"}),
        calls);
}

// While fade is positive the handler still updates the held buttons, the key table, the remembered
// press and the typed buffer, but calls no screen or focus method.
TEST_F(GameInputTest, DuringAFadeNothingReachesScreenOrFocusButStateChanges)
{
    game->focusObject = CreateObject<FocusObject>();
    RegisterTypedCode(PoolString("victoria"));
    game->fade = 0.2f;
    Press(1, 7, 8);
    HandleGameMessage(appMsgMouseMove, 0, Point(9, 9));
    // 240 << 16 puts a wheel delta of 240 in the high half of the first argument.
    HandleGameMessage(appMsgMouseWheel, 240 << 16, Point(9, 9));
    HandleGameMessage(appMsgKeyDown, 'A', 0);
    Type("vict");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(1, LeftButtonHeld);
    EXPECT_EQ(1, KeyStateTable['A']);
    EXPECT_EQ(7, LastMousePress.x);
    EXPECT_EQ(std::string("vict"), TypedBuffer.CStr());

    // The press made during the fade still counts for the double-click test.
    game->fade = -1.0f;
    gNow += 100;
    Press(1, 7, 8);
    EXPECT_EQ((std::vector<std::string>{"down 7,8 0", "double 7,8 0"}), calls);
}

TEST_F(GameInputTest, MovesGoToHeldButtonsElseHover)
{
    HandleGameMessage(appMsgMouseMove, 0, Point(3, 4));
    EXPECT_EQ(3.0f, LastPointerPosition.x);
    Press(1, 3, 4);
    Press(2, 3, 4);
    calls.clear();
    // With both buttons held, a move goes to each of them as OnMouseMove, left (0) first, and
    // LastPointerPosition keeps the last hover point.
    HandleGameMessage(appMsgMouseMove, 0, Point(30, 40));
    EXPECT_EQ((std::vector<std::string>{"move 30,40 0", "move 30,40 -1"}), calls);
    EXPECT_EQ(3.0f, LastPointerPosition.x);
    Release(1, 30, 40);
    Release(2, 30, 40);
    calls.clear();
    HandleGameMessage(appMsgMouseMove, 0, Point(-5, 50));
    EXPECT_EQ((std::vector<std::string>{"hover -5,50 0"}), calls);
    EXPECT_EQ(-5.0f, LastPointerPosition.x);
}

TEST_F(GameInputTest, WheelStepsTruncateTowardsZero)
{
    const struct
    {
        int delta;
        const char* expected;
    } cases[] = {
        {240, "wheel 2.000000"}, {-120, "wheel -1.000000"}, {60, "wheel 0.000000"}, {-60, "wheel 0.000000"}};
    for (const auto& c : cases)
    {
        calls.clear();
        // Steps are the signed 16-bit delta divided by 120 and truncated: 240 gives 2 and -120
        // gives -1. A delta of 60 or -60 gives 0, yet the wheel callback is still made.
        HandleGameMessage(appMsgMouseWheel, int32_t(uint32_t(uint16_t(int16_t(c.delta))) << 16), 0);
        EXPECT_EQ(std::vector<std::string>{c.expected}, calls);
    }
}

TEST_F(GameInputTest, WideScreenOffsetReducesX)
{
    WideScreenFlag = 1;
    WideScreenOffset = 171;
    // With the flag set, the offset is taken from x before the screen sees it: 200 - 171 = 29,
    // while y is unchanged.
    Press(1, 200, 10);
    EXPECT_EQ(std::vector<std::string>{"down 29,10 0"}, calls);
}

TEST_F(GameInputTest, KeysFillTheTableAltEnterTogglesAndKeysGoToTheFocus)
{
    game->focusObject = CreateObject<FocusObject>();
    // Bit 29 of the second argument marks Alt as held, so this Enter toggles full screen; the
    // switch only becomes pending because SetUp set VideoModeApplied.
    HandleGameMessage(appMsgKeyDown, 13, 1 << 29);
    EXPECT_EQ(1, FullScreenFlag);
    EXPECT_EQ(1, PendingVideoMode);
    // The switch clears the table; Enter was entered before it.
    EXPECT_EQ(0, KeyStateTable[13]);
    HandleGameMessage(appMsgKeyDown, 4, 0); // the middle button is a key
    // A code above 255 is still passed on, and the expectation below shows the focus receives it.
    HandleGameMessage(appMsgKeyDown, 300, 0);
    EXPECT_EQ(1, KeyStateTable[4]);
    HandleGameMessage(appMsgKeyUp, 4, 0);
    EXPECT_EQ(0, KeyStateTable[4]);
    // Enter without bit 29 leaves full screen as it is and just goes to the focus.
    HandleGameMessage(appMsgKeyDown, 13, 0);
    EXPECT_EQ(1, FullScreenFlag);
    EXPECT_EQ((std::vector<std::string>{"keydown 13", "keydown 4", "keydown 300", "keyup 4", "keydown 13"}),
              calls);
}

TEST_F(GameInputTest, NotificationsAndTouchesChangeNothingButMaximiseWhenWindowed)
{
    const int ignored[][3] = {{appMsgNotify, appNotifyCursor, 1},
                              {appMsgNotify, appNotifyActivate, 0},
                              {appMsgNotify, appNotifySuspend, 0},
                              {appMsgNotify, appNotifyResume, 0},
                              {appMsgNotify, appNotifyDeviceReset, 0},
                              {appMsgTouchBegin, 0, 0},
                              {appMsgTouchMove, 0, 0},
                              {appMsgTouchEnd, 0, 0}};
    for (const auto& m : ignored)
        HandleGameMessage(m[0], m[1], m[2]);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(0, FullScreenFlag);
    EXPECT_EQ(0, PendingVideoMode);
    // Only maximise acts, and only while windowed: it sets full screen and marks the switch
    // pending. Once FullScreenFlag is 1, a second maximise leaves PendingVideoMode at the 0 the
    // test put back.
    HandleGameMessage(appMsgNotify, appNotifyMaximize, 0);
    EXPECT_EQ(1, FullScreenFlag);
    EXPECT_EQ(1, PendingVideoMode);
    PendingVideoMode = 0;
    HandleGameMessage(appMsgNotify, appNotifyMaximize, 0);
    EXPECT_EQ(0, PendingVideoMode);
}

TEST_F(GameInputTest, TypedCodesMatchAtTheEndInAnyCaseAndTheBufferStaysShort)
{
    RegisterTypedCode(PoolString("bigharvest"));
    RegisterTypedCode(PoolString("VICTORIA"));
    RegisterTypedCode(PoolString("allunlocked"));
    RegisterTypedCode(PoolString("clockwork"));
    // Twenty leading x's show the buffer is trimmed: it stays at most 11 characters, the length of
    // "allunlocked". Matching ignores case, so "BigHarvest" fires "bigharvest".
    Type("xxxxxxxxxxxxxxxxxxxxBigHarvest");
    EXPECT_LE(TypedBuffer.Length(), 11);
    Type("victoria");
    EXPECT_EQ((std::vector<std::string>{"code bigharvest", "code victoria"}), calls);
    EXPECT_LE(TypedBuffer.Length(), 11);

    // Characters above 128 reach the focus but never the detector.
    calls.clear();
    game->focusObject = CreateObject<FocusObject>();
    const PoolString before = TypedBuffer;
    HandleGameMessage(appMsgChar, 0xE9, 0);
    EXPECT_EQ(std::vector<std::string>{"char 233"}, calls);
    EXPECT_TRUE(before == TypedBuffer);
}

TEST_F(GameInputTest, EveryMatchingCodeRuns)
{
    RegisterTypedCode(PoolString("ab"));
    RegisterTypedCode(PoolString("b"));
    RegisterTypedCode(PoolString(""));
    // Codes are checked after every character, in the order they were registered, and each one
    // matching the buffer's end fires. The empty code matches after 'a'; after 'b', "ab", "b" and
    // "" all match.
    Type("ab");
    EXPECT_EQ((std::vector<std::string>{"code ", "code ab", "code b", "code "}), calls);
}

TEST_F(GameInputTest, WithoutCodesTheBufferEmpties)
{
    // With no codes registered, the buffer keeps nothing of what is typed.
    Type("abc");
    EXPECT_EQ(0, TypedBuffer.Length());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameInputTest, CharacterTests)
{
    EXPECT_TRUE(IsDigitChar(u'7'));
    EXPECT_FALSE(IsDigitChar(u'x'));
    EXPECT_TRUE(IsLetterOrDigitChar(u'x'));
    EXPECT_TRUE(IsLetterOrDigitChar(u'3'));
    EXPECT_FALSE(IsLetterOrDigitChar(u' '));
}
} // namespace
