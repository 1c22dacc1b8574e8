/*
 * Forwards key and character messages to the game and watches typed characters for debug words.
 * appTypedChar shifts each character into a 31-character history. It then runs the action of the
 * first listed word that the history now ends with, and letter case is ignored in that match.
 */
#include "engine/app/AppMedia.h"
#include "engine/input/Input.h"
#include "host/Window.h"

#include <cstring>

namespace
{

// The last 31 typed characters (low bytes), oldest first, 0-terminated.
char g_history[32] = {};
bool g_debugCursorShown = true;

char fold(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void toggleSystemCursor()
{
    g_debugCursorShown = !g_debugCursorShown;
    host::showSystemCursor(g_debugCursorShown);
}

struct DebugWord
{
    const char* word;
    void (*action)();
};

// The engine's own words; typing one runs its action.
const DebugWord kDebugWords[] = {
    {"GRSTATS!", [] { appMedia().dumpGraphics(); }},
    {"GRRELOAD", [] { appMedia().reloadGraphics(); }},
    {"SNDSTATS!", [] { appMedia().dumpSounds(); }},
    {"KQENGINE!!", [] {}},
    {"VERSION", [] {}},
    {"MEMORY", [] {}},
    {"SYSCURSOR!", toggleSystemCursor},
};

} // namespace

void appKeyDown(int key, int lparam)
{
    appSendInput(256, key, lparam);
}

void appKeyUp(int key, int lparam)
{
    appSendInput(257, key, lparam);
}

void appChar(int code, int lparam)
{
    appSendInput(258, code, lparam);
}

bool appTypedWord(const char* word)
{
    std::size_t n = std::strlen(word);
    if (n == 0 || n > 31)
        return false;
    // The word is matched against the last n history characters, which sit just before the
    // terminator at index 31, so "VERSION" (7 letters) is matched from index 24.
    const char* tail = g_history + 31 - n;
    for (std::size_t i = 0; i < n; ++i)
        if (fold(tail[i]) != fold(word[i]))
            return false;
    return true;
}

bool appTypedChar(int code)
{
    std::memmove(g_history, g_history + 1, 30);
    g_history[30] = static_cast<char>(code & 0xFF);
    g_history[31] = 0;
    for (const DebugWord& w : kDebugWords)
    {
        if (appTypedWord(w.word))
        {
            w.action();
            return true;
        }
    }
    return false;
}

void appResetKeyboard()
{
    // Brings the system cursor back if a debug word had hidden it.
    std::memset(g_history, 0, sizeof g_history);
    if (!g_debugCursorShown)
        toggleSystemCursor();
}
