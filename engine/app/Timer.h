#pragma once

#include <cstdint>

// The engine timer: milliseconds since appStartTimer.
void appStartTimer();
void appStopTimer();
// As a float for the callers that want one; differences should use appGetTimeMs.
float appGetTime();
std::int64_t appGetTimeMs();

// Frame-rate counter and its overlay, drawn by the renderer at the end of a scene.
void appUpdateFps();
void appDrawFps();
void appDrawOverlays();
// The frame rate last computed; 0 until 101 frames were counted.
float appGetFps();
void appSetShowFps(bool show);
bool appGetShowFps();
void appResetFps();
