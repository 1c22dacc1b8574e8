#pragma once
// Input state shared by the message handlers, the game object and the text box.

#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"

#include <cstdint>

// 1 for each key code between its key down and key up.
extern uint8_t KeyStateTable[256];
// The last pointer position seen without a held button; re-sent as hover every idle step.
extern FloatPoint LastPointerPosition;
// The last typed characters, lower-cased; never longer than the longest code.
extern PoolString TypedBuffer;
// The registered typed codes, lower-cased, in registration order.
extern PoolArray<PoolString> TypedCodeList;

// The previous mouse press, for the double-click test; button 100 matches no real button.
struct LastPress
{
    int64_t time = 0;
    int32_t button = 100;
    int32_t x = -100;
    int32_t y = -100;
};
extern LastPress LastMousePress;
// The held records of the left and right buttons: they decide the buttons of a move.
extern uint8_t LeftButtonHeld;
extern uint8_t RightButtonHeld;

// Decodes one engine message and hands it on.
int32_t HandleGameMessage(int32_t message, int32_t wparam, int32_t lparam);
void HandleKeyDown(int32_t key, int32_t flags);
void RouteMouseHover(const FloatPoint& point);
// Appends a lower-cased copy of the code to TypedCodeList.
void RegisterTypedCode(const PoolString& code);
// Feeds one typed character to the detector, which runs every code the buffer now ends with.
void DetectTypedCodes(char16_t code);
// The buffer ends with the code, byte for byte; an empty code always matches.
bool TypedTextEndsWith(const PoolString& code);
bool IsDigitChar(char16_t code);
bool IsLetterOrDigitChar(char16_t code);
