/*
 * Turns engine messages into game input and keeps the input state the rest of the game reads.
 * Mouse buttons arrive as key messages with wparam 1 (left) or 2 (right). HandleGameMessage
 * updates the held flags before it dispatches anything, so a move in the same pass already sees
 * the new state. Keys update KeyStateTable and go on to the Game object. Characters go to the
 * focus object and then to a typed-code detector, which keeps a short lower-cased tail of the
 * typing and runs every registered code it ends with through Game::RunTypedCode. Screen and focus
 * routing only happens while gGame exists and no fade is running.
 */
#include "game/app/GameInput.h"

#include "core/CharCaseTable.h"
#include "engine/app/App.h"
#include "engine/app/Timer.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/VideoMode.h"
#include "game/objects/GameScreen.h"

#include <algorithm>

uint8_t KeyStateTable[256] = {};
FloatPoint LastPointerPosition{-10000.0f, -10000.0f};
PoolString TypedBuffer;
PoolArray<PoolString> TypedCodeList;
LastPress LastMousePress;
uint8_t LeftButtonHeld = 0;
uint8_t RightButtonHeld = 0;

namespace
{
// The button numbers passed to the screen's mouse handlers: 0 for the left button and -1 for the
// right.
constexpr int32_t kLeftButton = 0;
constexpr int32_t kRightButton = -1;

// The current screen while the fade is idle; null otherwise.
Game::GameScreen* InputScreen()
{
    if (!gGame || gGame->fade >= 0.0f)
        return nullptr;
    return static_cast<Game::GameScreen*>(gGame->currentScreen.Get());
}

// Uses the same gate as InputScreen: there is no focus object while a fade runs or before gGame
// exists.
Game::GameObject* FocusObject()
{
    if (!gGame || gGame->fade >= 0.0f)
        return nullptr;
    return static_cast<Game::GameObject*>(gGame->focusObject.Get());
}

void HandlePress(int32_t button, const FloatPoint& point, int32_t x, int32_t y)
{
    // The engine's 64-bit clock: float milliseconds would lose whole milliseconds after hours.
    const int64_t t = GameClockMs();
    // A press counts as a double click when it is the same button at the same integer pixel within
    // 500 ms of the last press. The record is updated on every press, so with presses at t=1000,
    // 1400 and 1700 on one spot, the second and third presses are both double clicks.
    const bool doubleClick = t - LastMousePress.time < 500 && button == LastMousePress.button &&
                             x == LastMousePress.x && y == LastMousePress.y;
    LastMousePress = LastPress{t, button, x, y};
    if (Game::GameScreen* screen = InputScreen())
    {
        screen->OnMouseDown(point, button);
        // The press may have started a fade; the double click goes to the same screen.
        if (doubleClick)
            screen->OnDoubleClick(point, button);
    }
}

void HandleMove(const FloatPoint& point)
{
    // With no button held, a move is hover only, and only hover updates LastPointerPosition.
    if (!LeftButtonHeld && !RightButtonHeld)
    {
        RouteMouseHover(point);
        return;
    }
    Game::GameScreen* screen = InputScreen();
    if (!screen)
        return;
    if (LeftButtonHeld)
        screen->OnMouseMove(point, kLeftButton);
    // The screen is fetched again because the left-button move may have started a fade; in that
    // case the right-button move is dropped.
    if (RightButtonHeld)
        if (Game::GameScreen* again = InputScreen())
            again->OnMouseMove(point, kRightButton);
}

void HandleChar(int32_t wparam, int32_t lparam)
{
    if (Game::GameObject* focus = FocusObject())
    {
        // Holds a handle to the focus object for the length of OnChar, which may change
        // gGame->focusObject.
        Handle<> keep = gGame->focusObject;
        focus->OnChar(wparam, lparam);
    }
    // Only the low 16 bits are the character. Units 0 to 128 reach the detector even when there is
    // no focus object or a fade is running.
    const uint32_t code = uint32_t(wparam) & 0xFFFFu;
    if (code <= 128)
        DetectTypedCodes(char16_t(code));
}
} // namespace

