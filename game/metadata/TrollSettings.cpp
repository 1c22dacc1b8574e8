/*
 * Builds the troll record's read table in ResetFirst mode. It has five float keys, and each is
 * filled only when its key text matches exactly.
 */
#include "game/metadata/TrollSettings.h"

namespace MetadataNative
{
const MetaSchema& TrollSettings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Speed", &TrollSettings::Speed},
                                       {u"Probability", &TrollSettings::Probability},
                                       {u"Limmit", &TrollSettings::Limmit},
                                       {u"Limmit2", &TrollSettings::Limmit2},
                                       {u"Limmit3", &TrollSettings::Limmit3},
                                   }};
    return schema;
}
} // namespace MetadataNative
