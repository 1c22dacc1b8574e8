#pragma once

// Installs the crash handler. The report file is the dump folder (when not empty) + "/dump" + version +
// ".0.dmp", below the program folder unless rooted; later crashes step the digit before ".dmp". The
// library folder is accepted for the callers' sake: nothing is loaded at run time.
bool appSetupCrashDump(const char* libraryFolder, const char* dumpFolder, const char* version);

// Writes a report now, as a crash would; false when no free name is left or no handler is set up.
bool appWriteCrashDump(int signal, const void* address);

// A line the next report carries, saying what the program was doing (null or empty: none).
void appSetCrashNote(const char* text);
