/*
 * Log lines go to the app log at level 1 and warnings to stderr. sndNowMs counts milliseconds from
 * its own first call and wraps after 2^32.
 */
#include "engine/media/SoundEnv.h"

#include "engine/platform/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

void sndLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appLogLevel(1, format, args);
    va_end(args);
}

uint32_t sndNowMs()
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

void sndWarningBox(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
