/*
 * Gives the field lists for the building records, from the main building and the six houses down
 * to the factory and druid hut blocks. Buildings names Base, Houses, Factories and DruidHut, and
 * each of those names its own sub-records, so reading the top record walks the whole tree through
 * these tables. FactoriesField and DruidHut share one field list, produced by a template.
 */
#include "game/metadata/Buildings.h"

namespace MetadataNative
{
namespace
{
// The one field list of FactoriesField and DruidHut.
template <class C> const MetaSchema& BuildingsBlockSchema()
{
    // The static is per instantiation, so FactoriesField and DruidHut each get their own table
    // object with the same names, built on that class's first Schema call.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"BuildingFields", &C::BuildingFields},
                                   }};
    return schema;
}
} // namespace

const MetaSchema& FactoriesField::Schema()
{
    return BuildingsBlockSchema<FactoriesField>();
}

const MetaSchema& DruidHut::Schema()
{
    return BuildingsBlockSchema<DruidHut>();
}

const MetaSchema& Base::Schema()
{
    // Base and House both carry UpOffset and FactoriesField; House adds StarOffset, and Base adds
    // FlagClip.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"UpOffset", &Base::UpOffset},
                                       {u"FactoriesField", &Base::FactoriesField},
                                       {u"FlagClip", &Base::FlagClip},
                                   }};
    return schema;
}

const MetaSchema& House::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"StarOffset", &House::StarOffset},
                                       {u"UpOffset", &House::UpOffset},
                                       {u"FactoriesField", &House::FactoriesField},
                                   }};
    return schema;
}

const MetaSchema& Houses::Schema()
{
    // House1 to House6 map to the members of the same names, so the file names start at 1 rather
    // than 0.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"House1", &Houses::House1},
                                       {u"House2", &Houses::House2},
                                       {u"House3", &Houses::House3},
                                       {u"House4", &Houses::House4},
                                       {u"House5", &Houses::House5},
                                       {u"House6", &Houses::House6},
                                   }};
    return schema;
}

const MetaSchema& Buildings::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Base", &Buildings::Base},
                                       {u"Houses", &Buildings::Houses},
                                       {u"Factories", &Buildings::Factories},
                                       {u"DruidHut", &Buildings::DruidHut},
                                   }};
    return schema;
}
} // namespace MetadataNative
