/*
 * Routes input and notifications to the game callback in the app state. appCallGame returns 0
 * without calling it until the main loop has started and a callback is set.
 */
#include "engine/input/Input.h"

#include "engine/app/AppState.h"
#include "engine/input/Touch.h"

void appSendInput(int message, int wparam, int lparam)
{
    appCallGame(message, wparam, lparam);
}

int appCallGame(int message, int wparam, int lparam)
{
    AppState& s = appState();
    if (!s.mainLoopStarted || !s.callback)
        return 0;
    return s.callback(message, wparam, lparam);
}

void appNotify(int code, int value)
{
    appCallGame(0, code, value);
}

// Negative coordinates keep their low 16 bits, so x -1 and y 2 pack to 0x0002FFFF.
int appPackPoint(int x, int y)
{
    return static_cast<int>((static_cast<unsigned>(x) & 0xFFFFu) |
                            ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
}

void appResetInput()
{
    appResetKeyboard();
    appResetMouse();
    appResetTouches();
}
