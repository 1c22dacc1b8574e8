#pragma once

namespace sampledata
{
class TreeWriter;

// The pictures and effects of the level's food sources, trees, nets, stations and ship, and of the
// village scenes (trader, figures, fields, thatched hut).
bool WriteLevelObjects(TreeWriter& tree);
} // namespace sampledata
