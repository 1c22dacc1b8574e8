#pragma once
// The logical screen the video mode gives the game.

#include <cstdint>

// Set on a full-screen display wider than 3:2: the logical screen is wider than 1024 and the
// playfield keeps its 1024-pixel coordinates, centred between two side bands.
extern uint8_t WideScreenFlag;
// The width of one side band, (logical width - 1024) / 2; 0 when the screen is not wide.
extern int32_t WideScreenOffset;
