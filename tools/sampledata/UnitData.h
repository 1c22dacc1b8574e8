#pragma once

namespace sampledata
{
class TreeWriter;

// What every walking villager loads: the ferry bag picture and the dust and collect effects; then
// the pictures and effects of the level objects they work at.
bool WriteUnitData(TreeWriter& tree);
} // namespace sampledata
