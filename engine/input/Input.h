#pragma once

// Input and notifications on their way to the game. Everything here is dropped
// until the main loop has started.

void appSendInput(int message, int wparam, int lparam);
int appCallGame(int message, int wparam, int lparam);
// Notification code with its value (message 0).
void appNotify(int code, int value);

void appKeyDown(int key, int lparam);
void appKeyUp(int key, int lparam);
void appChar(int code, int lparam);
// Appends a typed character to the history and runs a debug word it completes;
// true when the character was swallowed.
bool appTypedChar(int code);
bool appTypedWord(const char* word);

// Window-client coordinates in; game-screen coordinates out, packed x | y << 16.
void appMouseDown(int button, int x, int y);
void appMouseUp(int button, int x, int y);
void appMouseMove(int flags, int x, int y);
void appMouseWheel(int delta, int x, int y);
int appPackPoint(int x, int y);
// Window-client point to game-screen point, clamped to the screen when asked.
void appWindowToGame(int& x, int& y, bool clamp);

// The system cursor follows the pointer in and out of the client area.
void appHideSystemCursor(bool hide);

// Puts the input state of a fresh process back (history, cursor, touches).
void appResetInput();
void appResetKeyboard();
void appResetMouse();
