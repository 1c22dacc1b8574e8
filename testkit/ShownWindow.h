#pragma once
// What a window shows on the display, read from the display server itself rather than through
// OpenGL: the pixels a user sees, after whatever the graphics device copied or swapped to it.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

// A shown OpenGL window of this size on an X display; null under any other video driver.
SDL_Window* shownGlWindow(int width, int height);

// The window's pixels as 0xAARRGGBB, rows from the top; false when the display cannot give them.
bool readShownWindow(SDL_Window* window, std::vector<uint32_t>& argb);
