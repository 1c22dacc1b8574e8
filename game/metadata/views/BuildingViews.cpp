/*
 * Wraps building and bridge records in new counted views. Each function passes the record's
 * address unchanged to CreateObject and returns the handle, with no check and no caching. Two
 * calls with one record therefore give two separate views.
 */
#include "game/metadata/views/BuildingViews.h"

namespace Game
{
// The views' own getters do not come here: SubView and ViewList call CreateObject themselves.
// These functions are the way in for code that starts from a bare record rather than from a parent
// view.
Handle<Metadata::FactoriesField> CreateMetadataFactoriesField(MetadataNative::FactoriesField* record)
{
    return CreateObject<Metadata::FactoriesField>(record);
}

Handle<Metadata::DruidHut> CreateMetadataDruidHut(MetadataNative::DruidHut* record)
{
    return CreateObject<Metadata::DruidHut>(record);
}

Handle<Metadata::Base> CreateMetadataBase(MetadataNative::Base* record)
{
    return CreateObject<Metadata::Base>(record);
}

Handle<Metadata::House> CreateMetadataHouse(MetadataNative::House* record)
{
    return CreateObject<Metadata::House>(record);
}

// Garden lists are also items of Field and GardenFarm. A view made here is apart from the one
// their ViewList caches, so one record can have two live views.
Handle<Metadata::GardenList> CreateMetadataGardenList(MetadataNative::GardenList* record)
{
    return CreateObject<Metadata::GardenList>(record);
}

Handle<Metadata::Field> CreateMetadataField(MetadataNative::Field* record)
{
    return CreateObject<Metadata::Field>(record);
}

Handle<Metadata::Sawmill> CreateMetadataSawmill(MetadataNative::Sawmill* record)
{
    return CreateObject<Metadata::Sawmill>(record);
}

Handle<Metadata::Farm> CreateMetadataFarm(MetadataNative::Farm* record)
{
    return CreateObject<Metadata::Farm>(record);
}

Handle<Metadata::WaterFactory> CreateMetadataWaterFactory(MetadataNative::WaterFactory* record)
{
    return CreateObject<Metadata::WaterFactory>(record);
}

Handle<Metadata::WaterFactory2> CreateMetadataWaterFactory2(MetadataNative::WaterFactory2* record)
{
    return CreateObject<Metadata::WaterFactory2>(record);
}

Handle<Metadata::GardenFarm> CreateMetadataGardenFarm(MetadataNative::GardenFarm* record)
{
    return CreateObject<Metadata::GardenFarm>(record);
}

Handle<Metadata::ImprovedFarm> CreateMetadataImprovedFarm(MetadataNative::ImprovedFarm* record)
{
    return CreateObject<Metadata::ImprovedFarm>(record);
}

Handle<Metadata::StoneFactory> CreateMetadataStoneFactory(MetadataNative::StoneFactory* record)
{
    return CreateObject<Metadata::StoneFactory>(record);
}

Handle<Metadata::ImprovedStoneFactory>
CreateMetadataImprovedStoneFactory(MetadataNative::ImprovedStoneFactory* record)
{
    return CreateObject<Metadata::ImprovedStoneFactory>(record);
}

// Bridge is a plain View, not a BuildingView, so its view has no factories field; it reaches only
// its light sources.
Handle<Metadata::Bridge> CreateMetadataBridge(MetadataNative::Bridge* record)
{
    return CreateObject<Metadata::Bridge>(record);
}

} // namespace Game
