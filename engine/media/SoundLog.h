#pragma once

// One line in the engine log from the sound code.
void sndLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
