#pragma once

#include <cstdarg>

// gerr.log: the run log in the temporary folder, written only while it is switched on ([main] log).
void appEnableErrorLog(bool on);
void appErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Log.txt: the debug log in the debug folder, emptied by the first message of the run. Each message is
// mirrored to the debugger output (standard error here).
void appLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void appLogLevel(int level, const char* format, va_list args);
void appDebugOutput(const char* format, va_list args);

// Closes gerr.log and forgets the Log.txt path, as at the start of a run (for tests).
void appResetLogs();
