/*
 * Formats each message into 4096 bytes, cutting longer ones, and writes it as one line to stderr.
 */
#include "engine/media/SoundLog.h"

#include <cstdarg>
#include <cstdio>

void sndLog(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", text);
}
