/*
 * Tests the extra messages the input layer sends for left-button events when the
 * SimulateMultitouch setting is 1 or 2. start() applies the setting, the push helpers queue
 * events, and pump() delivers them together, so the key and button order within one batch matters.
 */
#include "InputFixture.h"

using Msgs = std::vector<std::vector<int>>;

TEST_F(InputTest, SingleTouchFollowsTheLeftButton)
{
    // Mode 1 needs no digit keys: every left click gives the extra messages.
    start(false, "SimulateMultitouch=1\n");
    for (int click = 0; click < 2; ++click)
    {
        pushButton(true, SDL_BUTTON_LEFT, 10, 20);
        pushButton(false, SDL_BUTTON_LEFT, 10, 20);
    }
    pump();
    int p = pos(10, 20);
    // The second click repeats the first click's seven messages, except that the third and sixth
    // entries carry 2 instead of 1 in the middle field.
    Msgs want = {
        {512, 1, p}, {256, 1, p}, {769, 1, p}, {256, 1, p}, {257, 1, p}, {771, 1, p}, {257, 1, p},
        {512, 1, p}, {256, 1, p}, {769, 2, p}, {256, 1, p}, {257, 1, p}, {771, 2, p}, {257, 1, p},
    };
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, DigitKeyedTouchesOnlyTheFirstEmulatesTheMouse)
{
    start(false, "SimulateMultitouch=2\n");
    pushKey(true, SDL_SCANCODE_1, SDLK_1);
    pushKey(true, SDL_SCANCODE_3, SDLK_3);
    pushButton(true, SDL_BUTTON_LEFT, 10, 20);
    pushMotion(15, 25);
    pump();
    int p = pos(10, 20);
    int q = pos(15, 25);
    Msgs got = received();
    // The first two messages are the digit keys themselves, checked only by key code and then
    // dropped.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0][1], '1');
    EXPECT_EQ(got[1][1], '3');
    got.erase(got.begin(), got.begin() + 2);
    // With two digits held, each event gives two entries numbered 1 and 2, while the plain button
    // and motion messages appear once.
    Msgs want = {
        {512, 1, p}, {256, 1, p}, {769, 1, p}, {769, 2, p}, {256, 1, p},
        {512, 1, q}, {770, 1, q}, {770, 2, q}, {512, 1, q},
    };
    EXPECT_EQ(got, want);
}

TEST_F(InputTest, DigitModeWithoutDigitsIsPlainMouse)
{
    start(false, "SimulateMultitouch=2\n");
    pushButton(true, SDL_BUTTON_LEFT, 10, 20);
    pushButton(false, SDL_BUTTON_LEFT, 10, 20);
    pump();
    Msgs want = {{256, 1, pos(10, 20)}, {257, 1, pos(10, 20)}};
    EXPECT_EQ(received(), want);
}

TEST_F(InputTest, DigitReleasedInTheSameBatchAsTheClickStillTouches)
{
    start(false, "SimulateMultitouch=2\n");
    pushKey(true, SDL_SCANCODE_1, SDLK_1);
    pushButton(true, SDL_BUTTON_LEFT, 10, 20);
    pushKey(false, SDL_SCANCODE_1, SDLK_1);
    pump();
    int p = pos(10, 20);
    Msgs got = received();
    // A digit released later in the same pump still counts at the click; its release is the sixth
    // message.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0][1], '1');
    Msgs touch(got.begin() + 1, got.begin() + 5);
    Msgs want = {{512, 1, p}, {256, 1, p}, {769, 1, p}, {256, 1, p}};
    EXPECT_EQ(touch, want);
    EXPECT_EQ(got[5][0], 257);
}
