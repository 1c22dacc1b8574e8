/*
 * Gives the field lists for the bridge light sources. A Bridge holds only a list of LightSource
 * records, and Bridges holds sixteen Bridge records: eight numbered variants for each of the two
 * bridge kinds. Every table resets its record before reading.
 */
#include "game/metadata/Bridges.h"

namespace MetadataNative
{
const MetaSchema& Bridge::Schema()
{
    // Each of the sixteen records is read through this one shared table into its own LightSources,
    // so the records share no state.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"LightSources", &Bridge::LightSources},
                                   }};
    return schema;
}

const MetaSchema& Bridges::Schema()
{
    // Each file name matches its member's name exactly. A new variant needs both a member in
    // Bridges and an entry here, because a member left out of this list is not filled from the
    // files.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Bridge_0", &Bridges::Bridge_0},
                                       {u"Bridge_30", &Bridges::Bridge_30},
                                       {u"Bridge_45", &Bridges::Bridge_45},
                                       {u"Bridge_60", &Bridges::Bridge_60},
                                       {u"Bridge_90", &Bridges::Bridge_90},
                                       {u"Bridge_120", &Bridges::Bridge_120},
                                       {u"Bridge_135", &Bridges::Bridge_135},
                                       {u"Bridge_150", &Bridges::Bridge_150},
                                       {u"LongBridge_0", &Bridges::LongBridge_0},
                                       {u"LongBridge_30", &Bridges::LongBridge_30},
                                       {u"LongBridge_45", &Bridges::LongBridge_45},
                                       {u"LongBridge_60", &Bridges::LongBridge_60},
                                       {u"LongBridge_90", &Bridges::LongBridge_90},
                                       {u"LongBridge_120", &Bridges::LongBridge_120},
                                       {u"LongBridge_135", &Bridges::LongBridge_135},
                                       {u"LongBridge_150", &Bridges::LongBridge_150},
                                   }};
    return schema;
}
} // namespace MetadataNative
