/*
 * Gives splines and the level map their field tables. Both read with ClearListsFirst, so a Read
 * empties only the record's own list before the loop. A spline's name, layer and flags change only
 * where the file gives them; a freshly appended spline starts at its defaults.
 */
#include "game/metadata/LevelMap.h"

namespace MetadataNative
{
const MetaSchema& Spline::Schema()
{
    static const MetaSchema schema{MetaReadMode::ClearListsFirst,
                                   {
                                       {u"Name", &Spline::Name},
                                       {u"Layer", &Spline::Layer},
                                       {u"Directed", &Spline::Directed},
                                       {u"Closed", &Spline::Closed},
                                       {u"Points", &Spline::Points},
                                   }};
    return schema;
}

const MetaSchema& LevelMap::Schema()
{
    static const MetaSchema schema{MetaReadMode::ClearListsFirst,
                                   {
                                       {u"Splines", &LevelMap::Splines},
                                   }};
    return schema;
}
} // namespace MetadataNative
