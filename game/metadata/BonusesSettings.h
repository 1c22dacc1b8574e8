#pragma once

#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// Strength, running time and cooldown of one bonus.
class BonusSettings : public MetaRecord<BonusSettings>
{
public:
    BonusSettings() { Construct(); }
    static const MetaSchema& Schema();

    float Value;
    float Duration;
    float Cooldown;
};

// One record per bonus kind, named after the kind's text.
class BonusesSettings : public MetaRecord<BonusesSettings>
{
public:
    BonusesSettings() { Construct(); }
    static const MetaSchema& Schema();

    BonusSettings MoveSpeed;
    BonusSettings WorkSpeed;
    BonusSettings ResourcesGenerationSpeed;
    BonusSettings ResourcesX2;
    BonusSettings ExtraWorker;
    BonusSettings FreezeTime;
};
} // namespace MetadataNative
