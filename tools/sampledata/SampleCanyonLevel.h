#pragma once
// The sample's canyon level, level 29: the village on a road blocked by the burning gate of four
// corner blocks that rise out of the ground as the level starts, with geysers steaming beside it.
// A group of the sample level's: its kinds, settings records, rows and texts join the shared files,
// and its write puts the level's own files and pictures.

#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
inline constexpr int kCanyonLevel = 29;

// The gate's top-left block stands here; the others beside and below it, each a square of this side.
inline constexpr int kCanyonGateX = 620;
inline constexpr int kCanyonGateY = 440;
inline constexpr int kGateBlock = 60;

SampleLevelGroup CanyonLevelSamples();
} // namespace sampledata
