#pragma once
// Drawings of objects that more than one writer puts in the tree, so that kin pictures (a kind's
// variants, its whole and broken looks, its stages) look alike wherever they are written.

#include "tools/sampledata/Canvas.h"

#include <string>

namespace sampledata
{
// A rounded blot whose tone its name tells (a grey stone, a patch of ice, sand or mud, a heap of
// snow, a tangle of wood, a dark fracture, a shadow), or of the tone given (when not transparent).
Canvas Blot(const std::string& name, int w, int h, Rgba tone = {});

// An ice floe on the river (40 x 30) by stage: 0 whole, 1 cracked into pieces with water between,
// 2 the open water it leaves.
Canvas Floe(int stage);

// A snowdrift (70 x 44) over what it hides, by stage: 0 the whole drift, 1 and 2 lower and lower.
enum class DriftOver
{
    Nothing,
    Chest,
    Tree,
    Stone
};
Canvas Drift(DriftOver over, int stage = 0);

// A web (40 x 30) across the road, whole or torn to a few loose threads.
Canvas Web(bool torn);

// A stone pillar's part (40 x 60): the shaft behind or the plinth in front, mended (broken -1) or
// broken in one of three ways.
Canvas Pillar(bool front, int broken);

// A black cauldron on its legs (56 x 50).
Canvas Cauldron();
// A herb of the colour (30 x 36).
Canvas Herb(Rgba leaves);
// A post with a board pointing the way (28 x 48).
Canvas Sign();
// A small crystal of the colour lying in the grass (24 x 20).
Canvas Crystal(Rgba colour);
// A cave's stone door (90 x 70) and the rock roof over its room (110 x 60).
Canvas CaveDoor();
Canvas RoomTop();
// A secret road of stepping stones climbing to the right.
Canvas SecretRoad(int stones);
} // namespace sampledata
