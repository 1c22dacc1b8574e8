#pragma once

#include "game/metadata/Presentation.h"
#include "game/metadata/views/MetaView.h"
#include "game/presentation/Animation.h"

// Views of how objects look: animations, clips, colours, lights and the
// presentation block of the buildings.
namespace Game::Metadata
{
class Animation : public View<MetadataNative::Animation>
{
public:
    using View::View;
};

class MetaColor : public View<MetadataNative::MetaColor>
{
public:
    using View::View;
};

class View3D : public View<MetadataNative::View3D>
{
public:
    using View::View;
};

class Clip : public View<MetadataNative::Clip>
{
public:
    using View::View;

    Handle<Animation> GetAnimation() { return animation.Get(native->Animation); }

    SubView<Animation> animation;
};

// A playing animation over an animation record, made on first use and kept.
class RecordAnimation
{
public:
    Handle<::Game::Animation> Get(MetadataNative::Animation& record)
    {
        if (handle.Slot() <= 0)
            handle = CreateAnimationFromRecord(&record);
        else
            handle->Refresh();
        return handle;
    }

    Handle<::Game::Animation> handle;
};

class LightSource : public View<MetadataNative::LightSource>
{
public:
    using View::View;

    Handle<Animation> GetLight() { return light.Get(native->Light); }
    Handle<MetaColor> GetColor() { return color.Get(native->Color); }
    // The light's playing animation, made on first use and bound again on later calls.
    Handle<::Game::Animation> GetAnimation() { return animation.Get(native->Light); }

    SubView<Animation> light;
    SubView<MetaColor> color;
    RecordAnimation animation;
};

class DecorLight : public View<MetadataNative::DecorLight>
{
public:
    using View::View;

    Handle<Animation> GetLight() { return light.Get(native->Light); }

    SubView<Animation> light;
};

class BuildingFields : public View<MetadataNative::BuildingFields>
{
public:
    using View::View;

    // The playing animations of the looks, made from their records on first use, kept, and bound
    // again when a record has changed; a record without a sheet gives one that draws nothing.
    Handle<::Game::Animation> GetImage() { return image.Get(native->Image); }
    Handle<DecorLight> GetDecorLight() { return decorLight.Get(native->DecorLight); }
    Handle<::Game::Animation> GetBroken() { return broken.Get(native->Broken); }
    Handle<::Game::Animation> GetNullPhase() { return nullPhase.Get(native->NullPhase); }
    Handle<::Game::Animation> GetNullPhaseFlag() { return nullPhaseFlag.Get(native->NullPhaseFlag); }
    Handle<LightSource> GetLightSource(int32_t index)
    {
        return lightSources.Item(native->LightSources, index);
    }

    RecordAnimation image;
    SubView<DecorLight> decorLight;
    RecordAnimation broken;
    RecordAnimation nullPhase;
    RecordAnimation nullPhaseFlag;
    ViewList<LightSource> lightSources;
};
} // namespace Game::Metadata

namespace Game
{
Handle<Metadata::Animation> CreateMetadataAnimation(MetadataNative::Animation* record);
Handle<Metadata::MetaColor> CreateMetadataMetaColor(MetadataNative::MetaColor* record);
Handle<Metadata::View3D> CreateMetadataView3D(MetadataNative::View3D* record);
Handle<Metadata::Clip> CreateMetadataClip(MetadataNative::Clip* record);
Handle<Metadata::LightSource> CreateMetadataLightSource(MetadataNative::LightSource* record);
Handle<Metadata::DecorLight> CreateMetadataDecorLight(MetadataNative::DecorLight* record);
Handle<Metadata::BuildingFields> CreateMetadataBuildingFields(MetadataNative::BuildingFields* record);
} // namespace Game
