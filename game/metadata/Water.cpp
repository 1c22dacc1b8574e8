/*
 * Builds the read tables of the water record and its wave sources. Water reads in ClearListsFirst
 * mode, while each WaveSource item reads in Plain mode with its single Position key.
 */
#include "game/metadata/Water.h"

namespace MetadataNative
{
const MetaSchema& WaveSource::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Position", &WaveSource::Position},
                                   }};
    return schema;
}

const MetaSchema& Water::Schema()
{
    static const MetaSchema schema{MetaReadMode::ClearListsFirst,
                                   {
                                       {u"WaveSources", &Water::WaveSources},
                                       {u"LavaMode", &Water::LavaMode},
                                   }};
    return schema;
}
} // namespace MetadataNative
