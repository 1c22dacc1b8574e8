#pragma once

#include "game/metadata/BonusKind.h"
#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// One entry of a level's bonus bar, in one time mode's list.
class LevelBonus : public MetaRecord<LevelBonus>
{
public:
    LevelBonus() { Construct(); }
    static const MetaSchema& Schema();

    // A BonusKind code.
    int32_t Bonus;
    int32_t TimeOffset;
};
} // namespace MetadataNative
