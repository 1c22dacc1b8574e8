/*
 * Field table of the objects record: six embedded records, written and read in row order under
 * these exact names.
 */
#include "game/metadata/Objects.h"

namespace MetadataNative
{
const MetaSchema& Objects::Schema()
{
    // With ResetFirst, each Read resets all six records before reading, so a part missing from the
    // file is left at its defaults.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Freeze", &Objects::Freeze},
                                       {u"Buildings", &Objects::Buildings},
                                       {u"Bridges", &Objects::Bridges},
                                       {u"OtherSettings", &Objects::OtherSettings},
                                       {u"BonusesSettings", &Objects::BonusesSettings},
                                       {u"TrollSettings", &Objects::TrollSettings},
                                   }};
    return schema;
}
} // namespace MetadataNative
