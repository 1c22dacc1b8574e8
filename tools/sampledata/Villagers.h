#pragma once
// The worker's and the druid's pictures: every image their animation sets name, written here alone.

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
// A walker (worker, druid, the druid's bear) is a 128-pixel square drawn from its corner and placed
// so that its middle is the point it stands on, walks to and works at.
constexpr int kWalkerSquare = 128, kWalkerMiddle = kWalkerSquare / 2;

bool WriteVillagers(TreeWriter& tree);
} // namespace sampledata
