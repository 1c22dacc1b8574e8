/*
 * Maps the lower-case names "time" and "d_time" onto the earthquake record, using Plain rather
 * than a resetting read mode.
 */
#include "game/metadata/Earthquake.h"

namespace MetadataNative
{
const MetaSchema& Earthquake::Schema()
{
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"time", &Earthquake::time},
                                       {u"d_time", &Earthquake::d_time},
                                   }};
    return schema;
}
} // namespace MetadataNative
