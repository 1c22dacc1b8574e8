/*
 * Runs the engine's side of start-up and shutdown around one AppState. appCreateWindow installs
 * the ini message box hook and render services, starts the services and the resource pack, then
 * either adopts a caller's window or opens its own from the game ini and the user settings, and
 * finally picks the language. appShutdown takes the window and services down again, and
 * appFatalEnd saves what it can and leaves at once. A non-empty title marks a window the engine
 * made; shutdown and the window-place saver act only on such a window.
 */
#include "engine/app/App.h"

#include "engine/font/FontManager.h"
#include "engine/render/Graphics.h"

#include "engine/app/AppMedia.h"
#include "engine/config/AppSettings.h"
#include "engine/app/AppState.h"
#include "engine/app/CrashReport.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/text/LanguageCodes.h"
#include "engine/text/Localisation.h"
#include "engine/app/Log.h"
#include "engine/input/Mouse.h"
#include "engine/files/ResManager.h"
#include "engine/app/Singleton.h"
#include "engine/app/Timer.h"
#include "engine/app/WndProc.h"
#include "host/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

AppState& appState()
{
    // A function-local static is built on first use, so every caller gets the same state whatever
    // the order of static initialisation.
    static AppState state;
    return state;
}

void appResetState()
{
    AppState& s = appState();
    appDisableJoystick();
    appResetInput(); // cursors go before the video they belong to
    // The event queue was made for the window, so it is dropped before the window is destroyed.
    s.events.reset();
    s.ownWindow.destroy();
    s.instance.release();
    s.callback = nullptr;
    s.window = nullptr;
    s.externalWindow = false;
    s.mainLoopStarted = false;
    s.title.clear();
    s.className.clear();
    s.x = s.y = s.xs = s.ys = 0;
    s.fullScreen = false;
    s.shownFullScreen = false;
    s.active = true;
    s.alwaysActive = false;
    s.log = false;
    s.debug = 0;
    s.touchMode = 0;
    s.engineInited = false;
    s.fatalEndSave = nullptr;
}

int appCentreCoordinate(int pos, int screenSize, int windowSize)
{
    // Example: on a 1920-wide screen an 800-wide window at -1 or at 1920 goes to 560, while 0
    // stays 0.
    if (pos < 0 || pos >= screenSize)
        return (screenSize - windowSize) / 2;
    return pos;
}

bool appCheckSingleInstance(const char* appId)
{
    // The guard asks the first copy to show its window; this copy then only leaves.
    return appState().instance.otherRunning(appId ? appId : "");
}

bool appOpenWindow(const std::string& title, int x, int y, int xs, int ys, bool fullScreen)
{
    AppState& s = appState();
    host::Rect screen;
    host::primaryDisplayBounds(screen);
    s.title = title;
    s.xs = xs;
    s.ys = ys;
    s.fullScreen = fullScreen;
    s.shownFullScreen = fullScreen;
    s.x = appCentreCoordinate(x, screen.w, xs);
    s.y = appCentreCoordinate(y, screen.h, ys);
    // The class name falls back to the title only when appMain has not already set it from the app
    // id.
    if (s.className.empty())
        s.className = title;
    if (!s.ownWindow.create(title, s.x, s.y, xs, ys, fullScreen))
    {
        // The renderer then reports the missing window and ends the program; this says why.
        appLog("%s", s.ownWindow.failure().c_str());
        return false;
    }
    s.window = &s.ownWindow;
    // The queue is bound to the window that now exists and routes its messages to appWndProc.
    s.events = std::make_unique<host::Events>(s.window, appWndProc);
    s.events->setTimer(kKeepAwakeTimer, kKeepAwakePeriodMs);
    appInitCursor();
    appInitJoystick();
    return true;
}

