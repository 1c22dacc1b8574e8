/*
 * Builds the read tables of the level-23 rock and the falling-stone settings, both in Plain mode.
 * Keys missing from a level file leave their fields holding the values already there.
 */
#include "game/metadata/Rock.h"

namespace MetadataNative
{
const MetaSchema& Skala23Setting::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"start", &Skala23Setting::start},
                                       {u"end", &Skala23Setting::end},
                                       {u"del", &Skala23Setting::del},
                                       {u"time", &Skala23Setting::time},
                                   }};
    return schema;
}

const MetaSchema& StoneFallSettings::Schema()
{
    // SpawnMode's text is stored as its position in kStoneFallModeTexts, so SnowOnly gives 2 and
    // All gives 3.
    static const MetaSchema schema{
        MetaReadMode::Plain,
        {
            {u"Time", &StoneFallSettings::Time},
            {u"Chance", &StoneFallSettings::Chance},
            {u"Value", &StoneFallSettings::Value},
            Kept({u"SpawnMode", &StoneFallSettings::SpawnMode, kStoneFallModeTexts}),
        }};
    return schema;
}
} // namespace MetadataNative
