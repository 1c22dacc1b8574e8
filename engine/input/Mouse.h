#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cursors for the game: the system arrow, or one loaded from a cursor file; and the window's icons.

// Makes the cursor current (the arrow when null); the previous one is destroyed
// and a remembered cursor file forgotten.
void appSetCursor(void* cursor);
// Loads a cursor file (a name confined to the program folder and the pack);
// the arrow when it cannot be loaded. The name is remembered either way, so
// the cursor can be made again after a display change.
void appLoadCursor(const char* fileName);
const char* appGetCursorFileName();
void appInitCursor();
void appReleaseCursor();

// An icon made from RGBA rows, top row first (null for an empty picture). Icons handed to appSetIcon
// belong to the engine from then on.
void* appCreateIcon(const unsigned char* rgba, int width, int height);
// which 1 keeps the icon as the big icon, 0 as the small one; the window shows it at once, the big one
// winning over the small one. Other values of which change nothing here.
void appSetIcon(void* icon, int which);
// Destroys the kept icons (at shutdown).
void appReleaseIcons();

// One picture of a cursor file: RGBA rows, top row first.
struct CursorImage
{
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the first picture of a cursor file (uncompressed bitmaps of 1, 4, 8, 24
// or 32 bits with their transparency mask). False for anything else or a file
// cut short.
bool appDecodeCursorFile(const std::uint8_t* data, std::size_t size, CursorImage& out);
