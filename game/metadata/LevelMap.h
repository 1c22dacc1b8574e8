#pragma once

#include "core/PoolString.h"
#include "game/metadata/MetaList.h"
#include "game/objects/IntPoint.h"

namespace MetadataNative
{
// One named spline of a level.
struct Spline : MetadataBase
{
    Spline() { Points.parent = this; }

    PoolString Name;
    int32_t Layer = 0;
    bool Directed = false;
    bool Closed = false;
    MetaList<MetaSimpleListItem<Game::IntPoint>> Points;
};
} // namespace MetadataNative
