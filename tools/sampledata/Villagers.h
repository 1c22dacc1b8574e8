#pragma once
// The worker's and the druid's pictures: every image their animation sets name.

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
bool WriteVillagers(TreeWriter& tree);
} // namespace sampledata
