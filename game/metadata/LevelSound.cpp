/*
 * Builds the field tables of the level's sound settings: three animal calls, each with an on flag,
 * a period and a chance, plus the ambience and music codes, which are read as enumeration texts.
 */
#include "game/metadata/LevelSound.h"

namespace MetadataNative
{
const MetaSchema& AnimalSound::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Enabled", &AnimalSound::Enabled},
                                       {u"Period", &AnimalSound::Period},
                                       {u"Chance", &AnimalSound::Chance},
                                   }};
    return schema;
}

const MetaSchema& AnimalSounds::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"ElkSound", &AnimalSounds::ElkSound},
                                       {u"OwlSound", &AnimalSounds::OwlSound},
                                       {u"SheepSound", &AnimalSounds::SheepSound},
                                   }};
    return schema;
}

const MetaSchema& LevelSoundSettings::Schema()
{
    // Kept clears the reset flag on these two rows, so the level's reset passes over Ambient and
    // Music. An unknown text still reads as code 0, None.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"AnimalSounds", &LevelSoundSettings::AnimalSounds},
                                       Kept({u"Ambient", &LevelSoundSettings::Ambient, kAmbienceTexts}),
                                       Kept({u"Music", &LevelSoundSettings::Music, kMusicTexts}),
                                   }};
    return schema;
}
} // namespace MetadataNative
