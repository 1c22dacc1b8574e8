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
// A rounded blot of the tone the name tells (stone, snow, wood, web, shadow).
Canvas Blot(const std::string& name, int w, int h);
// Planks over the water, whole or broken; under snow only the snow shows.
Canvas Planks(bool broken, bool snow, int width = kBridgeWidth);

// The picture of a decoration variant under the decoration table's name, with its shadow where the
// table gives one.
bool PutDecorationPicture(TreeWriter& tree, int32_t variant);
} // namespace sampledata
