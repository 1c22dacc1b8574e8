#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"

// Handles of wrapper objects built over the items of a metadata list, one per
// item and 0 until that item's wrapper is first asked for. The whole cache is
// dropped and refilled with empty entries whenever the list's revision differs
// from the one seen last.
//
// A source offers `revision` (int32), `Count()` and `ItemAt(i)` (the native
// item pointers).
template <class T> struct MetaListCache
{
    int32_t synced = 0;
    int32_t revision = 0;
    PoolArray<Handle<T>> items;

    template <class Source> void Sync(const Source& source)
    {
        if (synced != 0 && revision == source.revision)
            return;
        synced = 1;
        revision = source.revision;
        items.Clear();
        const int32_t n = source.Count();
        for (int32_t i = 0; i < n; ++i)
            items.EmplaceAt(i);
    }

    // The wrapper of item `index`, built by create(native item) on first use;
    // an item once built is returned as it is. An index outside the cache or
    // the list throws the int 0.
    template <class Source, class Create> Handle<T> Get(const Source& source, int32_t index, Create create)
    {
        Sync(source);
        Handle<T>& entry = items.At(index);
        if (entry.Slot() <= 0)
        {
            if (index >= source.Count())
                throw 0;
            entry = create(source.ItemAt(index));
        }
        return entry;
    }
};
