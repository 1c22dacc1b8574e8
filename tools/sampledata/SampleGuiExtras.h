#pragma once

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// What the game names that no other writer draws: the fish counters of level 43's result, the
// village decoration under its wide name, the warden's speech comic with its text, and the
// new-year music.
bool WriteGuiExtras(TreeWriter& tree);
} // namespace sampledata
