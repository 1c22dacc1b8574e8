#pragma once

#include <functional>

// The platform layer's calls into the renderer and the sound library, in one
// place. Each link defaults to the library function; a test may replace a link
// to record the call.
struct AppMediaLinks
{
    std::function<bool()> soundInited;
    std::function<bool()> graphicsInited;
    std::function<void(bool resume)> pauseSounds;
    std::function<void()> createSoundDevice;
    std::function<void()> updateStreams;
    std::function<void()> endScene;
    std::function<void()> dumpGraphics;
    std::function<void()> reloadGraphics;
    std::function<void()> dumpSounds;
    // Window-client point to game-screen point, optionally clamped to the screen.
    std::function<void(int& x, int& y, bool clamp)> windowToGame;
    // Logical screen size and the full-screen flag; zeros before the device exists.
    std::function<void(int& width, int& height, bool& fullScreen)> getMode;
};

AppMediaLinks& appMedia();
// Puts every link back to its library function.
void appResetMediaLinks();

// Gives the renderer the application's window, flags, settings and messages.
void appInstallRenderServices();
// The renderer's window scale: the display's dots per inch against a standard 96, to the nearest
// quarter step and never below 1, as desktop scale settings go; 1 when the display reports none.
float appWindowScale(void* window);
