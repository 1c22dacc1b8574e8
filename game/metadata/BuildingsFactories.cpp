/*
 * Gives the field lists for the factory records under Factories: the field's garden points, the
 * sawmills, the farms, the stone works and the water works. Most records open with a
 * FactoriesField block and add clips or offsets. Farm and WaterFactory share one template list
 * because their fields match. Factories maps eleven names onto nine classes, reusing Sawmill for
 * ImprovedSawmill and WaterFactory for WaterFactory_skin. Every table here uses ResetFirst.
 */
#include "game/metadata/BuildingsFactories.h"

namespace MetadataNative
{
namespace
{
// The one field list of Farm and WaterFactory.
template <class C> const MetaSchema& WorkClipsSchema()
{
    // One static per instantiation, so Farm and WaterFactory each hold a separate table. Any field
    // added here must exist in both classes, or the member pointer fails to compile for one of
    // them.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &C::FactoriesField},
                                       {u"WorkClip", &C::WorkClip},
                                       {u"WorkPauseClip", &C::WorkPauseClip},
                                       {u"IdleClip", &C::IdleClip},
                                   }};
    return schema;
}
} // namespace

const MetaSchema& GardenList::Schema()
{
    // The item record of both Field::Garden and GardenFarm::Garden.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Position", &GardenList::Position},
                                       {u"Cut", &GardenList::Cut},
                                   }};
    return schema;
}

const MetaSchema& Field::Schema()
{
    // Field has no FactoriesField block, unlike every other record listed in Factories.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Garden", &Field::Garden},
                                       {u"Offset_z", &Field::Offset_z},
                                       {u"Offset_anim", &Field::Offset_anim},
                                   }};
    return schema;
}

const MetaSchema& Sawmill::Schema()
{
    // Sawmill has no WorkPauseClip. This one table serves both the Sawmill and the ImprovedSawmill
    // records.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &Sawmill::FactoriesField},
                                       {u"WorkClip", &Sawmill::WorkClip},
                                       {u"IdleClip", &Sawmill::IdleClip},
                                   }};
    return schema;
}

const MetaSchema& Farm::Schema()
{
    // Returns the same table object on every call; WaterFactory's call yields a different object.
    return WorkClipsSchema<Farm>();
}

const MetaSchema& WaterFactory::Schema()
{
    return WorkClipsSchema<WaterFactory>();
}

const MetaSchema& GardenFarm::Schema()
{
    // GardenFarm repeats the Farm fields in the same order and adds its own Garden list and
    // Offset, so it cannot use WorkClipsSchema.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &GardenFarm::FactoriesField},
                                       {u"WorkClip", &GardenFarm::WorkClip},
                                       {u"WorkPauseClip", &GardenFarm::WorkPauseClip},
                                       {u"IdleClip", &GardenFarm::IdleClip},
                                       {u"Garden", &GardenFarm::Garden},
                                       {u"Offset", &GardenFarm::Offset},
                                   }};
    return schema;
}

const MetaSchema& ImprovedFarm::Schema()
{
    // Cross is a View3D, the only one among these records.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &ImprovedFarm::FactoriesField},
                                       {u"Cross", &ImprovedFarm::Cross},
                                   }};
    return schema;
}

const MetaSchema& StoneFactory::Schema()
{
    // The two stone works differ only in the name of their integer offset: WorkOffset here,
    // StoneOffset in ImprovedStoneFactory.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &StoneFactory::FactoriesField},
                                       {u"WorkOffset", &StoneFactory::WorkOffset},
                                   }};
    return schema;
}

const MetaSchema& ImprovedStoneFactory::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &ImprovedStoneFactory::FactoriesField},
                                       {u"StoneOffset", &ImprovedStoneFactory::StoneOffset},
                                   }};
    return schema;
}

const MetaSchema& WaterFactory2::Schema()
{
    // Has the same clips as WaterFactory plus a float Offset, which is listed second, right after
    // FactoriesField.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"FactoriesField", &WaterFactory2::FactoriesField},
                                       {u"Offset", &WaterFactory2::Offset},
                                       {u"WorkClip", &WaterFactory2::WorkClip},
                                       {u"WorkPauseClip", &WaterFactory2::WorkPauseClip},
                                       {u"IdleClip", &WaterFactory2::IdleClip},
                                   }};
    return schema;
}

const MetaSchema& Factories::Schema()
{
    // ImprovedSawmill and WaterFactory_skin reuse the Sawmill and WaterFactory classes, so each
    // Read fills its own member through the shared table.
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Field", &Factories::Field},
                                       {u"Sawmill", &Factories::Sawmill},
                                       {u"ImprovedSawmill", &Factories::ImprovedSawmill},
                                       {u"Farm", &Factories::Farm},
                                       {u"GardenFarm", &Factories::GardenFarm},
                                       {u"ImprovedFarm", &Factories::ImprovedFarm},
                                       {u"StoneFactory", &Factories::StoneFactory},
                                       {u"ImprovedStoneFactory", &Factories::ImprovedStoneFactory},
                                       {u"WaterFactory", &Factories::WaterFactory},
                                       {u"WaterFactory2", &Factories::WaterFactory2},
                                       {u"WaterFactory_skin", &Factories::WaterFactory_skin},
                                   }};
    return schema;
}
} // namespace MetadataNative
