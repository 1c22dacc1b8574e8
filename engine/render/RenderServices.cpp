/*
 * Holds one process-wide table of renderer services, built on first use from defaults. The
 * defaults either do nothing, answer with fixed values, print to stderr, or forward to the sprite,
 * texture, settings and log modules. grServices hands out a reference so that other modules can
 * replace single members. grResetServices rebuilds the whole table from the defaults and discards
 * every override.
 */
#include "engine/render/RenderServices.h"

#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"
#include "engine/config/AppSettings.h"
#include "engine/config/Ini.h"
#include "engine/app/Log.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Builds a fresh table on each call; the window queries answer as a standalone, active, focused
// application with no window and a scale of 1.
grRenderServices Defaults()
{
    grRenderServices s;
    s.appWindow = [] { return static_cast<void*>(nullptr); };
    s.hostWindow = [] { return false; };
    s.isActive = [] { return true; };
    s.hasFocus = [] { return true; };
    s.checkEngineVersion = [] {};
    s.hideWindow = [] {};
    s.showWindow = [] {};
    s.setWindowStyle = [](bool) {};
    s.fitWindow = [](int, int, bool) {};
    // Reports failure and leaves w and h untouched, so callers cannot take a size from the
    // default.
    s.clientSize = [](void*, int&, int&) { return false; };
    s.windowScale = [](void*) { return 1.0f; };
    s.messageBox = [](const char* text, const char* caption)
    { std::fprintf(stderr, "%s: %s\n", caption, text); };
    // Ends at once: the destructors of static objects would run the game's shutdown half-way
    // (the players saved into a folder name already freed). The logs are flushed per message.
    s.exitProcess = []
    {
        // Flushes every C stream itself, because _Exit skips atexit handlers and need not flush
        // buffered output.
        std::fflush(nullptr);
        std::_Exit(1);
    };
    s.errorLog = [](const char* text) { appErrorLog("%s", text); };
    s.notifyDeviceReset = [] {};
    s.drawOverlays = [] {};
    s.settingInt = [](const char* section, const char* key, int def)
    {
        // Seeded with def before the lookup, which takes value by reference.
        int value = def;
        appGetSettingInt(section, key, value, def);
        return value;
    };
    s.gameIniInt = [](const char* section, const char* key, int def)
    { return iniGetInt("game.ini", section, key, def); };
    s.unloadAllSprites = sprUnloadAll;
    s.reloadAllSprites = sprReloadAll;
    s.releaseAllTextures = grReleaseAllTextures;
    s.deleteAllSprites = sprDeleteAll;
    s.wrapTargetTexture = [](host::GpuTexture texture, int w, int h) -> grDeviceTexture*
    {
        // The wrapper takes over the device texture, and the AddRef gives the caller the reference
        // that dropTargetTexture later releases.
        CBitmapTexture* wrapper = grCreateBitmapTexture(w, h);
        wrapper->deviceObject = texture;
        wrapper->AddRef();
        return wrapper;
    };
    s.dropTargetTexture = [](grDeviceTexture* texture) { static_cast<CBitmapTexture*>(texture)->Release(); };
    s.dumpRegistries = []
    {
        sprDumpRegistry();
        grDumpTextureRegistry();
    };
    return s;
}

grRenderServices& Instance()
{
    // Function-local static built from Defaults on the first call, so installers may override
    // members at any time after.
    static grRenderServices services = Defaults();
    return services;
}

} // namespace

grRenderServices& grServices()
{
    return Instance();
}

void grResetServices()
{
    // Assigns over the same object, so references already taken from grServices stay valid and see
    // the defaults.
    Instance() = Defaults();
}