void appStartServices()
{
    // The singletons are created in this order, before the timer and the paths.
    cLocalisation::GetInstance();
    cResManager::GetInstance();
    cFontManager::GetInstance();
    appStartTimer();
    appInitPaths();
    // The temp folder is emptied at every start, after appInitPaths.
    fileDeleteFolderFiles(appGetTempFolder());
}

void appOpenResourcePack()
{
    bool use = false;
    // Without a user setting the pack stays closed.
    appGetSettingBool("resource_pack", "use", use, false);
    if (!use)
        return;
    gString name = appGetGameSettingString("resource_pack", "file", "");
    // An empty file setting falls back to data.zip.
    cFileManager::GetInstance()->OpenPack(name.IsEmpty() ? "data.zip" : name.c_str(), 0, 0);
}

gString appChooseLanguage()
{
    // Example: an empty user setting on a French system gives "fr"; if SupportedLanguages has no
    // "fr" key this becomes "en", and a non-empty LanguageTest overrides either result.
    gString code = appGetSettingString("main", "language", "");
    if (code.IsEmpty())
        code = appGetSystemLanguage();
    gString supported = appGetGameSettingString("SupportedLanguages", code.c_str(), "en");
    return appGetGameSettingString("main", "LanguageTest", supported.c_str());
}

int appCreateWindow(appEventCallback callback, host::Window* existing)
{
    AppState& s = appState();
    s.externalWindow = false;
    s.callback = callback;
    // The invalid-section box offers OK and Cancel; the answer is not used.
    iniSetMessageBoxHook([](const char* caption, const char* text) { appMessageBox(text, caption, 1); });
    appInstallRenderServices();
    cFileManager::GetInstance();
    appInitVerbosity();
    appStartServices();
    appOpenResourcePack();
    // Reports go beside the debug log in the user's data folder: the program folder may not be
    // writable, and a player looks for them where the logs are.
    appSetupCrashDump("dump", appGetDebugFolder(), "0.0");

    if (existing)
    {
        // An empty title makes appShutdown and appSaveWindowPlace leave the caller's window and
        // the saved place alone.
        s.title.clear();
        s.window = existing;
        s.externalWindow = true;
        s.events = std::make_unique<host::Events>(s.window, appWndProc);
        appInitCursor();
        appInitJoystick();
    }
    else
    {
        const char* gameIni = appGetGameIniPath();
        std::string title = iniGetString(gameIni, "main", "name", "");
        // A game ini without a name opens no window, and start-up goes on without one.
        if (!title.empty())
        {
            int xs = 0, ys = 0, x = 0, y = 0, full = 0;
            // With no saved place, x and y are 0, which appCentreCoordinate keeps as the screen's
            // top-left corner rather than centring.
            appGetSettingInt("main", "xs", xs, 0);
            appGetSettingInt("main", "ys", ys, 0);
            appGetSettingInt("main", "x", x, 0);
            appGetSettingInt("main", "y", y, 0);
            appGetSettingInt("main", "FullScreen", full, 0);
            // The log, always-active and debug flags come from the game ini, not from the user
            // settings.
            s.log = iniGetInt(gameIni, "main", "log", 0) != 0;
            appEnableErrorLog(s.log);
            s.alwaysActive = iniGetInt(gameIni, "main", "AlwaysActive", 0) != 0;
            s.debug = iniGetInt(gameIni, "main", "debug", 0);
            if (!appOpenWindow(title, x, y, xs, ys, full != 0))
            {
                // Nothing the game would load could be shown: the start ends here, before it does.
                s.title.clear();
                appMessageBox("Window not created", "Error", 0);
                appFatalEnd();
            }
        }
    }

    appGetSettingInt("engine", "SimulateMultitouch", s.touchMode, 0);
    bool showFps = false;
    appGetSettingBool("engine", "ShowFPS", showFps, false);
    appSetShowFps(showFps);
    locSetLanguage(appChooseLanguage().c_str());
    return 0;
}

