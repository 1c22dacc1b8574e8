/*
 * Builds the level record's field table on the first call and returns that same table on every
 * later call. Each row binds an element name of the level file to a member. Construction, the
 * reset, reading and writing all walk this table. ResetFirst makes each Read of a level run the
 * reset before the read loop. A member the new file leaves out therefore returns to its default
 * instead of keeping the previous level's value.
 */
#include "game/metadata/Level.h"

namespace MetadataNative
{
const MetaSchema& Level::Schema()
{
    // Rows without a default argument restore to zero or false, and list rows reset by being
    // emptied. Each bonus time mode pairs its bar time with its own list, so a file can fill one
    // mode and leave the other two empty.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Earthquake", &Level::Earthquake},
                                       {u"Skala23Setting", &Level::Skala23Setting},
                                       {u"Level_Arrow_Manager", &Level::Level_Arrow_Manager},
                                       {u"Level_Bonus_Settings", &Level::Level_Bonus_Settings},
                                       {u"LevelMap", &Level::LevelMap},
                                       {u"Tutorial", &Level::Tutorial},
                                       {u"InfoWindow", &Level::InfoWindow},
                                       {u"BonusBarMaxTimeRelax", &Level::BonusBarMaxTimeRelax},
                                       {u"BonusesRelax", &Level::BonusesRelax},
                                       {u"BonusBarMaxTime", &Level::BonusBarMaxTime},
                                       {u"Bonuses", &Level::Bonuses},
                                       {u"BonusBarMaxTimeHardcore", &Level::BonusBarMaxTimeHardcore},
                                       {u"BonusesHardcore", &Level::BonusesHardcore},
                                       {u"StoneFallSettings", &Level::StoneFallSettings},
                                       {u"ChristmasDecorations", &Level::ChristmasDecorations},
                                       {u"Weather", &Level::Weather},
                                       {u"Water", &Level::Water},
                                       {u"BirdsSettings", &Level::BirdsSettings},
                                       {u"FishSettings", &Level::FishSettings},
                                       {u"SawmillDisabled", &Level::SawmillDisabled},
                                       {u"FireTimingDisabled", &Level::FireTimingDisabled},
                                       {u"LevelSoundSettings", &Level::LevelSoundSettings},
                                   }};
    return schema;
}
} // namespace MetadataNative
