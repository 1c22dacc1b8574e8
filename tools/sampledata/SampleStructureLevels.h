#pragma once
// The sample's levels of the structures workers clear or mend in stages: level 22, whose village
// road is buried by an avalanche in the level's earthquake, and level 34, with its mine, the elder's
// hut, the trader's wagon, a wrecked ship and a broken house. Each is a group of the sample level's:
// its kinds, placements, rows and texts join level 2's shared files, and its write puts the level's
// own files and pictures.

#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
inline constexpr int kAvalancheLevel = 22;
inline constexpr int kMineLevel = 34;

// Where level 22's avalanche comes down (its placement point) and the road cells it buries, in
// level pixels from that point.
inline constexpr int kAvalancheX = 180, kAvalancheY = 470;
inline constexpr int kAvalancheWidth = 160, kAvalancheHeight = 90;
// Level 22's earthquake: its start in level seconds and its length.
inline constexpr int kAvalancheQuakeTime = 8;

// What one stage of the avalanche pays the worker who ends it, in wood.
inline constexpr int kAvalancheWoodProfit = 6;

SampleLevelGroup AvalancheLevelSamples();
SampleLevelGroup MineLevelSamples();
} // namespace sampledata
