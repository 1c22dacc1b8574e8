/*
 * Wraps each presentation record in a new counted view by passing its address to CreateObject,
 * with no check or caching. Every call therefore makes another view over the same record.
 */
#include "game/metadata/views/PresentationViews.h"

namespace Game
{
Handle<Metadata::Animation> CreateMetadataAnimation(MetadataNative::Animation* record)
{
    return CreateObject<Metadata::Animation>(record);
}

Handle<Metadata::MetaColor> CreateMetadataMetaColor(MetadataNative::MetaColor* record)
{
    return CreateObject<Metadata::MetaColor>(record);
}

Handle<Metadata::View3D> CreateMetadataView3D(MetadataNative::View3D* record)
{
    return CreateObject<Metadata::View3D>(record);
}

Handle<Metadata::Clip> CreateMetadataClip(MetadataNative::Clip* record)
{
    return CreateObject<Metadata::Clip>(record);
}

Handle<Metadata::LightSource> CreateMetadataLightSource(MetadataNative::LightSource* record)
{
    return CreateObject<Metadata::LightSource>(record);
}

Handle<Metadata::DecorLight> CreateMetadataDecorLight(MetadataNative::DecorLight* record)
{
    return CreateObject<Metadata::DecorLight>(record);
}

// A BuildingFields view made here starts with none of its animations or light views built.
Handle<Metadata::BuildingFields> CreateMetadataBuildingFields(MetadataNative::BuildingFields* record)
{
    return CreateObject<Metadata::BuildingFields>(record);
}
} // namespace Game
