#pragma once
// Drawings that several writers share: creatures, characters and things of the scenery, so that one
// kind of thing looks the same wherever the tree shows it.

#include "tools/sampledata/Canvas.h"

#include <cstdint>
#include <string>

namespace sampledata
{
// A bridge's picture; its work point stands at its left end.
inline constexpr int kBridgeWidth = 140, kBridgeHeight = 36;

// A four-legged animal seen from its side, legs stepping from frame to frame.
Canvas Animal(int w, int h, Rgba fur, Rgba dark, bool facingLeft, int frame, bool head = true);
// A four-legged animal standing, its head bobbing a little from frame to frame.
Canvas Beast(int w, int h, Rgba fur, int frame);
// A standing character (28 x 48) in robes; its arms swing a little from frame to frame.
Canvas Character(Rgba robe, Rgba hair, int frame, bool facingLeft = false);
// A bird (40 x 24) with its wings up and down in turn.
Canvas Bird(int frame, Rgba body);
// A butterfly (20 x 16), its wings open and closed in turn.
Canvas Butterfly(int frame, Rgba wings);
// A wave's crest, or the foam that rolls before it.
Canvas Wave(bool foam);
// Planks over the water, whole or broken; under snow only the snow shows.
Canvas Planks(bool broken, bool snow, int width = kBridgeWidth);

// The picture of a decoration variant under the decoration table's name, with its shadow where the
// table gives one.
bool PutDecorationPicture(TreeWriter& tree, int32_t variant);

// A rounded blot whose tone its name tells (a grey stone, a patch of ice, sand or mud, a heap of
// snow, a tangle of wood, a dark fracture, a shadow), or of the tone given (when not transparent).
Canvas Blot(const std::string& name, int w, int h, Rgba tone = {});

// A house of the village (80 x 80): broken, its roof fallen in beside a gap in its walls; or mended,
// with its roof, door and window.
Canvas House(bool mended);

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
