#pragma once

#include "core/PoolString.h"
#include "game/metadata/MetaRecord.h"
#include "game/objects/IntPoint.h"

namespace MetadataNative
{
// One named spline of a level. Reading empties the point list first.
class Spline : public MetaRecord<Spline>
{
public:
    Spline() { Construct(); }
    static const MetaSchema& Schema();

    PoolString Name;
    int32_t Layer;
    bool Directed;
    bool Closed;
    IntPointList Points;
};

// The level's splines. Reading empties the list first.
class LevelMap : public MetaRecord<LevelMap>
{
public:
    LevelMap() { Construct(); }
    static const MetaSchema& Schema();

    MetaList<Spline> Splines;
};
} // namespace MetadataNative
