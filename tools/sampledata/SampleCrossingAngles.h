#pragma once
// The bridge code's crossings and fences at every angle it names, turned from the planks level 3's
// bridges are drawn with.

#include "tools/sampledata/Figures.h"

namespace sampledata
{
class TreeWriter;

// Every picture of the bridge code's looks that no level has written (with the broken, snow and
// stone variants the code loads for it), and the deck pictures it falls back to for a kind it does
// not know: planks along the look's angle.
bool WriteCrossingAngles(TreeWriter& tree);
} // namespace sampledata
