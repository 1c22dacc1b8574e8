/*
 * Measures engine time from appStartTimer with the host clock. appDrawFps feeds the frame counter
 * once per call, and the counter averages blocks of 101 intervals. The overlay is drawn only when
 * a rate exists and showing is on.
 */
#include "engine/app/Timer.h"

#include "engine/font/BuiltInFont.h"
#include "host/Clock.h"

#include <charconv>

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
    // The value is milliseconds. A float holds whole numbers exactly only up to 2^24, about 4.6
    // hours.
    return static_cast<float>(appGetTimeMs()) * 1.0f;
}

void appUpdateFps()
{
    float now = appGetTime();
    // The first call, with lastTime still 0, only records the time.
    if (g_fps.lastTime > 0.0f)
    {
        ++g_fps.frames;
        g_fps.accumulated += now - g_fps.lastTime;
    }
    g_fps.lastTime = now;
    // More than 100 means 101 intervals. For example, 101 intervals over 1683 ms give 101 / 1683 *
    // 1000, about 60.0 fps.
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
        // "FPS=%.1f", printed without the C locale.
        char text[48] = "FPS=";
        // to_chars ignores the locale, so the decimal point is always '.'; one byte is kept back
        // for the terminator.
        std::to_chars_result r = std::to_chars(text + 4, text + sizeof text - 1, g_fps.fps,
                                               std::chars_format::fixed, 1);
        *r.ptr = '\0';
        appDrawDebugText(text, 10, 10, 0xFFFF00FFu, -1, -1);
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

void appResetFps()
{
    bool show = g_fps.show;
    // Clears the counts but keeps the show flag.
    g_fps = FpsCounter{};
    g_fps.show = show;
}
