/*
 * Declares the building and bridge views. Each getter hands an embedded record or list to a
 * SubView or ViewList, which builds the child view on first use and returns the kept handle
 * afterwards. BuildingView adds the factories field to every building that has one.
 * WorkingFactoryView adds the work, pause and idle clips on top of it for the farms and water
 * factories. Field and GardenFarm also cache garden lists, and Bridge caches light sources.
 */
#pragma once

#include "game/metadata/Bridges.h"
#include "game/metadata/Buildings.h"
#include "game/metadata/views/PresentationViews.h"

// Views of the building and bridge records.
namespace Game::Metadata
{
// The presentation block sits two steps below a building: the building's factories field, then
// that field's BuildingFields, whose getters give the images and lights.
class FactoriesField : public View<MetadataNative::FactoriesField>
{
public:
    using View::View;

    // SubView keeps the first handle, so every call after the first returns the same
    // BuildingFields view over this record's member.
    Handle<BuildingFields> GetBuildingFields() { return buildingFields.Get(native->BuildingFields); }

    SubView<BuildingFields> buildingFields;
};

// Same shape as FactoriesField but not a BuildingView: it holds BuildingFields directly and has no
// factories field.
class DruidHut : public View<MetadataNative::DruidHut>
{
public:
    using View::View;

    Handle<BuildingFields> GetBuildingFields() { return buildingFields.Get(native->BuildingFields); }

    SubView<BuildingFields> buildingFields;
};

// The building records that begin with their presentation block.
template <class N> class BuildingView : public View<N>
{
public:
    using View<N>::View;

    // this-> is needed because native lives in the dependent base View<N>; without it the name is
    // not looked up there and the template fails to compile.
    Handle<FactoriesField> GetFactoriesField() { return factoriesField.Get(this->native->FactoriesField); }

    SubView<FactoriesField> factoriesField;
};

// The factories that play a clip while they work, pause and idle.
template <class N> class WorkingFactoryView : public BuildingView<N>
{
public:
    using BuildingView<N>::BuildingView;

    // Each clip has its own SubView, so the three getters build and keep three separate Clip
    // views.
    Handle<Clip> GetWorkClip() { return workClip.Get(this->native->WorkClip); }
    Handle<Clip> GetWorkPauseClip() { return workPauseClip.Get(this->native->WorkPauseClip); }
    Handle<Clip> GetIdleClip() { return idleClip.Get(this->native->IdleClip); }

    SubView<Clip> workClip;
    SubView<Clip> workPauseClip;
    SubView<Clip> idleClip;
};

class Base : public BuildingView<MetadataNative::Base>
{
public:
    using BuildingView::BuildingView;

    Handle<Clip> GetFlagClip() { return flagClip.Get(native->FlagClip); }

    SubView<Clip> flagClip;
};

class House : public BuildingView<MetadataNative::House>
{
public:
    using BuildingView::BuildingView;
};

class GardenList : public View<MetadataNative::GardenList>
{
public:
    using View::View;
};

class Field : public View<MetadataNative::Field>
{
public:
    using View::View;

    // Index is a position in native->Garden; the view for it comes from this view's own cache, not
    // from any other view over the same record.
    Handle<GardenList> GetGardenList(int32_t index) { return garden.Item(native->Garden, index); }

    ViewList<GardenList> garden;
};

// Not a WorkingFactoryView: it has a work and an idle clip but no pause clip, so it declares its
// own two SubViews.
class Sawmill : public BuildingView<MetadataNative::Sawmill>
{
public:
    using BuildingView::BuildingView;

    Handle<Clip> GetWorkClip() { return workClip.Get(native->WorkClip); }
    Handle<Clip> GetIdleClip() { return idleClip.Get(native->IdleClip); }

    SubView<Clip> workClip;
    SubView<Clip> idleClip;
};

// All getters come from WorkingFactoryView; for them to compile when called, the record type must
// have WorkClip, WorkPauseClip and IdleClip members.
class Farm : public WorkingFactoryView<MetadataNative::Farm>
{
public:
    using WorkingFactoryView::WorkingFactoryView;
};

class WaterFactory : public WorkingFactoryView<MetadataNative::WaterFactory>
{
public:
    using WorkingFactoryView::WorkingFactoryView;
};

class WaterFactory2 : public WorkingFactoryView<MetadataNative::WaterFactory2>
{
public:
    using WorkingFactoryView::WorkingFactoryView;
};

// A working factory that also has a garden list cache, like Field.
class GardenFarm : public WorkingFactoryView<MetadataNative::GardenFarm>
{
public:
    using WorkingFactoryView::WorkingFactoryView;

    Handle<GardenList> GetGardenList(int32_t index) { return garden.Item(native->Garden, index); }

    ViewList<GardenList> garden;
};

// A BuildingView that adds a 3D view read from the record's Cross member.
class ImprovedFarm : public BuildingView<MetadataNative::ImprovedFarm>
{
public:
    using BuildingView::BuildingView;

    Handle<View3D> GetCross() { return cross.Get(native->Cross); }

    SubView<View3D> cross;
};

class StoneFactory : public BuildingView<MetadataNative::StoneFactory>
{
public:
    using BuildingView::BuildingView;
};

class ImprovedStoneFactory : public BuildingView<MetadataNative::ImprovedStoneFactory>
{
public:
    using BuildingView::BuildingView;
};

class Bridge : public View<MetadataNative::Bridge>
{
public:
    using View::View;

    // These light sources have their own cache, apart from the light sources cached under any
    // BuildingFields view.
    Handle<LightSource> GetLightSource(int32_t index)
    {
        return lightSources.Item(native->LightSources, index);
    }

    ViewList<LightSource> lightSources;
};
} // namespace Game::Metadata

namespace Game
{
// Defined in BuildingViews.cpp; each wraps a record in a new view.
Handle<Metadata::FactoriesField> CreateMetadataFactoriesField(MetadataNative::FactoriesField* record);
Handle<Metadata::DruidHut> CreateMetadataDruidHut(MetadataNative::DruidHut* record);
Handle<Metadata::Base> CreateMetadataBase(MetadataNative::Base* record);
Handle<Metadata::House> CreateMetadataHouse(MetadataNative::House* record);
Handle<Metadata::GardenList> CreateMetadataGardenList(MetadataNative::GardenList* record);
Handle<Metadata::Field> CreateMetadataField(MetadataNative::Field* record);
Handle<Metadata::Sawmill> CreateMetadataSawmill(MetadataNative::Sawmill* record);
Handle<Metadata::Farm> CreateMetadataFarm(MetadataNative::Farm* record);
Handle<Metadata::WaterFactory> CreateMetadataWaterFactory(MetadataNative::WaterFactory* record);
Handle<Metadata::WaterFactory2> CreateMetadataWaterFactory2(MetadataNative::WaterFactory2* record);
Handle<Metadata::GardenFarm> CreateMetadataGardenFarm(MetadataNative::GardenFarm* record);
Handle<Metadata::ImprovedFarm> CreateMetadataImprovedFarm(MetadataNative::ImprovedFarm* record);
Handle<Metadata::StoneFactory> CreateMetadataStoneFactory(MetadataNative::StoneFactory* record);
Handle<Metadata::ImprovedStoneFactory>
CreateMetadataImprovedStoneFactory(MetadataNative::ImprovedStoneFactory* record);
Handle<Metadata::Bridge> CreateMetadataBridge(MetadataNative::Bridge* record);
} // namespace Game
