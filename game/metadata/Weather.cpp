/*
 * Tells the metadata reader how to fill each weather record. Each Schema builds one static table
 * on its first call and returns that same table on every later call. A table pairs a UTF-16 field
 * name with the member it fills. Weather, the level's member, names its flags, its embedded fog
 * and its three lists. The smaller records are the items and parts it names.
 */
#include "game/metadata/Weather.h"

namespace MetadataNative
{
const MetaSchema& WeatherEffectDesc::Schema()
{
    // Type is read into an int32_t code with kWeatherTypeTexts as its texts. The texts are listed
    // in WeatherType's order, Rain then Snow, matching codes 0 and 1.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Type", &WeatherEffectDesc::Type, kWeatherTypeTexts},
                                       {u"Power", &WeatherEffectDesc::Power},
                                       {u"BeginTime", &WeatherEffectDesc::BeginTime},
                                       {u"EndTime", &WeatherEffectDesc::EndTime},
                                   }};
    return schema;
}

const MetaSchema& WeatherEffect::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Enabled", &WeatherEffect::Enabled},
                                       {u"Power", &WeatherEffect::Power},
                                   }};
    return schema;
}

const MetaSchema& Lightning::Schema()
{
    // Time is an int32_t here, while WeatherEffectDesc keeps its times as floats.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Time", &Lightning::Time},
                                   }};
    return schema;
}

const MetaSchema& FogControler::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Template", &FogControler::Template},
                                       {u"Range", &FogControler::Range},
                                   }};
    return schema;
}

const MetaSchema& Weather::Schema()
{
    // This is the only table here in ClearListsFirst mode; the others use Plain. Weather is also
    // the only record here that holds MetaLists.
    static const MetaSchema schema{MetaReadMode::ClearListsFirst,
                                   {
                                       {u"Night", &Weather::Night},
                                       {u"Blizzard", &Weather::Blizzard},
                                       {u"Sandstorm", &Weather::Sandstorm},
                                       {u"WeatherEffectManager", &Weather::WeatherEffectManager},
                                       {u"Lightnings", &Weather::Lightnings},
                                       {u"Fog", &Weather::Fog},
                                       {u"FogControlers", &Weather::FogControlers},
                                       {u"Sea", &Weather::Sea},
                                   }};
    return schema;
}
} // namespace MetadataNative
