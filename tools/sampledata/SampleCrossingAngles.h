#pragma once
// The bridge code's crossings and fences at every angle it names, turned from the planks level 3's
// bridges are drawn with.

#include "tools/sampledata/Canvas.h"

namespace sampledata
{
class TreeWriter;

// A crossing's picture at angle 0: planks this long across the water, this wide.
constexpr int kCrossingLength = 140, kCrossingWidth = 36;

// Planks over the water, whole or broken, kCrossingWidth high; under snow only the snow shows.
Canvas Planks(bool broken, bool snow, int length = kCrossingLength);

// Every picture of the bridge code's looks that no level has written (with the broken, snow and
// stone variants the code loads for it), and the deck pictures it falls back to for a kind it does
// not know: planks along the look's angle.
bool WriteCrossingAngles(TreeWriter& tree);
} // namespace sampledata
