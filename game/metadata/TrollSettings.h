#pragma once

#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// The troll's countdowns and chance, and the fall speed of the ice bolt it
// casts. The limit names are matched with their double m.
class TrollSettings : public MetaRecord<TrollSettings>
{
public:
    TrollSettings() { Construct(); }
    static const MetaSchema& Schema();

    float Speed;
    float Probability;
    float Limmit;
    float Limmit2;
    float Limmit3;
};
} // namespace MetadataNative
