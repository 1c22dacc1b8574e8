/*
 * Binds the platform layer's media calls and the renderer's service table to the sound library,
 * the graphics library and the application state. appMedia keeps one set of links, built from the
 * library defaults on first use; a test may overwrite it, and appResetMediaLinks rebuilds it. The
 * render services reach the window through appGetWindow at each call, so they follow whatever
 * window the state holds at that moment and do nothing, or give null or false, while there is
 * none.
 */
#include "engine/app/AppMedia.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTarget.h"
#include "engine/sound/SoundLib.h"
#include "engine/app/App.h"
#include "engine/config/AppSettings.h"
#include "engine/app/AppState.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/input/Input.h"
#include "engine/app/Log.h"
#include "engine/app/Timer.h"
#include "host/Window.h"

#include <cmath>

namespace
{

AppMediaLinks defaults()
{
    AppMediaLinks m;
    m.soundInited = [] { return sndIsInited(); };
    // The library takes 1 to resume and 0 to pause.
    m.pauseSounds = [](bool resume) { sndPauseAll(resume ? 1 : 0); };
    m.createSoundDevice = [] { sndCreateDevice(); };
    m.updateStreams = [] { sndUpdateStreams(0); };
    m.dumpSounds = [] { sndDumpStatistics(); };
    m.graphicsInited = [] { return grIsInited(); };
    m.endScene = [] { grEndScene(nullptr, nullptr); };
    m.dumpGraphics = [] { grDumpStatistics(); };
    m.reloadGraphics = []
    {
        // Releasing and then restoring rebuilds every graphics resource in place.
        grReleaseResources();
        grRestoreResources();
    };
    m.windowToGame = [](int& x, int& y, bool clamp)
    {
        // The library works on point structures, so the caller's ints are copied in and the
        // converted point is written back over them.
        grPoint in{x, y};
        grPoint out;
        grWindowToGame(&out, &in, clamp);
        x = out.x;
        y = out.y;
    };
    m.getMode = [](int& w, int& h, bool& full)
    {
        // The colour depth is read and thrown away.
        int bpp = 0;
        grGetMode(&w, &h, &bpp, &full);
    };
    return m;
}

host::Window* window()
{
    return appGetWindow();
}

} // namespace

AppMediaLinks& appMedia()
{
    // Built on first use from the library defaults.
    static AppMediaLinks links = defaults();
    return links;
}

void appResetMediaLinks()
{
    appMedia() = defaults();
}

float appWindowScale(void* window)
{
    // Displays report their physical density; the scale a desktop offers moves in quarters.
    float dpi = host::displayDpi(window);
    // The negated test also catches a NaN reading.
    if (!(dpi > 0))
        return 1.0f;
    // Example: 144 dpi gives 6 / 4 = 1.5; 110 dpi gives 4.58, rounded to 5, so 1.25; 72 dpi gives
    // 0.75, raised to 1.
    float scale = std::round(dpi / 96.0f * 4.0f) / 4.0f;
    return scale < 1.0f ? 1.0f : scale;
}

void appInstallRenderServices()
{
    grRenderServices& s = grServices();
    s.appWindow = []() -> void* { return window() ? window()->native() : nullptr; };
    s.hostWindow = [] { return appState().externalWindow; };
    s.isActive = [] { return appIsActive(); };
    s.hasFocus = [] { return window() && window()->hasFocus(); };
    s.checkEngineVersion = [] { appCheckKQEngineInit(); };
    s.hideWindow = []
    {
        if (window())
            window()->hide();
    };
    // Called once a device took: its mode is the one shown.
    s.showWindow = []
    {
        appState().shownFullScreen = appState().fullScreen;
        if (window())
        {
            window()->show();
            window()->restoreAndRaise();
        }
    };
    s.setWindowStyle = [](bool fullScreen)
    {
        appSetFullScreenFlag(fullScreen);
        if (window())
            window()->setFullScreenStyle(fullScreen);
    };
    s.fitWindow = [](int w, int h, bool fullScreen)
    {
        // The client size is set first, and the placement uses that same size.
        host::Window* win = window();
        if (!win)
            return;
        host::Rect screen;
        host::primaryDisplayBounds(screen);
        win->setClientSize(w, h);
        // Full screen pins the window to the primary display's corner; otherwise it is centred,
        // e.g. an 800x600 client on a 1920x1080 display sits 560, 240 from the display's origin.
        if (fullScreen)
            win->setPosition(screen.x, screen.y);
        else
            win->setPosition(screen.x + (screen.w - w) / 2, screen.y + (screen.h - h) / 2);
    };
    s.clientSize = [](void* handle, int& w, int& h)
    {
        host::Window* win = window();
        // Only the engine's own window is answered; any other handle gives false and leaves w and
        // h untouched.
        if (!win || win->native() != handle)
            return false;
        host::Rect r = win->frame();
        w = r.w;
        h = r.h;
        return true;
    };
    s.windowScale = [](void* handle) { return appWindowScale(handle); };
    s.messageBox = [](const char* text, const char* caption) { appMessageBox(text, caption, 0); };
    // The renderer's exit goes through appFatalEnd, so the game's save and the window place are
    // kept.
    s.exitProcess = [] { appFatalEnd(); };
    s.errorLog = [](const char* text) { appErrorLog("%s", text); };
    s.notifyDeviceReset = [] { appNotify(appNotifyDeviceReset, 0); };
    s.drawOverlays = [] { appDrawOverlays(); };
    s.settingInt = [](const char* section, const char* key, int def)
    {
        // v starts at the default, so a missing setting returns def.
        int v = def;
        appGetSettingInt(section, key, v, def);
        return v;
    };
    s.gameIniInt = [](const char* section, const char* key, int def)
    { return iniGetInt(appGetGameIniPath(), section, key, def); };
}
