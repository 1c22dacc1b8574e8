/*
 * Gives one bonus-bar entry its field table: the bonus is read as a text looked up in
 * kBonusKindTexts, and the time offset as a plain integer.
 */
#include "game/metadata/LevelBonus.h"

namespace MetadataNative
{
const MetaSchema& LevelBonus::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Bonus", &LevelBonus::Bonus, kBonusKindTexts},
                                       {u"TimeOffset", &LevelBonus::TimeOffset},
                                   }};
    return schema;
}
} // namespace MetadataNative
