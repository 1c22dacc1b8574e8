#pragma once

#include "core/MetaListCache.h"
#include "game/presentation/Spline.h"

// The game splines of a level, built from the level's spline records on first
// use and brought up to date with their records on every look-up.
class SplineCache : public MetaListCache<Game::Spline>
{
public:
    static Handle<Game::Spline> CreateSpline(const MetadataNative::Spline* record);

    // An index outside the cache or outside the list throws the int 0.
    Handle<Game::Spline> Get(const MetadataNative::MetaList<MetadataNative::Spline>& source, int32_t index);
};
