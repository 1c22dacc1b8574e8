/*
 * Hands out a level's game splines by record index, building each from its record on first request
 * and refreshing a built one from its record on each later request.
 */
#include "game/presentation/SplineCache.h"

Handle<Game::Spline> SplineCache::CreateSpline(const MetadataNative::Spline* record)
{
    return CreateObject<Game::Spline>(record);
}

Handle<Game::Spline> SplineCache::Get(const MetadataNative::MetaList<MetadataNative::Spline>& source,
                                      int32_t index)
{
    Sync(source);
    Handle<Game::Spline>& entry = items.At(index);
    // A slot above 0 marks an entry already built.
    if (entry.Slot() > 0)
    {
        entry->SyncFromSource();
        return entry;
    }
    if (index >= source.Count())
        throw 0;
    entry = CreateSpline(source.ItemAt(index));
    return entry;
}
