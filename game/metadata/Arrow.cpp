/*
 * Gives the field lists that map each name in the metadata files to a member of an arrow and of
 * the level's arrow list. Each Schema builds its table once, on its first call, and returns that
 * same object on every later call.
 */
#include "game/metadata/Arrow.h"

namespace MetadataNative
{
const MetaSchema& Arrow::Schema()
{
    // Names with a leading underscore map to members without it, while S_t_min, T_Live and the
    // other names without one match their members exactly.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"_start", &Arrow::start},
                                       {u"_R_start", &Arrow::R_start},
                                       {u"_end", &Arrow::end},
                                       {u"_R_end", &Arrow::R_end},
                                       {u"_time_max", &Arrow::time_max},
                                       {u"_time_min", &Arrow::time_min},
                                       {u"S_t_min", &Arrow::S_t_min},
                                       {u"S_t_max", &Arrow::S_t_max},
                                       {u"T_Live", &Arrow::T_Live},
                                       {u"alfa_s_t_min", &Arrow::alfa_s_t_min},
                                       {u"alfa_s_t_max", &Arrow::alfa_s_t_max},
                                       {u"_count_arrow", &Arrow::count_arrow},
                                   }};
    return schema;
}

const MetaSchema& Level_Arrow_Manager::Schema()
{
    static const MetaSchema schema{MetaReadMode::ClearListsFirst,
                                   {
                                       {u"Arrows", &Level_Arrow_Manager::Arrows},
                                   }};
    return schema;
}
} // namespace MetadataNative
