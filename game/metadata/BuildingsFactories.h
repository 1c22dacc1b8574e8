#pragma once

#include "game/metadata/BuildingsBlock.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"
#include "game/objects/IntPoint.h"

// The factory records: the clips a factory plays while it works, pauses and
// idles, the farms' garden points and the stone and water works' offsets.
namespace MetadataNative
{
// One garden point of a farm.
class GardenList : public MetaRecord<GardenList>
{
public:
    GardenList() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint Position;
    bool Cut;
};

// The field (the "Field" member of Factories).
class Field : public MetaRecord<Field>
{
public:
    Field() { Construct(); }
    static const MetaSchema& Schema();

    MetaList<GardenList> Garden;
    FloatPoint Offset_z;
    FloatPoint Offset_anim;
};

// Both sawmills: "Sawmill" and "ImprovedSawmill" are two records of this class.
class Sawmill : public MetaRecord<Sawmill>
{
public:
    Sawmill() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Clip WorkClip;
    Clip IdleClip;
};

// Farm and WaterFactory are separate classes over one field list.
class Farm : public MetaRecord<Farm>
{
public:
    Farm() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Clip WorkClip;
    Clip WorkPauseClip;
    Clip IdleClip;
};

class WaterFactory : public MetaRecord<WaterFactory>
{
public:
    WaterFactory() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Clip WorkClip;
    Clip WorkPauseClip;
    Clip IdleClip;
};

class GardenFarm : public MetaRecord<GardenFarm>
{
public:
    GardenFarm() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Clip WorkClip;
    Clip WorkPauseClip;
    Clip IdleClip;
    MetaList<GardenList> Garden;
    FloatPoint Offset;
};

class ImprovedFarm : public MetaRecord<ImprovedFarm>
{
public:
    ImprovedFarm() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    View3D Cross;
};

class StoneFactory : public MetaRecord<StoneFactory>
{
public:
    StoneFactory() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Game::IntPoint WorkOffset;
};

class ImprovedStoneFactory : public MetaRecord<ImprovedStoneFactory>
{
public:
    ImprovedStoneFactory() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    Game::IntPoint StoneOffset;
};

class WaterFactory2 : public MetaRecord<WaterFactory2>
{
public:
    WaterFactory2() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::FactoriesField FactoriesField;
    FloatPoint Offset;
    Clip WorkClip;
    Clip WorkPauseClip;
    Clip IdleClip;
};

// "WaterFactory_skin" replaces "WaterFactory" in the levels numbered 11 to 20.
class Factories : public MetaRecord<Factories>
{
public:
    Factories() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Field Field;
    MetadataNative::Sawmill Sawmill;
    MetadataNative::Sawmill ImprovedSawmill;
    MetadataNative::Farm Farm;
    MetadataNative::GardenFarm GardenFarm;
    MetadataNative::ImprovedFarm ImprovedFarm;
    MetadataNative::StoneFactory StoneFactory;
    MetadataNative::ImprovedStoneFactory ImprovedStoneFactory;
    MetadataNative::WaterFactory WaterFactory;
    MetadataNative::WaterFactory2 WaterFactory2;
    MetadataNative::WaterFactory WaterFactory_skin;
};
} // namespace MetadataNative
