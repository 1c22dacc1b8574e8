/*
 * Writes two logs and mirrors messages to standard error. gerr.log is opened lazily in the
 * temporary folder on the first entry made while it is enabled, and each entry is time-stamped and
 * flushed. Log.txt gets its path, and loses the previous file, on the first appLog message of the
 * run; after that it is reopened in append mode for each message, and long lines are split into
 * 75-character pieces. Missing files are reported once per normalized name under a mutex.
 * appResetLogs restores the start-of-run state.
 */
#include "engine/app/Log.h"
#include "engine/app/MissingFile.h"

#include "engine/files/DiskPath.h"
#include "engine/files/Folders.h"
#include "engine/text/gString.h"
#include "host/LocalTime.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace
{
const int kMessageSize = 4096;
const std::size_t kPieceLength = 75;

bool g_ErrorLogOn = false;
std::FILE* g_ErrorLog = nullptr;
bool g_LogPathSet = false;
std::string g_LogPath;
// The files already told of as missing in this run; the sound thread tells of files too.
std::mutex g_MissingLock;
std::set<std::string> g_Missing;

// The caller's list is copied so that it stays usable; output is cut at 4095 characters, and a
// null format gives an empty message.
void formatInto(char (&buf)[kMessageSize], const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buf, sizeof buf, format ? format : "", copy);
    va_end(copy);
}

// The debugger output of this platform is standard error.
void debugOutput(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

bool openErrorLog()
{
    gString path = gString::JoinPath(gString(appGetTempFolder()), gString("gerr.log"));
    g_ErrorLog = fileOpenNative(path.c_str(), "w");
    // On failure g_ErrorLog stays null, so each later entry tries to open the file again.
    if (!g_ErrorLog)
        return false;
    std::fputs("------------------- Session started -------------------\n", g_ErrorLog);
    std::fputs("------------------- Compilation date: " __DATE__ " time: " __TIME__ " -------------------\n",
               g_ErrorLog);
    return true;
}
} // namespace

void appEnableErrorLog(bool on)
{
    g_ErrorLogOn = on;
}

void appErrorLog(const char* format, ...)
{
    if (!g_ErrorLogOn)
        return;
    if (!g_ErrorLog && !openErrorLog())
        return;
    host::LocalTime t = host::LocalTimeNow();
    std::fprintf(g_ErrorLog, "%02d-%02d-%04d %02d:%02d:%02d -> ", t.day, t.month, t.year, t.hour, t.minute,
                 t.second);
    va_list args;
    va_start(args, format);
    std::vfprintf(g_ErrorLog, format, args);
    va_end(args);
    // One line end per entry.
    std::fputc('\n', g_ErrorLog);
    std::fflush(g_ErrorLog);
}

void appLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appLogLevel(1, format, args);
    va_end(args);
}

void appLogLevel(int level, const char* format, va_list args)
{
    char message[kMessageSize];
    formatInto(message, format, args);
    static const char kLetters[] = "?VDTWE";
    // Levels 1 to 5 map to V, D, T, W and E; appLog uses 1, so 'V'. Any other level gives '?'.
    char letter = level >= 1 && level <= 5 ? kLetters[level] : '?';

    host::LocalTime t = host::LocalTimeNow();
    char stamp[64];
    // The year is cut to two digits and month and day are not padded: 5 March 2024 at 09:04:07
    // gives "24/3/5 09:04:07 ".
    std::snprintf(stamp, sizeof stamp, "%d/%d/%d %02d:%02d:%02d ", t.year % 100, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::string line = std::string(stamp) + message;

    if (!g_LogPathSet)
    {
        g_LogPath = gString::JoinPath(gString(appGetDebugFolder()), gString("Log.txt")).c_str();
        g_LogPathSet = true;
        // Happens once per run, or again after appResetLogs, so each run starts Log.txt afresh.
        std::remove(fileNativePath(g_LogPath.c_str()).c_str());
    }
    if (std::FILE* f = fileOpenNative(g_LogPath.c_str(), "a"))
    {
        std::size_t pos = 0;
        // The do-while writes an empty message once. A 160-character line is written as pieces
        // starting at 0, 75 and 150; the second and third are prefixed " > ", and each piece
        // carries the level letter.
        do
        {
            std::fprintf(f, "%c %s%s\n", letter, pos ? " > " : "", line.substr(pos, kPieceLength).c_str());
            pos += kPieceLength;
        } while (pos < line.size());
        std::fclose(f);
    }

    // The mirror goes without the stamp.
    debugOutput(message);
}

void appDebugOutput(const char* format, va_list args)
{
    char message[kMessageSize];
    formatInto(message, format, args);
    debugOutput(message);
}

void appLogMissingFile(const char* what, const char* file)
{
    const std::string name = file ? file : "";
    // One file under any spelling the game has for it: letters in either case, either slash.
    std::string key = name;
    // "Data/Sound.WAV" and "data\SOUND.wav" both become "data\sound.wav". Only the key is changed;
    // the log shows the name as given.
    for (char& c : key)
        c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
    {
        std::lock_guard<std::mutex> lock(g_MissingLock);
        // A failed insert means this key was reported before. The lock is released before appLog
        // runs.
        if (!g_Missing.insert(key).second)
            return;
    }
    appLog("%s was not found: %s", what ? what : "File", name.c_str());
}

void appResetLogs()
{
    {
        std::lock_guard<std::mutex> lock(g_MissingLock);
        g_Missing.clear();
    }
    if (g_ErrorLog)
        std::fclose(g_ErrorLog);
    g_ErrorLog = nullptr;
    g_LogPathSet = false;
    g_LogPath.clear();
}
