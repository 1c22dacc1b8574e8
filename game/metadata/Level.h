#pragma once

#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// The level side of the metadata: what a level's own file sets. Its Read
// begins with the level reset.
class Level : public MetaRecord<Level>
{
public:
    Level() { Construct(); }
    static const MetaSchema& Schema();
};
} // namespace MetadataNative
