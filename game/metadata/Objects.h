#pragma once

#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// The objects side of the metadata, read once from the game's settings file.
// Its Read begins with the objects reset.
class Objects : public MetaRecord<Objects>
{
public:
    Objects() { Construct(); }
    static const MetaSchema& Schema();
};
} // namespace MetadataNative
