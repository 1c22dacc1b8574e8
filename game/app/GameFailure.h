#pragma once
// What the game tells the player when it cannot go on: a file it needs and cannot load is noted
// where the load fails; a failure that leaves one of the game's entry points is reported, naming
// that file, in a message box (standard error when no display can show it), both logs and the
// crash report that follows. The failure then goes on and ends the program as before.

#include <cstdint>
#include <string>

namespace Game
{
// Notes the file a load could not find or read ("animation", "data\images\...").
void NoteUnloadableFile(const char* kind, const char* name);
// Forgets the note, the failed container check and the object being updated: each entry point
// starts with none, so that a note names this call's file.
void ForgetUnloadableFile();
// Forgets the note and the failed container check, keeping the object being updated: a place that
// catches a failure and goes on calls it, so that a later failure in the same call is not reported
// under the tolerated one's file or check.
void ForgetToleratedFailure();
// The noted file as "<kind> <name>", empty when none.
std::string UnloadableFile();

// Holds the notes of a failure as they stand (the file, the failed container check and the object
// being updated) and puts them back when it goes. A destructor that tolerates a failure of its own
// keeps one around its body: it may run while another failure unwinds to the entry point, and that
// failure's report must still name its own file and check.
class KeptFailureNotes
{
public:
    KeptFailureNotes();
    ~KeptFailureNotes();
    KeptFailureNotes(const KeptFailureNotes&) = delete;
    KeptFailureNotes& operator=(const KeptFailureNotes&) = delete;

private:
    std::string file;
    const char* checkContainer;
    int32_t checkIndex;
    int32_t checkCount;
    int32_t updating;
};

// The object whose update runs (its block slot, 0 for none): a screen's update pass sets it before
// each object's update and sets the outer one back after the pass, so a failure leaves it naming
// the object that failed.
void NoteUpdatingObject(int32_t slot);
int32_t UpdatingObject();
// What failed, for the report: the container check that failed ("PoolArray index 1 of 1") and the
// object being updated (its kind and record, its place and the level's number); empty when none.
std::string FailureContext();

// The report of a failure leaving an entry point: the text of the message box (the noted file,
// else what was thrown), shown, logged and handed to the crash report. Returns that text.
std::string ReportGameFailure(const char* thrown);

// Runs one entry point of the game; an int (the game's failures) leaving it is reported, then
// thrown on.
template <class F> auto GuardedGameCall(F&& call) -> decltype(call())
{
    ForgetUnloadableFile();
    try
    {
        return call();
    }
    catch (int value)
    {
        ReportGameFailure(("int " + std::to_string(value)).c_str());
        throw;
    }
}
} // namespace Game
