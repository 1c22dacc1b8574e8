#include "engine/platform/App.h"

#include "engine/platform/AppMedia.h"
#include "engine/platform/AppState.h"
#include "engine/platform/Input.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/Singleton.h"
#include "engine/platform/Timer.h"
#include "engine/platform/WndProc.h"
#include "host/Window.h"

#include <string>

AppState& appState()
{
    static AppState state;
    return state;
}

void appResetState()
{
    AppState& s = appState();
    appDisableJoystick();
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
    s.active = true;
    s.alwaysActive = false;
    s.log = false;
    s.debug = 0;
    s.touchMode = 0;
    s.engineInited = false;
    appResetInput();
}

int appCentreCoordinate(int pos, int screenSize, int windowSize)
{
    if (pos < 0 || pos >= screenSize)
        return (screenSize - windowSize) / 2;
    return pos;
}

bool appCheckSingleInstance(const char* appId)
{
    // The first copy's window is not raised from here: a second copy only exits.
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
    s.x = appCentreCoordinate(x, screen.w, xs);
    s.y = appCentreCoordinate(y, screen.h, ys);
    if (s.className.empty())
        s.className = title;
    if (!s.ownWindow.create(title, s.x, s.y, xs, ys, fullScreen))
        return false;
    s.window = &s.ownWindow;
    s.events = std::make_unique<host::Events>(s.window, appWndProc);
    appInitJoystick();
    return true;
}

void appStartServices()
{
    // PENDING(localisation, resource manager, font manager): cLocalisation::GetInstance,
    // cResManager::GetInstance, cFontManager::GetInstance, in this order.
    appStartTimer();
    // PENDING(folders): appInitPaths; fileDeleteFolderFiles(appGetTempFolder()).
}

int appCreateWindow(appEventCallback callback, host::Window* existing)
{
    AppState& s = appState();
    s.externalWindow = false;
    s.callback = callback;
    // PENDING(file manager, ini): cFileManager::GetInstance and the verbosity level.
    appStartServices();
    // PENDING(resource packs): appOpenResourcePack.
    // PENDING(crash reports): appSetupCrashDump("dump", "", "0.0").

    if (existing)
    {
        s.title.clear();
        s.window = existing;
        s.externalWindow = true;
        s.events = std::make_unique<host::Events>(s.window, appWndProc);
            appInitJoystick();
    }
    else
    {
        // PENDING(ini): title = game.ini [main] name; xs, ys, x, y, FullScreen through
        // appGetSettingInt; log, AlwaysActive, debug through iniGetInt.
        std::string title;
        if (!title.empty() && !appOpenWindow(title, 0, 0, 0, 0, false))
            s.title.clear();
    }

    // PENDING(ini): [engine] SimulateMultitouch -> s.touchMode, [engine] ShowFPS -> appSetShowFps.
    // PENDING(ini, localisation): [main] language, else appGetSystemLanguage(); then
    // [SupportedLanguages] <code> (default "en"); then [main] LanguageTest; locSetLanguage.
    return 0;
}

void appStopServices()
{
    // PENDING(ini): iniClearCache.
    cSingletonBase::ReleaseAll();
    appStopTimer();
    // PENDING(ini): iniClearCache.
}

void appShutdown()
{
    AppState& s = appState();
    AppMediaLinks& media = appMedia();
    if (media.soundInited())
        appMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()", 0);
    if (media.graphicsInited())
        appMessageBox("Program inited graphics with grInit()", "Program must deinited graphics with grDone()",
                      0);
    if (!s.title.empty())
    {
        appDisableJoystick();
        // PENDING(ini): appSetSettingInt("main", FullScreen / x / y / xs / ys, value, true) in this order.
        s.events.reset();
        s.ownWindow.destroy();
        s.window = nullptr;
    }
    appStopServices();
    s.instance.release();
}

bool appKQEngineInit(int version)
{
    appState().engineInited = true;
    if (version == KQENGINE_VERSION)
        return true;
    auto part = [version](int shift) { return std::to_string((version >> shift) & 0xFF); };
    std::string text = "KQEngine version mismatch: \r\nIncoming version is " + std::to_string(version >> 16) + "." +
                       part(8) + "." + part(0) + " while Library version is 2.1.2";
    appMessageBoxOkCancel("KQEngine version mismatch", text.c_str(), nullptr, nullptr, nullptr);
    return false;
}

void appCheckKQEngineInit()
{
    if (!appState().engineInited)
        appMessageBox("Please call appKQEngineInit(KQENGINE_VERSION); from GameInit()", "KQEngine version error",
                      1);
}

bool appIsActive()
{
    return appState().active;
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
