#include "InputFixture.h"

#include "engine/input/Joystick.h"

using Msgs = std::vector<std::vector<int>>;

namespace
{

// Keys the axis rule sends for a move from one deflection to another.
Msgs axisMessages(int from, int to)
{
    recordingGame().messages.clear();
    appJoystickAxis(from, to, 59, 58);
    return recordingGame().messages;
}

} // namespace

TEST_F(InputTest, AxisRuleHasNoDeadBandOnTheNegativeSide)
{
    start(false);
    struct Case
    {
        int from, to;
        Msgs want;
    } cases[] = {
        {0, -1, {{256, 59, 15}}},
        {0, 31, {}},
        {0, 32, {{256, 58, 15}}},
        {40, 31, {{257, 58, 0}}},
        {-1, 0, {{257, 59, 0}}},
        {-32767, 32768, {{257, 59, 0}, {256, 58, 15}}},
        {32768, -32767, {{257, 58, 0}, {256, 59, 15}}},
        {-5, -500, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axisMessages(c.from, c.to), c.want) << c.from << " -> " << c.to;
}

TEST_F(InputTest, JoystickButtonsAndAxesBecomeKeys)
{
    start(false);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(appInitJoystick());
    SDL_Joystick* j = SDL_JoystickOpen(index);
    ASSERT_NE(j, nullptr);

    // Centred one below half: the negative key at once.
    SDL_JoystickSetVirtualAxis(j, 0, -2);
    appPollJoystick();
    EXPECT_EQ(received(), (Msgs{{256, 59, 15}}));

    // Full left to full right in one poll.
    recordingGame().messages.clear();
    SDL_JoystickSetVirtualAxis(j, 0, -32768);
    appPollJoystick();
    SDL_JoystickSetVirtualAxis(j, 0, 32767);
    appPollJoystick();
    EXPECT_EQ(received(), (Msgs{{257, 59, 0}, {256, 58, 15}}));

    // A held button presses once and releases once; the fourth button is key 15.
    recordingGame().messages.clear();
    SDL_JoystickSetVirtualButton(j, 0, 1);
    for (int i = 0; i < 3; ++i)
        appPollJoystick();
    SDL_JoystickSetVirtualButton(j, 0, 0);
    SDL_JoystickSetVirtualButton(j, 3, 1);
    appPollJoystick();
    appPollJoystick();
    EXPECT_EQ(received(), (Msgs{{256, 10, 15}, {257, 10, 15}, {256, 15, 15}}));

    // Pulled out while polled: polling stops quietly.
    recordingGame().messages.clear();
    SDL_JoystickClose(j);
    SDL_JoystickDetachVirtual(index);
    appPollJoystick();
    appPollJoystick();
    EXPECT_TRUE(received().empty());
}

TEST_F(InputTest, NoJoystickMeansNoPolling)
{
    start(false);
    EXPECT_FALSE(appInitJoystick());
    appPollJoystick();
    EXPECT_TRUE(received().empty());
}
