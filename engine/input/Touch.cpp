/*
 * Emulates touches from mouse events and sends them to the game. A touch is found by its key,
 * which is a held digit or kNoKey in mode 1. It is created on touch-down with the next id and
 * removed on touch-up. The touch made while no other is held also drives the mouse, adding move
 * and button messages to the touch messages.
 */
#include "engine/input/Touch.h"

#include "engine/app/AppState.h"
#include "engine/input/Input.h"

#include <list>

namespace
{

constexpr int kNoKey = -1;

struct Touch
{
    int key;
    int id;
    int x;
    int y;
    bool emulatesMouse;
};

std::list<Touch> g_touches; // newest first
int g_created = 0;

const int kDigits[10] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

Touch* appFindTouch(int key, bool create)
{
    for (Touch& t : g_touches)
        if (t.key == key)
            return &t;
    if (!create)
        return nullptr;
    ++g_created;
    g_touches.push_front(Touch{key, g_created, 0, 0, g_touches.empty()});
    return &g_touches.front();
}

void appRemoveTouch(int key)
{
    g_touches.remove_if([key](const Touch& t) { return t.key == key; });
}

int gamePos(int& x, int& y)
{
    appWindowToGame(x, y, true);
    return appPackPoint(x, y);
}

void act(int event, int key, int x, int y)
{
    switch (event)
    {
    case 513:
        appTouchDown(key, x, y);
        break;
    case 514:
        appTouchUp(key, x, y);
        break;
    case 512:
        appTouchMove(key, x, y);
        break;
    default:
        break;
    }
}

} // namespace

void appTouchEmulate(int event, int lparam)
{
    AppState& s = appState();
    if (s.touchMode == 0)
        return;
    // The point is unpacked with its sign, so 0x0002FFFF gives x -1 and y 2.
    int x = static_cast<short>(lparam & 0xFFFF);
    int y = static_cast<short>((static_cast<unsigned>(lparam) >> 16) & 0xFFFF);
    if (s.touchMode == 1)
    {
        act(event, kNoKey, x, y);
        return;
    }
    // Any mode other than 0 and 1 copies the event to every held digit, so holding 1 and 2 moves
    // two touches together.
    for (int digit : kDigits)
        if (s.events && s.events->keyDown(digit))
            act(event, digit, x, y);
}

void appTouchDown(int key, int x, int y)
{
    int pos = gamePos(x, y);
    Touch* t = appFindTouch(key, true);
    t->x = x;
    t->y = y;
    if (t->emulatesMouse)
    {
        // The move is sent first, so the game sees the pointer where the button goes down.
        appSendInput(512, 1, pos);
        appSendInput(256, 1, pos);
    }
    appSendTouch(769, t->id, pos);
}

void appTouchMove(int key, int x, int y)
{
    Touch* t = appFindTouch(key, false);
    if (!t)
        return;
    int pos = gamePos(x, y);
    t->x = x;
    t->y = y;
    if (t->emulatesMouse)
        appSendInput(512, 1, pos);
    appSendTouch(770, t->id, pos);
}

void appTouchUp(int key, int x, int y)
{
    Touch* t = appFindTouch(key, false);
    if (!t)
        return;
    int pos = gamePos(x, y);
    // The id and the mouse flag are copied because removing the touch destroys what t points to.
    int id = t->id;
    bool mouse = t->emulatesMouse;
    appRemoveTouch(key);
    if (mouse)
        appSendInput(257, 1, pos);
    appSendTouch(771, id, pos);
}

void appSendTouch(int message, int id, int pos)
{
    appCallGame(message, id, pos);
}

void appResetTouches()
{
    g_touches.clear();
    g_created = 0;
}