void appStopServices()
{
    // The cache is cleared on both sides of the singleton release, so it ends empty.
    iniClearCache();
    cSingletonBase::ReleaseAll();
    appStopTimer();
    iniClearCache();
}

void appShutdown()
{
    AppState& s = appState();
    AppMediaLinks& media = appMedia();
    // These boxes only warn; shutdown goes on in either case.
    if (media.soundInited())
        appMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()", 0);
    if (media.graphicsInited())
        appMessageBox("Program inited graphics with grInit()", "Program must deinited graphics with grDone()",
                      0);
    if (!s.title.empty())
    {
        // Tear-down order: the joystick stops and the place is saved while the window still
        // stands, then the queue, cursor and icons go before the window itself.
        appDisableJoystick();
        appSaveWindowPlace();
        s.events.reset();
        appReleaseCursor();
        appReleaseIcons();
        s.ownWindow.destroy();
        s.window = nullptr;
    }
    appStopServices();
    s.instance.release();
}

void appRecordWindowPlace()
{
    AppState& s = appState();
    // A full-screen window leaves x and y at their last windowed values.
    if (!s.window || s.fullScreen)
        return;
    host::Rect r = s.window->frame();
    s.x = r.x;
    s.y = r.y;
}

void appSaveWindowPlace()
{
    AppState& s = appState();
    if (s.title.empty())
        return;
    appSetSettingInt("main", "FullScreen", s.fullScreen ? 1 : 0, true);
    appSetSettingInt("main", "x", s.x, true);
    appSetSettingInt("main", "y", s.y, true);
    appSetSettingInt("main", "xs", s.xs, true);
    appSetSettingInt("main", "ys", s.ys, true);
}

void appSetFatalEndSave(void (*save)())
{
    appState().fatalEndSave = save;
}

void appFatalEnd()
{
    AppState& s = appState();
    // Taken first: a fatal end inside the save itself does not save again.
    if (void (*save)() = std::exchange(s.fatalEndSave, nullptr))
        save();
    // The window still stands: its place is taken as its destruction would take it.
    appRecordWindowPlace();
    // fullScreen may still name the style of a device that failed, so the mode last shown is
    // written back instead.
    s.fullScreen = s.shownFullScreen;
    appSaveWindowPlace();
    // No static destructor runs: they would end the game half-way. The logs are flushed per message.
    std::fflush(nullptr);
    // Exit code 1 marks the abnormal end.
    std::_Exit(1);
}

bool appKQEngineInit(int version)
{
    // The flag is set even on a mismatch, so appCheckKQEngineInit then stays silent.
    appState().engineInited = true;
    if (version == KQENGINE_VERSION)
        return true;
    // The version packs major, minor and patch as bits 16 and up, 8 to 15 and 0 to 7: 0x20102
    // reads as 2.1.2.
    auto part = [version](int shift) { return std::to_string((version >> shift) & 0xFF); };
    std::string text = "KQEngine version mismatch: \r\nIncoming version is " + std::to_string(version >> 16) +
                       "." + part(8) + "." + part(0) + " while Library version is 2.1.2";
    // No callback is passed, so the answer is dropped and a mismatch always returns false.
    appMessageBoxOkCancel("KQEngine version mismatch", text.c_str(), nullptr, nullptr, nullptr);
    return false;
}

void appCheckKQEngineInit()
{
    if (!appState().engineInited)
        appMessageBox("Please call appKQEngineInit(KQENGINE_VERSION); from GameInit()",
                      "KQEngine version error", 1);
}

bool appIsActive()
{
    return appState().active;
}

void appGetDesktopSize(int* width, int* height)
{
    grQueryDesktopMode(width, height);
}

bool appIsFullScreen()
{
    return appState().fullScreen;
}

void appSetFullScreenFlag(bool fullScreen)
{
    appState().fullScreen = fullScreen;
}

host::Window* appGetWindow()
{
    return appState().window;
}
