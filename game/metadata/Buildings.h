#pragma once

#include "game/metadata/BuildingsBlock.h"
#include "game/metadata/BuildingsFactories.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"
#include "game/objects/IntPoint.h"

// The tuning records of the player's buildings: the main building, the six
// houses, the factories and the druid hut. Each Read restores every
// non-string field below it and empties every list first.
namespace MetadataNative
{
class Base : public MetaRecord<Base>
{
public:
    Base() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint UpOffset;
    MetadataNative::FactoriesField FactoriesField;
    Clip FlagClip;
};

class House : public MetaRecord<House>
{
public:
    House() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint StarOffset;
    Game::IntPoint UpOffset;
    MetadataNative::FactoriesField FactoriesField;
};

// One record per house index: index 0 takes House1, index 5 House6.
class Houses : public MetaRecord<Houses>
{
public:
    Houses() { Construct(); }
    static const MetaSchema& Schema();

    House House1;
    House House2;
    House House3;
    House House4;
    House House5;
    House House6;
};

class Buildings : public MetaRecord<Buildings>
{
public:
    Buildings() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Base Base;
    MetadataNative::Houses Houses;
    MetadataNative::Factories Factories;
    MetadataNative::DruidHut DruidHut;
};
} // namespace MetadataNative
