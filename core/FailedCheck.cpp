/*
 * Keeps a single process-wide record of the last failed index check, which each note overwrites.
 */
#include "core/FailedCheck.h"

namespace
{
FailedCheck gLast;
} // namespace

void NoteFailedCheck(const char* container, int32_t index, int32_t count)
{
    gLast = FailedCheck{container, index, count};
}

FailedCheck LastFailedCheck()
{
    return gLast;
}

void ForgetFailedCheck()
{
    gLast = FailedCheck{};
}
