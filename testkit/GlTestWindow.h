#pragma once
// The window the OpenGL tests draw into and read back from.

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

// One hidden 64 x 48 window for the whole run, never destroyed: closing the last one unloads the OpenGL
// driver, whose own allocations would then show up as leaks. Null when no video driver starts.
inline SDL_Window* glTestWindow()
{
    static SDL_Window* shared = []
    {
        // The dummy driver has no OpenGL; a display server's driver (under xvfb-run) is kept.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) == "dummy")
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return static_cast<SDL_Window*>(nullptr);
        return SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }();
    return shared;
}
