#pragma once

#include "core/PoolString.h"
#include "game/metadata/MetaRecord.h"
#include "game/objects/IntPoint.h"

// How objects look and sound: animations, clips with key frames, colours and
// lights. Embedded by value or as list items in the building and settings
// records. Each Read restores every non-string field (its own and those of
// the records it embeds) and empties every list first; strings keep their text.
namespace MetadataNative
{
class Effect : public MetaRecord<Effect>
{
public:
    Effect() { Construct(); }
    static const MetaSchema& Schema();

    PoolString Path;
    Game::IntPoint Position;
};

class Sound : public MetaRecord<Sound>
{
public:
    Sound() { Construct(); }
    static const MetaSchema& Schema();

    PoolString Path;
};

class KeyFrame : public MetaRecord<KeyFrame>
{
public:
    KeyFrame() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Sound Sound;
    MetaList<Effect> Effects;
};

class Animation : public MetaRecord<Animation>
{
public:
    Animation() { Construct(); }
    static const MetaSchema& Schema();

    PoolString Path;
    float Delay;
    Game::IntPoint Offset;
};

class Clip : public MetaRecord<Clip>
{
public:
    Clip() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Animation Animation;
    MetaList<KeyFrame> KeyFrames;
};

class MetaColor : public MetaRecord<MetaColor>
{
public:
    MetaColor() { Construct(); }
    static const MetaSchema& Schema();

    int32_t R;
    int32_t G;
    int32_t B;
};

class LightSource : public MetaRecord<LightSource>
{
public:
    LightSource() { Construct(); }
    static const MetaSchema& Schema();

    Animation Light;
    MetaColor Color;
};

class View3D : public MetaRecord<View3D>
{
public:
    View3D() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint Position;
    FloatPoint Rotation;
    float Perspective;
};

class DecorLight : public MetaRecord<DecorLight>
{
public:
    DecorLight() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint Offset;
    Animation Light;
    IntPointList LightList;
};

class BuildingFields : public MetaRecord<BuildingFields>
{
public:
    BuildingFields() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint ResourcesShieldOffset;
    Animation Image;
    Game::IntPoint SnowOffset;
    Game::IntPoint SnowBrokenOffset;
    Game::IntPoint IceOffset;
    Game::IntPoint DecorationsOffest;
    MetadataNative::DecorLight DecorLight;
    Animation Broken;
    Animation NullPhase;
    Animation NullPhaseFlag;
    MetaList<LightSource> LightSources;
};
} // namespace MetadataNative
