#pragma once

#include "core/PoolArray.h"
#include "game/metadata/MetadataBase.h"

namespace MetadataNative
{
// A list of records owned by the list: heap items, appended by the list
// readers and deleted by Clear. Its own Read and Write do nothing; the record
// that holds the list reads and writes the items.
template <class T> class MetaList : public PoolArray<T*>, public MetadataBase
{
public:
    using Item = T;

    MetaList() = default;
    ~MetaList() override { Clear(); }

    void Clear()
    {
        for (int32_t i = 0; i < this->Count(); ++i)
            delete this->ItemAt(i);
        PoolArray<T*>::Clear();
    }
};

// Item of a list of simple values: the value and the header's two flags, no
// header of its own.
template <class V> struct MetaSimpleListItem
{
    V value{};
    bool first = false;
    bool Loaded = true;
};
} // namespace MetadataNative
