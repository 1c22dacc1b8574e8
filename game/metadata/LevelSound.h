#pragma once

#include "game/metadata/MetaRecord.h"

// A level's sounds: the ambience loop, the music and the three animal calls.
namespace MetadataNative
{
enum class Ambience : int32_t
{
    None,
    Forest,
    RiverForest,
    BurneForest,
    Desert,
    Sea,
    Winter,
    Blizzard,
    Waterfall,
    Lava,
    Geyser,
    Cave
};
inline constexpr const char16_t* kAmbienceTexts[] = {u"None",      u"Forest", u"RiverForest", u"BurneForest",
                                                     u"Desert",    u"Sea",    u"Winter",      u"Blizzard",
                                                     u"Waterfall", u"Lava",   u"Geyser",      u"Cave"};

// Codes 1 to 8 are the level music of that number.
enum class LevelMusic : int32_t
{
    None,
    Music1,
    Music2,
    Music3,
    Music4,
    Music5,
    Music6,
    Music7,
    Music8,
    NewYear
};
inline constexpr const char16_t* kMusicTexts[] = {u"None",   u"Music1", u"Music2", u"Music3", u"Music4",
                                                  u"Music5", u"Music6", u"Music7", u"Music8", u"NewYear"};

// One animal call: played only when enabled, with one chance in percent
// per period of seconds.
class AnimalSound : public MetaRecord<AnimalSound>
{
public:
    AnimalSound() { Construct(); }
    static const MetaSchema& Schema();

    bool Enabled;
    float Period;
    float Chance;
};

class AnimalSounds : public MetaRecord<AnimalSounds>
{
public:
    AnimalSounds() { Construct(); }
    static const MetaSchema& Schema();

    AnimalSound ElkSound;
    AnimalSound OwlSound;
    AnimalSound SheepSound;
};

// Member "LevelSoundSettings" of the level. The level reset leaves Ambient
// and Music alone: a level file without them keeps the last ones read.
class LevelSoundSettings : public MetaRecord<LevelSoundSettings>
{
public:
    LevelSoundSettings() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::AnimalSounds AnimalSounds;
    // An Ambience code.
    int32_t Ambient;
    // A LevelMusic code.
    int32_t Music;
};
} // namespace MetadataNative
