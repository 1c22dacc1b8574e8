#pragma once

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// The level's head-up pictures: the goals strip and token, the time band with its stars and ice,
// and the hint arrow.
bool WriteHudPictures(TreeWriter& tree);
} // namespace sampledata
