#include "game/app/GameFailure.h"

#include "engine/app/App.h"
#include "engine/app/CrashReport.h"
#include "engine/app/Log.h"

namespace Game
{
namespace
{
std::string gUnloadable;
} // namespace

void NoteUnloadableFile(const char* kind, const char* name)
{
    gUnloadable = std::string(kind ? kind : "file") + " " + (name ? name : "");
}

void ForgetUnloadableFile()
{
    gUnloadable.clear();
}

std::string UnloadableFile()
{
    return gUnloadable;
}

std::string ReportGameFailure(const char* thrown)
{
    const std::string what = thrown ? thrown : "an unknown failure";
    const std::string text =
        gUnloadable.empty()
            ? "The game has stopped: " + what + " was thrown."
            : "The game has stopped: this file could not be loaded (missing or damaged):\n" + gUnloadable;
    // One line for the logs: the file first, as the log reader searches for it.
    const std::string line = gUnloadable.empty()
                                 ? "Stopped: " + what + " was thrown"
                                 : "Stopped: the " + gUnloadable + " could not be loaded (" + what + ")";
    appLog("%s", line.c_str());
    appErrorLog("%s", line.c_str());
    appSetCrashNote(line.c_str());
    appMessageBox(text.c_str(), "Error", 0);
    return text;
}
} // namespace Game
