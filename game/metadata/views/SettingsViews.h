/*
 * Gives typed views over the tuning records for freeze, bonuses, stairs, ship, build place,
 * totems, ferries, fire, pontoons, cranium, cranium sand, birds and fish. Each view derives from
 * View over its MetadataNative record and takes View's constructors. Most views add nothing beyond
 * that. Freeze and TotemSettings also expose their record's nested lists by index: they pass the
 * native list and the index to a ViewList member, which returns the handle. The Game namespace
 * declares one factory per view, each taking a pointer to the matching native record and returning
 * a handle to the view.
 */
#pragma once

#include "game/metadata/BonusesSettings.h"
#include "game/metadata/Freeze.h"
#include "game/metadata/OtherSettings.h"
#include "game/metadata/OtherSettingsLevel.h"
#include "game/metadata/views/PresentationViews.h"

// Views of the tuning records of the objects that are not buildings: freeze,
// bonuses, stairs, ship, build place, totems, ferries, fire, pontoons, the
// waterfalls, and the level's birds and fish.
namespace Game::Metadata
{
// An item of the freeze record's "dop_list".
class Lists : public View<MetadataNative::Lists>
{
public:
    using View::View;
};

class Freeze : public View<MetadataNative::Freeze>
{
public:
    using View::View;

    // Takes the record's dop_list, not a copy held by the view, so the index is checked against
    // whatever that list holds now.
    Handle<Lists> GetLists(int32_t index) { return dopList.Item(native->dop_list, index); }

    // The helper that GetLists passes each lookup through; it is only reached by way of GetLists.
    ViewList<Lists> dopList;
};

class BonusSettings : public View<MetadataNative::BonusSettings>
{
public:
    using View::View;
};

class StairSettings : public View<MetadataNative::StairSettings>
{
public:
    using View::View;
};

class Ship : public View<MetadataNative::Ship>
{
public:
    using View::View;
};

class BuildPlaceSettings : public View<MetadataNative::BuildPlaceSettings>
{
public:
    using View::View;
};

class TotemSettings : public View<MetadataNative::TotemSettings>
{
public:
    using View::View;

    // Reads the record's LightSources list at the index, in the same way that Freeze reads its
    // dop_list.
    Handle<LightSource> GetLightSource(int32_t index)
    {
        return lightSources.Item(native->LightSources, index);
    }

    // The helper that GetLightSource passes each lookup through.
    ViewList<LightSource> lightSources;
};

class FerrySettings : public View<MetadataNative::FerrySettings>
{
public:
    using View::View;
};

class FireSettings : public View<MetadataNative::FireSettings>
{
public:
    using View::View;
};

class PontoonSettings : public View<MetadataNative::PontoonSettings>
{
public:
    using View::View;
};

class CraniumSettings : public View<MetadataNative::CraniumSettings>
{
public:
    using View::View;
};

class CraniumSandSettings : public View<MetadataNative::CraniumSandSettings>
{
public:
    using View::View;
};

class BirdsSettings : public View<MetadataNative::BirdsSettings>
{
public:
    using View::View;
};

class FishSettings : public View<MetadataNative::FishSettings>
{
public:
    using View::View;
};
} // namespace Game::Metadata

namespace Game
{
// Each factory pairs one native record type with its view, in the same order as the classes above.
Handle<Metadata::Lists> CreateMetadataLists(MetadataNative::Lists* record);
Handle<Metadata::Freeze> CreateMetadataFreeze(MetadataNative::Freeze* record);
Handle<Metadata::BonusSettings> CreateMetadataBonusSettings(MetadataNative::BonusSettings* record);
Handle<Metadata::StairSettings> CreateMetadataStairSettings(MetadataNative::StairSettings* record);
Handle<Metadata::Ship> CreateMetadataShip(MetadataNative::Ship* record);
Handle<Metadata::BuildPlaceSettings>
CreateMetadataBuildPlaceSettings(MetadataNative::BuildPlaceSettings* record);
Handle<Metadata::TotemSettings> CreateMetadataTotemSettings(MetadataNative::TotemSettings* record);
Handle<Metadata::FerrySettings> CreateMetadataFerrySettings(MetadataNative::FerrySettings* record);
Handle<Metadata::FireSettings> CreateMetadataFireSettings(MetadataNative::FireSettings* record);
Handle<Metadata::PontoonSettings> CreateMetadataPontoonSettings(MetadataNative::PontoonSettings* record);
Handle<Metadata::CraniumSettings> CreateMetadataCraniumSettings(MetadataNative::CraniumSettings* record);
Handle<Metadata::CraniumSandSettings>
CreateMetadataCraniumSandSettings(MetadataNative::CraniumSandSettings* record);
Handle<Metadata::BirdsSettings> CreateMetadataBirdsSettings(MetadataNative::BirdsSettings* record);
Handle<Metadata::FishSettings> CreateMetadataFishSettings(MetadataNative::FishSettings* record);
} // namespace Game
