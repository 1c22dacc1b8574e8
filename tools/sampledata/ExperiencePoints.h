#pragma once
// The points of the sample's settings that the result dialog adds for a won level.

#include <cstdint>

namespace sampledata
{
// For the win, and on top of it for two or three stars.
inline constexpr int32_t kLevelCompletedPoints = 100;
inline constexpr int32_t kLevelGoodPoints = 50;
inline constexpr int32_t kLevelBrilliantPoints = 100;
} // namespace sampledata
