#pragma once

#include "core/Handle.h"
#include "core/MetaListCache.h"

#include <cstdint>

// The game reaches its tuning records through small counted views: a view
// points at its record, builds the views of the records and list items below
// it on first use, keeps one reference to each and hands out copies. The
// records belong to the global metadata tree, which outlives every view;
// nothing here writes to them.
namespace Game::Metadata
{
class MetaView : public __BaseClass__
{
public:
    // Releases every handle of a view's list cache, then frees its storage.
    template <class T> static void ReleaseList(MetaListCache<T>& cache) { cache.items.Clear(); }
};

template <class N> class View : public MetaView
{
public:
    using Native = N;

    explicit View(N* record) : native(record) {}

    // Not owned; the metadata tree keeps it at one address for the program's life.
    N* native;
};

// The view of an embedded record: 0 until first asked for, then kept.
template <class V> class SubView
{
public:
    Handle<V> Get(typename V::Native& record)
    {
        if (handle.Slot() <= 0)
            handle = CreateObject<V>(&record);
        return handle;
    }

    Handle<V> handle;
};

// The views of a list's items, built one by one on first use. The whole cache
// is dropped when the list's revision changes.
template <class V> class ViewList : public MetaListCache<V>
{
public:
    ViewList() = default;
    ViewList(const ViewList&) = delete;
    ViewList& operator=(const ViewList&) = delete;
    ~ViewList() { MetaView::ReleaseList(*this); }

    // An index outside the cache or the list throws the int 0.
    template <class List> Handle<V> Item(const List& list, int32_t index)
    {
        return this->Get(list, index, [](typename V::Native* record) { return CreateObject<V>(record); });
    }
};
} // namespace Game::Metadata
