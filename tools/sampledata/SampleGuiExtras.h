#pragma once

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// What the game names that no other writer draws: the fish counters of level 43's result, the
// decorations' palette (the village decoration under its wide name among them), pictures the game
// names by parts for levels the sample lacks, and the new-year music.
bool WriteGuiExtras(TreeWriter& tree);
} // namespace sampledata
