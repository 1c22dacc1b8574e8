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

// Paints a rectangle of the window (x, y from its top left) in 0xRRGGBB from another client of the
// display, as a program drawing on the screen would: the window is told nothing.
bool paintOverShownWindow(SDL_Window* window, int x, int y, int width, int height, uint32_t rgb);

// Maps another window of that colour over a rectangle of the window, then takes it away: the display
// server tells the window to paint that part again (an expose event, queued once this returns).
bool coverShownWindow(SDL_Window* window, int x, int y, int width, int height, uint32_t rgb);
