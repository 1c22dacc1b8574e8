#pragma once
// The sample's skull levels, each the village with its set piece: level 6, where the druid's cast
// at the altar stops the skull's waterfalls and moves its jaw, and level 18, where it starts the
// sand skull whose heaps open the way to the gate, beside the four compass statues.

#include "tools/sampledata/SampleLevel.h"

#include <string>

namespace sampledata
{
inline constexpr int kWaterfallLevel = 6;
inline constexpr int kSandSkullLevel = 18;

// Where the things the run test looks at stand (level pixels).
// Level 18: the band of cells the sand skull blocks until its heaps are full, and the gate's.
inline constexpr int kSandBandX = 600, kSandBandY = 520, kSandBandWidth = 90, kSandBandHeight = 30;
inline constexpr int kGateX = 700, kGateY = 470;
inline constexpr int kGateCellY = kGateY + 60;

SampleLevelGroup SkullLevelSamples();

// The two skulls' settings records, for the one "OtherSettings" field of the metadata.
std::string SkullOtherSettings();
} // namespace sampledata
