/*
 * Gives the field lists for the freeze layout. Freeze holds five numbered groups, each with a
 * Position, Angle, Live and Delay, plus dop_list, whose Lists items each carry a Position, two
 * angles and a Live. Both tables reset their record before reading.
 */
#include "game/metadata/Freeze.h"

namespace MetadataNative
{
const MetaSchema& Lists::Schema()
{
    // A Lists item has two angles, Angle_0 and Angle_1, and no Delay. These names are local to
    // this table and do not clash with Freeze's own Angle_0 and Angle_1.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Position", &Lists::Position},
                                       {u"Angle_0", &Lists::Angle_0},
                                       {u"Angle_1", &Lists::Angle_1},
                                       {u"Live", &Lists::Live},
                                   }};
    return schema;
}

const MetaSchema& Freeze::Schema()
{
    // Groups run 0 to 4 with the same four suffixed names each; a sixth group would need four
    // members in Freeze and four entries here.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Position_0", &Freeze::Position_0}, {u"Angle_0", &Freeze::Angle_0},
                                       {u"Live_0", &Freeze::Live_0},         {u"Delay_0", &Freeze::Delay_0},
                                       {u"Position_1", &Freeze::Position_1}, {u"Angle_1", &Freeze::Angle_1},
                                       {u"Live_1", &Freeze::Live_1},         {u"Delay_1", &Freeze::Delay_1},
                                       {u"Position_2", &Freeze::Position_2}, {u"Angle_2", &Freeze::Angle_2},
                                       {u"Live_2", &Freeze::Live_2},         {u"Delay_2", &Freeze::Delay_2},
                                       {u"Position_3", &Freeze::Position_3}, {u"Angle_3", &Freeze::Angle_3},
                                       {u"Live_3", &Freeze::Live_3},         {u"Delay_3", &Freeze::Delay_3},
                                       {u"Position_4", &Freeze::Position_4}, {u"Angle_4", &Freeze::Angle_4},
                                       {u"Live_4", &Freeze::Live_4},         {u"Delay_4", &Freeze::Delay_4},
                                       {u"dop_list", &Freeze::dop_list},
                                   }};
    return schema;
}
} // namespace MetadataNative
