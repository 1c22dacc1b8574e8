#include "game/metadata/Level.h"

namespace MetadataNative
{
const MetaSchema& Level::Schema()
{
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
                                       {u"BonusBarMaxTime", &Level::BonusBarMaxTime},
                                       {u"BonusBarMaxTimeHardcore", &Level::BonusBarMaxTimeHardcore},
                                       {u"StoneFallSettings", &Level::StoneFallSettings},
                                       {u"ChristmasDecorations", &Level::ChristmasDecorations},
                                       {u"Weather", &Level::Weather},
                                       {u"Water", &Level::Water},
                                       {u"SawmillDisabled", &Level::SawmillDisabled},
                                       {u"FireTimingDisabled", &Level::FireTimingDisabled},
                                       {u"LevelSoundSettings", &Level::LevelSoundSettings},
                                   }};
    return schema;
}
} // namespace MetadataNative
