/*
 * Maps window messages onto engine input and state. Size and activation changes pause or resume
 * sounds, end the scene when the window becomes inactive, and notify on change. Key, character,
 * mouse and wheel messages go to the input functions, with coordinates unpacked from lparam, and
 * the mouse is captured while a button is down. Power and device messages are forwarded. Most
 * cases break and reach the default handling at the end. Those that return early keep the message
 * from the default handler.
 */
#include "engine/app/WndProc.h"
#include "host/Window.h"

#include "engine/app/AppMedia.h"
#include "engine/app/AppState.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"

namespace
{

namespace msg = host::msg;
namespace param = host::param;

std::intptr_t passOn(std::uint32_t m, std::uintptr_t w, std::intptr_t l)
{
    AppState& s = appState();
    // Without an events object nothing gets default handling and the result is 0.
    return s.events ? s.events->defaultProc(m, w, l) : 0;
}

void setActive(bool active)
{
    AppState& s = appState();
    bool changed = active != s.active;
    s.active = active;
    // Sounds are told the state on every call, and the scene ends on every deactivation.
    // Notification 4 goes out only when the state actually changes.
    appMedia().pauseSounds(active);
    if (!active)
        appMedia().endScene();
    if (changed)
        appNotify(4, active ? 1 : 0);
}

bool buttonHeld(int vkCode)
{
    AppState& s = appState();
    return s.events && s.events->keyDown(vkCode);
}

void capture(bool on)
{
    AppState& s = appState();
    if (s.window)
        s.window->setCapture(on);
}

void mouseMove(std::uintptr_t wparam, std::intptr_t lparam)
{
    // Client-area moves pass true here; non-client moves pass false.
    appHideSystemCursor(true);
    appTouchEmulate(msg::MouseMove, static_cast<int>(lparam));
    AppState& s = appState();
    // Before the main loop starts, only the cursor and touch emulation see the move.
    if (!s.mainLoopStarted)
        return;
    int x = host::lowSigned(lparam);
    int y = host::highSigned(lparam);
    int gx = x;
    int gy = y;
    appWindowToGame(gx, gy, false);
    int w = 0;
    int h = 0;
    bool full = false;
    appMedia().getMode(w, h, full);
    // Applies only in a window and once a mode of at least 1x1 is known. The bounds include w and
    // h themselves. The test uses game coordinates, but the releases below report the raw window x
    // and y.
    if (!s.fullScreen && w >= 1 && h >= 1 && (gx < 0 || gx > w || gy < 0 || gy > h))
    {
        // Dragged out of the game screen: let go, as if the buttons were released here.
        capture(false);
        // Each pair is a host key code and the engine button code used with appMouseDown and
        // appMouseUp.
        const int buttons[3][2] = {{host::vk::LButton, 1}, {host::vk::RButton, 2}, {host::vk::MButton, 4}};
        for (const auto& b : buttons)
        {
            if (buttonHeld(b[0]))
            {
                s.events->releaseButton(b[0]);
                appMouseUp(b[1], x, y);
            }
        }
        return;
    }
    appMouseMove(static_cast<int>(wparam), x, y);
}

} // namespace

std::intptr_t appWndProc(std::uint32_t m, std::uintptr_t wparam, std::intptr_t lparam)
{
    AppState& s = appState();
    int x = host::lowSigned(lparam);
    int y = host::highSigned(lparam);
    int key = static_cast<int>(wparam);
    int data = static_cast<int>(lparam);
    switch (m)
    {
    case msg::Destroy:
        appRecordWindowPlace();
        if (s.events)
            s.events->postQuit();
        return 0;
    case msg::Size:
        // A minimized size, or wparam 4, makes the game inactive; any other size makes it active.
        setActive(wparam != param::SizeMinimized && wparam != 4);
        if (wparam == param::SizeMaximized)
            appNotify(6, 0);
        return 0;
    case msg::Activate:
        // Only wparam 1 or 2 counts as active.
        setActive(wparam == 1 || wparam == 2);
        return 0;
    case msg::DisplayChange:
        // The cursor is reloaded only when a cursor file name is set.
        if (*appGetCursorFileName())
            appLoadCursor(appGetCursorFileName());
        break;
    case msg::NcMouseMove:
        appHideSystemCursor(false);
        return 0;
    case msg::KeyDown:
    case msg::SysKeyDown:
        appKeyDown(key, data);
        if (m == msg::SysKeyDown && key == host::vk::Menu)
            return 0; // the Alt press never opens the window menu
        return passOn(m, wparam, lparam);
    case msg::KeyUp:
    case msg::SysKeyUp:
        appKeyUp(key, data);
        return passOn(m, wparam, lparam);
    case msg::Char:
        // A character the typing handler takes does not reach appChar.
        if (!appTypedChar(key))
            appChar(key, data);
        return 0;
    case msg::SysCommand:
        // Returning 1 without default handling blocks these commands.
        if (wparam == param::CommandSize || wparam == param::CommandMove ||
            wparam == param::CommandMonitorPower)
            return 1;
        return passOn(m, wparam, lparam);
    case msg::MouseMove:
        mouseMove(wparam, lparam);
        break;
    case msg::LButtonDown:
        // On a left press, touch emulation runs before capture; on release, capture ends first. A
        // double-click reports only a press.
        appTouchEmulate(m, data);
        capture(true);
        appMouseDown(1, x, y);
        break;
    case msg::LButtonUp:
        capture(false);
        appTouchEmulate(m, data);
        appMouseUp(1, x, y);
        break;
    case msg::LButtonDblClk:
        appMouseDown(1, x, y);
        break;
    case msg::RButtonDown:
        capture(true);
        appMouseDown(2, x, y);
        break;
    case msg::RButtonUp:
        capture(false);
        appMouseUp(2, x, y);
        break;
    case msg::RButtonDblClk:
        appMouseDown(2, x, y);
        break;
    case msg::MButtonDown:
        capture(true);
        appMouseDown(4, x, y);
        break;
    case msg::MButtonUp:
        capture(false);
        appMouseUp(4, x, y);
        break;
    case msg::MButtonDblClk:
        appMouseDown(4, x, y);
        break;
    case msg::MouseWheel:
    {
        int cx = x;
        int cy = y;
        // Wheel positions are the only ones converted from screen to client coordinates. The
        // signed wheel amount comes from the high half of wparam.
        if (s.window)
            s.window->screenToClient(cx, cy);
        appMouseWheel(host::highSigned(static_cast<std::intptr_t>(wparam)), cx, cy);
        break;
    }
    case msg::Timer:
        // The keep-awake timer: the display stays on only for an active full-screen game.
        if (wparam == kKeepAwakeTimer)
            host::keepDisplayAwake(s.fullScreen && s.active);
        break;
    case msg::PowerBroadcast:
        if (wparam == param::PowerSuspend)
            appNotify(7, 0);
        else if (wparam == param::PowerResume)
            appNotify(8, 0);
        break;
    case msg::DeviceChange:
        appMedia().createSoundDevice();
        break;
    default:
        break;
    }
    return passOn(m, wparam, lparam);
}
