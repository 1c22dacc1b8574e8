#pragma once

#include "game/metadata/MetaRecord.h"

// Birds and fish of a level: fields of the level record, so they come from
// each level's own file and are reset at every level load.
namespace MetadataNative
{
class BirdsSettings : public MetaRecord<BirdsSettings>
{
public:
    BirdsSettings() { Construct(); }
    static const MetaSchema& Schema();

    bool Owl;
    bool Eagle;
    bool OwlSE;
    bool WhiteOwlSE;
    bool Pelican;
    bool Bat;
    bool BatSE;
    float Time;
    float Chance;
    int32_t Value;
};

class FishSettings : public MetaRecord<FishSettings>
{
public:
    FishSettings() { Construct(); }
    static const MetaSchema& Schema();

    float Time;
    float Chance;
};
} // namespace MetadataNative
