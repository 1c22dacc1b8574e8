/*
 * Forwards the sound code's logging, clock and message box to the engine's application layer.
 */
#include "engine/sound/SoundEnv.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/Timer.h"

#include <cstdarg>
#include <cstdio>

void sndLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appLogLevel(1, format, args);
    va_end(args);
}

void sndSessionLog(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    // Text longer than 4095 characters is cut. The result is passed on through "%s", so percent
    // signs in it are not read as formats.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    appErrorLog("%s", text);
}

uint32_t sndNowMs()
{
    // Only differences matter, and they come from the 64-bit count.
    return static_cast<uint32_t>(appGetTimeMs());
}

void sndWarningBox(const char* text, const char* caption)
{
    appMessageBox(text, caption, 0);
}
