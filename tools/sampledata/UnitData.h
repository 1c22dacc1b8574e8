#pragma once

namespace sampledata
{
class TreeWriter;

// What every walking villager loads: the ferry bag picture and the dust and collect effects.
bool WriteUnitData(TreeWriter& tree);
} // namespace sampledata
