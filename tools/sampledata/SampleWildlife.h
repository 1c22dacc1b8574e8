#pragma once
// The scenery's life that no sample level places yet: the wandering and standing animals' other
// looks, the eagle's nest, the birds, the decorations' pictures, the waves, the decoration and
// static characters, the trader's table and the fog.

#include "tools/sampledata/TreeWriter.h"

namespace sampledata
{
bool WriteWildlife(TreeWriter& tree);
} // namespace sampledata
