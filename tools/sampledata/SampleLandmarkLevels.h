#pragma once
// The sample's levels of their own landmarks, beside the village of level 2: level 23, where the
// repair of a bridge brings the rock above the village down, level 39, where the troll wakes at
// its stone, and level 40, where it besieges the village. Each is a group of the sample level's:
// its kinds, placements, rows, sounds and texts join level 2's shared files, and its write puts the
// level's own files and pictures.

#include "tools/sampledata/SampleLevel.h"

#include <string>
#include <vector>

namespace sampledata
{
inline constexpr int kRockLevel = 23;
inline constexpr int kTrollLevel = 39;
inline constexpr int kSiegeLevel = 40;

// Where the bridges of level 23 cross the river (their top; each is 40 pixels high).
inline constexpr int kRiverCrossingX = 845;
inline constexpr int kUpperCrossingY = 360;
inline constexpr int kLowerCrossingY = 600;

// The troll's pictures, level 39's and level 40's: their size, and how far in their frames stand.
// The troll is drawn that far left of and above its place, so that its figure covers the
// rectangle a press finds it by.
inline constexpr int kTrollWidth = 80, kTrollHeight = 100;
inline constexpr int kTrollDrawnLeft = 35, kTrollDrawnAbove = 50;

SampleLevelGroup RockLevelSamples();
SampleLevelGroup TrollLevelSamples();
SampleLevelGroup SiegeLevelSamples();
// The elder and the trader, who talk on level 40, and the hut and the wagon their talks open there:
// their kinds, rows, texts and pictures, and the objects level 40 places.
SampleLevelGroup ElderAndTraderSamples();
std::vector<testkit::EditorsNode> ElderAndTraderObjects();

// The walk map of the sample's river, open where level 23's two bridges cross it.
std::string RiverMapWithCrossings();
} // namespace sampledata
