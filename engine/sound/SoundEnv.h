#pragma once

#include <cstdint>

// What the sound code needs of the rest of the engine, in one place.

// One line in the engine log.
void sndLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One entry in the session log (gerr.log), written only while that log is on.
void sndSessionLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The engine clock in whole milliseconds.
uint32_t sndNowMs();

// A warning message box.
void sndWarningBox(const char* text, const char* caption);
