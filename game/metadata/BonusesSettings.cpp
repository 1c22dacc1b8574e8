/*
 * Gives the field lists for one bonus's strength, duration and cooldown, and for the record that
 * holds one such set per bonus kind. Both tables use ResetFirst, so each Read begins from restored
 * fields.
 */
#include "game/metadata/BonusesSettings.h"

namespace MetadataNative
{
const MetaSchema& BonusSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Value", &BonusSettings::Value},
                                       {u"Duration", &BonusSettings::Duration},
                                       {u"Cooldown", &BonusSettings::Cooldown},
                                   }};
    return schema;
}

const MetaSchema& BonusesSettings::Schema()
{
    // Listed in BonusKind order with None skipped, since None has no settings record.
    static const MetaSchema schema{
        MetaReadMode::ResetFirst,
        {
            {u"MoveSpeed", &BonusesSettings::MoveSpeed},
            {u"WorkSpeed", &BonusesSettings::WorkSpeed},
            {u"ResourcesGenerationSpeed", &BonusesSettings::ResourcesGenerationSpeed},
            {u"ResourcesX2", &BonusesSettings::ResourcesX2},
            {u"ExtraWorker", &BonusesSettings::ExtraWorker},
            {u"FreezeTime", &BonusesSettings::FreezeTime},
        }};
    return schema;
}
} // namespace MetadataNative
