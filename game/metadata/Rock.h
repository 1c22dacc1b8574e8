#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"

// The level's rock object and its falling stones. Both read without
// resetting: the level reset has done it.
namespace MetadataNative
{
// Settings of the rock that the level load creates on level 23.
class Skala23Setting : public MetaRecord<Skala23Setting>
{
public:
    Skala23Setting() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint start;
    FloatPoint end;
    FloatPoint del;
    float time;
};

// What the dynamic-obstacle manager spawns; codes are positions in
// kStoneFallModeTexts.
enum class StoneFallMode : int32_t
{
    StoneFallOnly,
    StoneFallAndEarthquake,
    SnowOnly,
    All
};
inline constexpr const char16_t* kStoneFallModeTexts[] = {u"StoneFallOnly", u"StoneFallAndEarthquake",
                                                          u"SnowOnly", u"All"};

// Falling stones and drifting snow. The level reset leaves SpawnMode alone,
// so a level file without it keeps the last one read.
class StoneFallSettings : public MetaRecord<StoneFallSettings>
{
public:
    StoneFallSettings() { Construct(); }
    static const MetaSchema& Schema();

    // Seconds; both countdowns of the manager start from it.
    float Time;
    int32_t Chance;
    int32_t Value;
    int32_t SpawnMode;
};
} // namespace MetadataNative