int32_t HandleGameMessage(int32_t message, int32_t wparam, int32_t lparam)
{
    // Button presses share the key messages, told apart by wparam 1 or 2. The button value is only
    // read when buttonMessage is true.
    const bool buttonMessage =
        (message == appMsgKeyDown || message == appMsgKeyUp) && (wparam == 1 || wparam == 2);
    const int32_t button = wparam == 1 ? kLeftButton : kRightButton;
    if (buttonMessage)
    {
        // The held record is written before the switch, so HandleMove and the screen handlers see
        // the button state after this message.
        uint8_t& record = wparam == 1 ? LeftButtonHeld : RightButtonHeld;
        record = message == appMsgKeyDown ? 1 : 0;
    }
    // The low 16 bits are a signed x and the high 16 a signed y: lparam 0x00C8FFF6 gives x = -10
    // and y = 200. Wide-screen mode then shifts x left by WideScreenOffset.
    const int32_t x = int16_t(uint32_t(lparam) & 0xFFFFu) - (WideScreenFlag ? WideScreenOffset : 0);
    const int32_t y = int16_t(uint32_t(lparam) >> 16);
    const FloatPoint point{float(x), float(y)};

    switch (message)
    {
    case appMsgNotify:
        // A maximize notification only enters full screen; it never leaves it.
        if (wparam == appNotifyMaximize && !FullScreenFlag)
            SetFullScreen(true);
        break;
    case appMsgKeyDown:
        if (buttonMessage)
            HandlePress(button, point, x, y);
        else
            HandleKeyDown(wparam, lparam);
        break;
    case appMsgKeyUp:
        if (buttonMessage)
        {
            if (Game::GameScreen* screen = InputScreen())
                screen->OnMouseUp(point, button);
        }
        else
        {
            // The unsigned cast also rejects negative codes before the table index.
            if (uint32_t(wparam) <= 255)
                KeyStateTable[wparam] = 0;
            if (gGame)
                gGame->OnKeyUp(wparam, lparam);
        }
        break;
    case appMsgChar:
        HandleChar(wparam, lparam);
        break;
    case appMsgMouseMove:
        HandleMove(point);
        break;
    case appMsgMouseWheel:
        if (Game::GameScreen* screen = InputScreen())
            screen->OnMouseWheel(float(int32_t(int16_t(uint32_t(wparam) >> 16)) / 120));
        break;
    default:
        break;
    }
    return 0;
}

void HandleKeyDown(int32_t key, int32_t flags)
{
    if (uint32_t(key) <= 255)
        KeyStateTable[key] = 1;
    // Key 13 with bit 29 of the flags set toggles full screen, and the key still goes on to the
    // game.
    if (key == 13 && (uint32_t(flags) & (1u << 29)) != 0)
        SetFullScreen(!FullScreenFlag);
    if (gGame)
        gGame->OnKeyDown(key, flags);
}

void RouteMouseHover(const FloatPoint& point)
{
    // The position is recorded even during a fade, when no screen receives the hover.
    LastPointerPosition = point;
    if (Game::GameScreen* screen = InputScreen())
        screen->OnMouseHover(point);
}

void RegisterTypedCode(const PoolString& code)
{
    TypedCodeList.Append(code.ToLower());
}

bool TypedTextEndsWith(const PoolString& code)
{
    const int32_t n = code.Length();
    const int32_t length = TypedBuffer.Length();
    if (length < n)
        return false;
    return std::equal(code.CStr(), code.CStr() + n, TypedBuffer.CStr() + (length - n));
}

void DetectTypedCodes(char16_t code)
{
    const CharCaseEntry& entry = CharCaseTable::Of(code);
    if (entry.flags & CharCaseTable::Upper)
        code = entry.otherCase;
    // Only the low byte of the lower-cased unit is kept, which matches the byte-wise comparison in
    // TypedTextEndsWith.
    TypedBuffer.AppendChar(char(code & 0xFF));
    int32_t longest = 0;
    for (int32_t i = 0; i < TypedCodeList.Count(); ++i)
    {
        // A copy: the code may run anything, the list stays as it is.
        const PoolString candidate = TypedCodeList.ItemAt(i);
        // Every code whose tail matches runs, so with the code "aa", typing "aaa" runs it twice:
        // after the second and after the third character.
        longest = std::max(longest, candidate.Length());
        if (TypedTextEndsWith(candidate) && gGame)
            gGame->RunTypedCode(candidate);
    }
    // Trims the buffer to the longest code's length. Example: with codes "abc" and "hello", the
    // buffer "xhello" becomes "hello". With no codes registered, the buffer is emptied after every
    // character.
    if (TypedBuffer.Length() > longest)
        TypedBuffer = TypedBuffer.Mid(TypedBuffer.Length() - longest);
}

bool IsDigitChar(char16_t code)
{
    return (CharCaseTable::Of(code).flags & CharCaseTable::Digit) != 0;
}

bool IsLetterOrDigitChar(char16_t code)
{
    return (CharCaseTable::Of(code).flags & (CharCaseTable::Letter | CharCaseTable::Digit)) != 0;
}
