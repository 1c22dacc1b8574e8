/*
 * Turns window-space mouse events into input messages that carry game coordinates. Tracks whether
 * the system cursor is hidden, so the host is asked to show or hide it only on a change.
 */
#include "engine/platform/AppMedia.h"
#include "engine/platform/Input.h"
#include "host/Window.h"

namespace
{

// Starts as hidden with "hide" as the last request, so the first hide does
// nothing and the system cursor never actually disappears.
bool g_cursorHidden = true;
bool g_lastRequestHide = true;

// Converts with clamping requested, then packs x and y into one int through appPackPoint.
int packGame(int x, int y)
{
    appWindowToGame(x, y, true);
    return appPackPoint(x, y);
}

} // namespace

void appWindowToGame(int& x, int& y, bool clamp)
{
    appMedia().windowToGame(x, y, clamp);
}

void appMouseDown(int button, int x, int y)
{
    appSendInput(256, button, packGame(x, y));
}

void appMouseUp(int button, int x, int y)
{
    appSendInput(257, button, packGame(x, y));
}

void appMouseMove(int flags, int x, int y)
{
    appSendInput(512, flags, packGame(x, y));
}

void appMouseWheel(int delta, int x, int y)
{
    // The delta goes into the high 16 bits. The cast through unsigned lets a negative value shift
    // without undefined behaviour: -120 becomes 0xFF880000.
    appSendInput(522, static_cast<int>(static_cast<unsigned>(delta) << 16), packGame(x, y));
}

void appHideSystemCursor(bool hide)
{
    if (hide == g_cursorHidden)
        return;
    g_cursorHidden = hide;
    if (hide != g_lastRequestHide)
    {
        host::showSystemCursor(!hide);
        g_lastRequestHide = hide;
    }
    appNotify(3, hide ? 1 : 0);
}

// Hides the cursor again only if it was last shown, then restores the start state in which both
// flags say hidden.
void appResetMouse()
{
    if (!g_lastRequestHide)
        host::showSystemCursor(false);
    g_cursorHidden = true;
    g_lastRequestHide = true;
}
