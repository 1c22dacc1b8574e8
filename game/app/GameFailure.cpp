/*
 * Keeps the notes that a failure report draws on: the file that could not load, the block slot of
 * the object being updated and, through the failed-check record, the last container check. Each
 * entry point clears the notes first, load code notes a file and update passes note a slot.
 * ReportGameFailure joins them into the message box, the logs and the crash note. KeptFailureNotes
 * saves all three and puts them back around code that handles a failure of its own.
 */
#include "game/app/GameFailure.h"

#include "core/FailedCheck.h"
#include "core/MemoryManager.h"
#include "engine/app/App.h"
#include "engine/app/CrashReport.h"
#include "engine/app/Log.h"
#include "engine/app/MissingFile.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/types/Editor.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Game
{
namespace
{
std::string gUnloadable;
// The noted file's kind and name apart, for the log line of a miss the game goes on without.
std::string gUnloadableKind, gUnloadableName;
int32_t gUpdating = 0;

// The live object in a block slot, without a reference: null once it is gone.
GameObject* ObjectInSlot(int32_t slot)
{
    // Slot 0 means none. A slot outside the table also gives null instead of being read.
    if (slot <= 0 || slot >= MemoryManager::kSlotCount)
        return nullptr;
    const BlockEntry& entry = MemoryManager::Entry(slot);
    // A freed block or one not yet constructed is never cast.
    if (entry.data == nullptr || (entry.flags & kBlockConstructed) == 0)
        return nullptr;
    return dynamic_cast<GameObject*>(static_cast<__BaseClass__*>(entry.data));
}

std::string KindOf(const GameObject& object)
{
    int status = 0;
    // The name is demangled, falling back to the raw typeid name if that fails. The demangler's
    // buffer is freed either way.
    char* type = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && type != nullptr ? type : typeid(object).name();
    std::free(type);
    // Adds the kind record's name in quotes when it has one, as in: Kind "name".
    if (const auto* record = dynamic_cast<const ObjectEditor*>(object.editorRecord);
        record != nullptr && record->name.Length() > 0)
        kind += " \"" + std::string(record->name.CStr()) + "\"";
    return kind;
}
} // namespace

void NoteUnloadableFile(const char* kind, const char* name)
{
    // A null kind becomes "file" and a null name becomes empty.
    gUnloadableKind = kind ? kind : "file";
    gUnloadableName = name ? name : "";
    gUnloadable = gUnloadableKind + " " + gUnloadableName;
}

void ForgetUnloadableFile()
{
    // A new entry point: an old note is no miss of this call.
    gUnloadable.clear();
    ForgetToleratedFailure();
    gUpdating = 0;
}

void ForgetToleratedFailure()
{
    // The game goes on without the noted file: the log tells of it in the one form of a miss.
    if (!gUnloadable.empty())
    {
        std::string what = gUnloadableKind;
        // The first letter is raised, so "animation" is logged as "Animation".
        what[0] = char(std::toupper(static_cast<unsigned char>(what[0])));
        appLogMissingFile(what.c_str(), gUnloadableName.c_str());
    }
    gUnloadable.clear();
    ForgetFailedCheck();
}

void NoteUpdatingObject(int32_t slot)
{
    gUpdating = slot;
}

int32_t UpdatingObject()
{
    return gUpdating;
}

std::string FailureContext()
{
    std::string context;
    if (const FailedCheck check = LastFailedCheck(); check.container != nullptr)
        context = "the check of the " + std::string(check.container) + " " + std::to_string(check.index) +
                  " against a count of " + std::to_string(check.count) + " failed";
    if (const GameObject* object = ObjectInSlot(gUpdating))
    {
        char place[64];
        std::snprintf(place, sizeof place, " at (%.0f, %.0f)", double(object->x), double(object->y));
        // The place is rounded to whole numbers, as in "while updating Kind at (120, 340)",
        // followed by the level's number when the level screen is a Level.
        context += (context.empty() ? "" : " ") + std::string("while updating ") + KindOf(*object) + place;
        if (const auto* level =
                gGame != nullptr ? dynamic_cast<const Level*>(gGame->levelScreen.Get()) : nullptr)
            context += " on level " + std::to_string(level->levelNumber);
    }
    return context;
}

std::string UnloadableFile()
{
    return gUnloadable;
}

KeptFailureNotes::KeptFailureNotes() : file(gUnloadable), updating(gUpdating)
{
    const FailedCheck check = LastFailedCheck();
    checkContainer = check.container;
    checkIndex = check.index;
    checkCount = check.count;
}

KeptFailureNotes::~KeptFailureNotes()
{
    gUnloadable = file;
    // Puts back whatever the body cleared or replaced: the file note, the failed check and the
    // updating slot.
    NoteFailedCheck(checkContainer, checkIndex, checkCount);
    gUpdating = updating;
}

std::string ReportGameFailure(const char* thrown)
{
    const std::string what = thrown ? thrown : "an unknown failure";
    const std::string context = FailureContext();
    const std::string detail = context.empty() ? "" : " (" + context + ")";
    // When a file has been noted, the box names only that file. The thrown value and the context
    // go into the log line.
    const std::string text =
        gUnloadable.empty()
            ? "The game has stopped: " + what + " was thrown" + detail + "."
            : "The game has stopped: this file could not be loaded (missing or damaged):\n" + gUnloadable;
    // One line for the logs: the file first, as the log reader searches for it.
    const std::string line = gUnloadable.empty() ? "Stopped: " + what + " was thrown" + detail
                                                 : "Stopped: the " + gUnloadable + " could not be loaded (" +
                                                       what + (context.empty() ? "" : "; " + context) + ")";
    // The one line goes to both logs and the crash note. The caller receives the box text.
    appLog("%s", line.c_str());
    appErrorLog("%s", line.c_str());
    appSetCrashNote(line.c_str());
    appMessageBox(text.c_str(), "Error", 0);
    return text;
}
} // namespace Game
