#pragma once

namespace host
{
// Installs the crash handler: on SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT or an unhandled C++ exception
// a text report (header, signal, faulting address, back-trace) is written to a new file. The first name
// tried is reportPath; while the file exists, the character before ".dmp" is stepped through '1' to '9';
// after ten taken names nothing is written. The process then ends with the original signal; after an
// unhandled C++ exception it ends at once with kUncaughtThrowStatus, running no exit handlers.
bool InstallCrashHandler(const char* reportPath, const char* header);

// The exit status of a process ended by an unhandled C++ exception once the handler is installed.
constexpr int kUncaughtThrowStatus = 3;

// Writes one report now, as the handler would; false when no name was free or none is set.
bool WriteCrashReport(int signal, const void* address, const char* note);

// A line the next report carries (what the program was doing when it failed, e.g. the file it could
// not load); an empty text or null clears it. Kept in a fixed buffer, cut at 511 bytes.
void SetCrashNote(const char* text);
} // namespace host
