#pragma once
// The logical screen the video mode gives the game, and the full-screen switch.

#include "core/Handle.h"

#include <cstdint>

// The display mode asked for is full screen.
extern uint8_t FullScreenFlag;
// The mode of the last device the video mode made: what a fatal end keeps, since the mode asked
// for may be one no device takes.
extern uint8_t ShownFullScreenFlag;
// The first video mode has been applied; later switches wait for the next frame.
extern uint8_t VideoModeApplied;
// A full-screen switch waits for the next frame.
extern uint8_t PendingVideoMode;
// Set on a full-screen display wider than 3:2: the logical screen is wider than 1024 and the
// playfield keeps its 1024-pixel coordinates, centred between two side bands.
extern uint8_t WideScreenFlag;
// The width of one side band, (logical width - 1024) / 2; 0 when the screen is not wide.
extern int32_t WideScreenOffset;

// Who hears of a deferred video-mode change: an object's slot (no reference is held, so the
// game's own slot does not keep the game alive) and a function run on it with the flag.
struct ModeChangeTarget
{
    int32_t slot = 0;
    void (*function)(__BaseClass__* target, uint8_t fullScreen) = nullptr;
};
extern ModeChangeTarget ModeChangeCallback;

// The logical screen for a desktop: 1024 wide, or on a full-screen desktop wider than 3:2 an even
// width up to 1366 with the side band's width as offset.
struct VideoModeChoice
{
    int32_t width = 1024;
    int32_t offset = 0;
    bool wide = false;
};
VideoModeChoice ChooseVideoMode(int32_t desktopWidth, int32_t desktopHeight, bool fullScreen);

// Chooses the logical screen size for the desktop and (re)creates the graphics device.
void ApplyVideoMode(bool fullScreen);
// Records the wish; applied at once the first time, at the start of the next frame afterwards.
void SetFullScreen(bool fullScreen);
// The deferred part of a switch, run first by every frame: nothing unless a switch is pending.
void ApplyPendingVideoMode();
