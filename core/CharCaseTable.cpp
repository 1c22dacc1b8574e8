/*
 * Expands the stored runs into the full 65,536-entry case table, once, on the first Get.
 */
#include "core/CharCaseTable.h"

namespace
{
CharCaseEntry gEntries[CharCaseTable::Size];

const CharCaseEntry* Expand()
{
    for (int r = 0; r < kCharCaseRunCount; ++r)
    {
        const CharCaseRun& run = kCharCaseRuns[r];
        // A run ends where the next begins; the last ends at unit 65535.
        const int end = r + 1 < kCharCaseRunCount ? kCharCaseRuns[r + 1].first : CharCaseTable::Size;
        for (int unit = run.first; unit < end; ++unit)
        {
            // The cast wraps modulo 65536, so a delta of 65535 gives unit - 1.
            gEntries[unit].otherCase = static_cast<char16_t>(unit + run.delta);
            gEntries[unit].flags = run.flags;
            gEntries[unit].reserved = 0;
        }
    }
    return gEntries;
}
} // namespace

const CharCaseEntry* CharCaseTable::Get()
{
    static const CharCaseEntry* table = Expand();
    return table;
}
