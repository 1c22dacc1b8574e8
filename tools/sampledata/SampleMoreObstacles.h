#pragma once
// The obstacles and quest pieces the game's code names for levels the sample does not build.

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// Their pictures, each in the form its loader asks for and drawn as its kin on the sample levels.
bool WriteMoreObstacles(TreeWriter& tree);
} // namespace sampledata
