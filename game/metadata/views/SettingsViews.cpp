/*
 * Makes the settings views. Each function takes a settings record, passes its address unchanged to
 * CreateObject and returns the handle of a new view over it. Nothing is cached here, so two calls
 * with one record give two views, each with its own empty child caches.
 */
#include "game/metadata/views/SettingsViews.h"

namespace Game
{
Handle<Metadata::Lists> CreateMetadataLists(MetadataNative::Lists* record)
{
    return CreateObject<Metadata::Lists>(record);
}

Handle<Metadata::Freeze> CreateMetadataFreeze(MetadataNative::Freeze* record)
{
    return CreateObject<Metadata::Freeze>(record);
}

Handle<Metadata::BonusSettings> CreateMetadataBonusSettings(MetadataNative::BonusSettings* record)
{
    return CreateObject<Metadata::BonusSettings>(record);
}

Handle<Metadata::StairSettings> CreateMetadataStairSettings(MetadataNative::StairSettings* record)
{
    return CreateObject<Metadata::StairSettings>(record);
}

Handle<Metadata::Ship> CreateMetadataShip(MetadataNative::Ship* record)
{
    return CreateObject<Metadata::Ship>(record);
}

Handle<Metadata::BuildPlaceSettings>
CreateMetadataBuildPlaceSettings(MetadataNative::BuildPlaceSettings* record)
{
    return CreateObject<Metadata::BuildPlaceSettings>(record);
}

Handle<Metadata::TotemSettings> CreateMetadataTotemSettings(MetadataNative::TotemSettings* record)
{
    return CreateObject<Metadata::TotemSettings>(record);
}

Handle<Metadata::FerrySettings> CreateMetadataFerrySettings(MetadataNative::FerrySettings* record)
{
    return CreateObject<Metadata::FerrySettings>(record);
}

Handle<Metadata::FireSettings> CreateMetadataFireSettings(MetadataNative::FireSettings* record)
{
    return CreateObject<Metadata::FireSettings>(record);
}

Handle<Metadata::PontoonSettings> CreateMetadataPontoonSettings(MetadataNative::PontoonSettings* record)
{
    return CreateObject<Metadata::PontoonSettings>(record);
}

Handle<Metadata::CraniumSettings> CreateMetadataCraniumSettings(MetadataNative::CraniumSettings* record)
{
    return CreateObject<Metadata::CraniumSettings>(record);
}

Handle<Metadata::CraniumSandSettings>
CreateMetadataCraniumSandSettings(MetadataNative::CraniumSandSettings* record)
{
    return CreateObject<Metadata::CraniumSandSettings>(record);
}

// Level::GetBirdsSettings does not call this; its SubView builds and keeps one view per Level
// view.
Handle<Metadata::BirdsSettings> CreateMetadataBirdsSettings(MetadataNative::BirdsSettings* record)
{
    return CreateObject<Metadata::BirdsSettings>(record);
}

// Likewise for fish: Level::GetFishSettings builds its own view through its SubView, apart from
// views made here.
Handle<Metadata::FishSettings> CreateMetadataFishSettings(MetadataNative::FishSettings* record)
{
    return CreateObject<Metadata::FishSettings>(record);
}

} // namespace Game
