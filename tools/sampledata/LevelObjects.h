#pragma once

namespace sampledata
{
class TreeWriter;

// The pictures and effects of the level's food sources, trees, nets and stations, and of the
// village scenes (trader, figures, fields, thatched hut).
bool WriteLevelObjects(TreeWriter& tree);

// Where a worker stands to fell a tree, from the corner of the tree's rectangle (its crown's
// top-left): at the foot of the trunk, just right of it. The palm shows no upper crown, so its
// rectangle starts 20 pixels lower.
constexpr int kTreeWorkX = 44, kTreeWorkY = 112, kPalmWorkY = 92;
// Where a worker stands to pick a bush (40 x 30 from its corner): just right of it, feet on the line
// of its foot.
constexpr int kBushWorkX = 44, kBushWorkY = 26;
} // namespace sampledata
