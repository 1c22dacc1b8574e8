#pragma once
// What the renderer needs of the layers around it: the application (window, messages,
// notifications, settings), and the sprite and texture registries. Each service is installed by
// the module that provides it; until then the defaults below keep the renderer usable alone.

#include "engine/render/RenderTexture.h"

#include <functional>
#include <string>

struct grRenderServices
{
    // Application window and mode.
    std::function<void*()> appWindow;         // the application window handle, null when none
    std::function<bool()> hostWindow;         // true when the engine runs in a host's window
    std::function<bool()> isActive;           // the application's active flag
    std::function<bool()> hasFocus;           // whether the application window has the focus
    std::function<void()> checkEngineVersion; // the version check shown before loading
    std::function<void()> hideWindow;         // hide and update without the minimise animation
    std::function<void()> showWindow;         // show, bring forward, activate, update
    std::function<void(bool fullScreen)> setWindowStyle;
    std::function<void(int w, int h, bool fullScreen)> fitWindow; // size the client area
    std::function<bool(void* window, int& w, int& h)> clientSize;
    std::function<float(void* window)> windowScale; // display pixels per 96 dpi

    // Messages, logs and notifications.
    std::function<void(const char* text, const char* caption)> messageBox;
    std::function<void()> exitProcess; // ends the program after a fatal message
    std::function<void(const char* text)> errorLog;
    std::function<void()> notifyDeviceReset; // engine notification 788
    std::function<void()> drawOverlays;      // the engine's per-scene overlays

    // Settings.
    std::function<int(const char* section, const char* key, int def)> settingInt;
    std::function<int(const char* section, const char* key, int def)> gameIniInt;

    // Sprite and texture registries.
    std::function<void()> unloadAllSprites;
    std::function<void()> reloadAllSprites;
    std::function<void()> releaseAllTextures; // surfaces release, textures deleted, registry emptied
    std::function<void()> deleteAllSprites;   // delete every sprite, empty the registry
    std::function<void()> dumpRegistries;     // sprite and texture lines of the statistics dump
    // A registered bitmap-texture wrapper of a render target's colour texture, with one
    // reference; dropping the last reference releases the device texture.
    std::function<grDeviceTexture*(host::GpuTexture texture, int w, int h)> wrapTargetTexture;
    std::function<void(grDeviceTexture*)> dropTargetTexture;
};

// The installed services; set individual members to override a default.
grRenderServices& grServices();
// Puts every service back to its default.
void grResetServices();
