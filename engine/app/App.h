#pragma once

#include <cstdint>

namespace host
{
class Window;
}

// The engine owns the program's life: appMain runs the single-instance guard,
// the start-up, the game's four entry points and the shutdown.

// The game's message callback: message, wparam, lparam; the result is ignored.
using appEventCallback = int (*)(int message, int wparam, int lparam);

// The four entry points the game supplies.
void GameInit();
int GameMessage(int message, int wparam, int lparam);
int GameFrame();
void GameDone();

constexpr int KQENGINE_VERSION = 0x20102;

// Messages the game receives.
constexpr int appMsgNotify = 0;
constexpr int appMsgKeyDown = 256;
constexpr int appMsgKeyUp = 257;
constexpr int appMsgChar = 258;
constexpr int appMsgMouseMove = 512;
constexpr int appMsgMouseWheel = 522;
constexpr int appMsgTouchBegin = 769;
constexpr int appMsgTouchMove = 770;
constexpr int appMsgTouchEnd = 771;

// Notification codes (message 0, wparam = code, lparam = value).
constexpr int appNotifyCursor = 3;
constexpr int appNotifyActivate = 4;
constexpr int appNotifyMaximize = 6;
constexpr int appNotifySuspend = 7;
constexpr int appNotifyResume = 8;
constexpr int appNotifyDeviceReset = 788;

// The three middle arguments are accepted for the caller's sake and not used.
int appMain(void* instance, void* prevInstance, const char* cmdLine, int showCmd, const char* appId);
bool appCheckSingleInstance(const char* appId);
// 0 when start-up went on; 1 when a window of this program already exists.
int appCreateWindow(appEventCallback callback, host::Window* existing);
void appStartServices();
void appStopServices();
void appShutdown();
// Ends the program after a fatal message: first what a normal quit saves (the game's part, set
// below, and the window's place, with the mode last shown rather than one no device took), while
// nothing has been destroyed yet, then at once, without the destructors of static objects.
[[noreturn]] void appFatalEnd();
// The game's part of what a fatal end keeps (null: none).
void appSetFatalEndSave(void (*save)());

bool appKQEngineInit(int version);
void appCheckKQEngineInit();

// Box types: 0 OK only, 1 OK and Cancel. Returns 1 for OK, 2 for Cancel.
int appMessageBox(const char* text, const char* caption, unsigned type);
// Callback gets 0 after OK, 1 after Cancel.
void appMessageBoxOkCancel(const char* caption, const char* text, const char* buttonText, void* reserved,
                           void (*callback)(int));

bool appIsActive();
bool appIsFullScreen();
// The desktop display mode's size; zeros when it cannot be read.
void appGetDesktopSize(int* width, int* height);
// The renderer records the mode it applied; shutdown writes it back.
void appSetFullScreenFlag(bool fullScreen);
// The engine's window (null when none); the graphics device draws into it.
host::Window* appGetWindow();
