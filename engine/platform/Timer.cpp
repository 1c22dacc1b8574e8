/*
 * Measures milliseconds since appStartTimer on the host clock, and keeps a frame-rate counter that
 * appDrawFps advances once per call.
 */
#include "engine/platform/Timer.h"

#include "host/Clock.h"

namespace
{

std::int64_t g_start = 0;

struct FpsCounter
{
    float lastTime = 0.0f;
    int frames = 0;
    float accumulated = 0.0f;
    float fps = 0.0f;
    bool show = false;
};

FpsCounter g_fps;

} // namespace

void appStartTimer()
{
    g_start = host::Clock::nowMs();
}

void appStopTimer()
{
    // The steady clock needs no resolution setting to undo.
}

std::int64_t appGetTimeMs()
{
    return host::Clock::nowMs() - g_start;
}

float appGetTime()
{
    return static_cast<float>(appGetTimeMs()) * 1.0f;
}

void appUpdateFps()
{
    float now = appGetTime();
    // The first call only records a time, because there is no earlier frame to measure against.
    if (g_fps.lastTime > 0.0f)
    {
        ++g_fps.frames;
        g_fps.accumulated += now - g_fps.lastTime;
    }
    g_fps.lastTime = now;
    // After 101 measured frames, fps is frames per accumulated millisecond times 1000: 101 frames
    // over 1683 ms gives about 60.0.
    if (g_fps.frames > 100)
    {
        g_fps.fps = static_cast<float>(g_fps.frames) / g_fps.accumulated * 1000.0f;
        g_fps.frames = 0;
        g_fps.accumulated = 0.0f;
    }
}

void appDrawFps()
{
    appUpdateFps();
    if (g_fps.fps > 0.0f && g_fps.show)
    {
        // PENDING(built-in font, renderer): format "FPS=%.1f" and appDrawDebugText at (10, 10)
        // in 0xFFFF00FF with both alignments -1.
    }
}

void appDrawOverlays()
{
    appDrawFps();
}

float appGetFps()
{
    return g_fps.fps;
}

void appSetShowFps(bool show)
{
    g_fps.show = show;
}

bool appGetShowFps()
{
    return g_fps.show;
}

// Clears the counter but keeps whether it is shown.
void appResetFps()
{
    bool show = g_fps.show;
    g_fps = FpsCounter{};
    g_fps.show = show;
}
