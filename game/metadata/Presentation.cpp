/*
 * Builds the read tables of the presentation records, all in ResetFirst mode. The records nest: a
 * Clip holds an Animation and a list of KeyFrame items, and each KeyFrame holds a Sound and a list
 * of Effect items. LightSource pairs an Animation with a MetaColor. A read of an outer record
 * fills the inner ones through their own tables.
 */
#include "game/metadata/Presentation.h"

namespace MetadataNative
{
// Effect and Sound both use the key Path. Each table is separate, so the same key text never
// clashes between records.
const MetaSchema& Effect::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Path", &Effect::Path},
                                       {u"Position", &Effect::Position},
                                   }};
    return schema;
}

const MetaSchema& Sound::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Path", &Sound::Path},
                                   }};
    return schema;
}

// The key Sound fills a whole embedded Sound record, not a path. Its Path key is one level down,
// in Sound's table.
const MetaSchema& KeyFrame::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Sound", &KeyFrame::Sound},
                                       {u"Effects", &KeyFrame::Effects},
                                   }};
    return schema;
}

const MetaSchema& Animation::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Path", &Animation::Path},
                                       {u"Delay", &Animation::Delay},
                                       {u"Offset", &Animation::Offset},
                                   }};
    return schema;
}

// A Clip read reaches three tables: Clip's own, Animation's for the Animation key, and KeyFrame's
// for each item of KeyFrames. KeyFrame's table in turn reaches Sound and Effect.
const MetaSchema& Clip::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Animation", &Clip::Animation},
                                       {u"KeyFrames", &Clip::KeyFrames},
                                   }};
    return schema;
}

const MetaSchema& MetaColor::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"R", &MetaColor::R},
                                       {u"G", &MetaColor::G},
                                       {u"B", &MetaColor::B},
                                   }};
    return schema;
}

const MetaSchema& LightSource::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Light", &LightSource::Light},
                                       {u"Color", &LightSource::Color},
                                   }};
    return schema;
}

// Position and Rotation are FloatPoint, unlike the IntPoint offsets of the other records, and
// Perspective is a single float.
const MetaSchema& View3D::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Position", &View3D::Position},
                                       {u"Rotation", &View3D::Rotation},
                                       {u"Perspective", &View3D::Perspective},
                                   }};
    return schema;
}

// Light is one Animation and LightList a list of IntPoints; each is read under its own key.
const MetaSchema& DecorLight::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Offset", &DecorLight::Offset},
                                       {u"Light", &DecorLight::Light},
                                       {u"LightList", &DecorLight::LightList},
                                   }};
    return schema;
}

// At eleven keys, this is the widest table here. DecorationsOffest fills its member only when the
// data carries exactly that spelling. Image, Broken, NullPhase and NullPhaseFlag all go through
// the Animation table, and DecorLight goes through its own table.
const MetaSchema& BuildingFields::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"ResourcesShieldOffset", &BuildingFields::ResourcesShieldOffset},
                                       {u"Image", &BuildingFields::Image},
                                       {u"SnowOffset", &BuildingFields::SnowOffset},
                                       {u"SnowBrokenOffset", &BuildingFields::SnowBrokenOffset},
                                       {u"IceOffset", &BuildingFields::IceOffset},
                                       {u"DecorationsOffest", &BuildingFields::DecorationsOffest},
                                       {u"DecorLight", &BuildingFields::DecorLight},
                                       {u"Broken", &BuildingFields::Broken},
                                       {u"NullPhase", &BuildingFields::NullPhase},
                                       {u"NullPhaseFlag", &BuildingFields::NullPhaseFlag},
                                       {u"LightSources", &BuildingFields::LightSources},
                                   }};
    return schema;
}
} // namespace MetadataNative
