/*
 * Turns joystick readings into key-down and key-up messages sent through the window procedure.
 * appInitJoystick takes the first of two devices that both opens and reads, and keeps that reading
 * as the baseline. Each appPollJoystick compares a new reading with the stored one, sends messages
 * only for changes, then stores the new reading. A failed read disables polling until
 * appInitJoystick runs again.
 */
#include "engine/input/Joystick.h"

#include "engine/app/WndProc.h"
#include "host/Events.h"
#include "host/Joystick.h"

namespace
{

host::Joystick g_joystick;
int g_index = -1;
host::JoystickPosition g_previous;

void sendKey(std::uint32_t message, int key, int lparam)
{
    appWndProc(message, static_cast<std::uintptr_t>(key), lparam);
}

} // namespace

bool appInitJoystick()
{
    // Starting disabled means a failed search leaves g_index at -1, so polling stays off.
    appDisableJoystick();
    if (host::Joystick::deviceCount() == 0)
        return false;
    for (int index = 0; index < 2; ++index)
    {
        host::JoystickPosition pos;
        if (g_joystick.open(index) && g_joystick.read(pos))
        {
            g_index = index;
            g_previous = pos;
            return true;
        }
    }
    g_joystick.close();
    return false;
}

void appDisableJoystick()
{
    g_index = -1;
    g_joystick.close();
}

void appJoystickAxis(int previous, int current, int negativeKey, int positiveKey)
{
    // Shifting by 5 lets small deflections count as centred: 20 gives 0, 40 gives 1 and -40 gives
    // -2. Releases are sent before presses, so a swing from 40 to -40 releases positiveKey and
    // then presses negativeKey.
    int p = previous >> 5;
    int q = current >> 5;
    if (p > 0 && q <= 0)
        sendKey(host::msg::KeyUp, positiveKey, 0);
    if (p < 0 && q >= 0)
        sendKey(host::msg::KeyUp, negativeKey, 0);
    if (p >= 0 && q < 0)
        sendKey(host::msg::KeyDown, negativeKey, 15);
    if (p <= 0 && q > 0)
        sendKey(host::msg::KeyDown, positiveKey, 15);
}

void appPollJoystick()
{
    if (g_index < 0)
        return;
    host::JoystickPosition now;
    if (!g_joystick.read(now))
    {
        // The device went away: stop polling rather than act on a stale position.
        appDisableJoystick();
        return;
    }
    int half = static_cast<int>((host::Joystick::kAxisMax - host::Joystick::kAxisMin) / 2);
    const unsigned bits[4] = {1, 2, 4, 8};
    const int keys[4] = {10, 11, 14, 15};
    for (int i = 0; i < 4; ++i)
    {
        bool down = (now.buttons & bits[i]) != 0;
        bool was = (g_previous.buttons & bits[i]) != 0;
        if (down && !was)
            sendKey(host::msg::KeyDown, keys[i], 15);
        else if (!down && was)
            sendKey(host::msg::KeyUp, keys[i], 15);
    }
    appJoystickAxis(static_cast<int>(g_previous.x) - half, static_cast<int>(now.x) - half, 59, 58);
    appJoystickAxis(static_cast<int>(g_previous.y) - half, static_cast<int>(now.y) - half, 60, 61);
    g_previous = now;
}
