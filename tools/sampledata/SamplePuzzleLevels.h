#pragma once
// The sample's small levels of a set piece each, beside the village core: level 19, where the
// druid's cast wakes the freeze altar and ice grows around him; level 36, a snow level whose stone
// gate the druid studies and the workers open with a found stone; level 42, whose wall of sliding
// stones the workers push aside once the magic stone is found, uncovering bonus chests. Their
// kinds, placements, rows, sounds and texts join level 2's shared files; the group's write puts the
// levels' own files and pictures.

#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
inline constexpr int kAltarLevel = 19;
inline constexpr int kStoneGateLevel = 36;
inline constexpr int kSlidingStonesLevel = 42;

// Where the stone gate of level 36 stands (its point), and its size: it closes the road south of
// the village.
inline constexpr int kStoneGateX = 560, kStoneGateY = 520;
inline constexpr int kStoneGateWidth = 140, kStoneGateHeight = 80;
// The wall of level 42: five stones side by side from its point, each this size.
inline constexpr int kWallX = 300, kWallY = 520;
inline constexpr int kStoneWidth = 60, kStoneHeight = 80;

SampleLevelGroup PuzzleLevelSamples();
} // namespace sampledata
