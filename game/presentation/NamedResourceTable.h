#pragma once
// Shared media by name: each table maps a lower-cased name to one shared record, held by a table
// reference; the record keeps the letter case of its first request.

#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"

template <class R> struct NamedResourceEntry
{
    NamedResourceEntry(const PoolString& key, R* record) : key(key), record(record) {}

    PoolString key;              // lower-cased
    ResourceTableRef<R> record;  // table count
};

// Sorted by PoolString::Compare on the key, growth 16, no duplicates.
template <class R> class NamedResourceTable : public PoolKeyedArray<NamedResourceEntry<R>>
{
    using Base = PoolKeyedArray<NamedResourceEntry<R>>;

public:
    using Entry = NamedResourceEntry<R>;

    NamedResourceTable() : Base(false) {}

    // On a hit the result takes the record (table count +1) and true is returned.
    bool TryGet(const PoolString& key, ResourceTableRef<R>& out) const
    {
        const int32_t i = Base::Find(key);
        if (i < 0)
            return false;
        out = Base::entries_.ItemAt(i).record;
        return true;
    }

    // Inserts at the sorted place (the entry takes a table count) and returns the stored reference.
    // A key already present throws the int 0 and leaves the table as it was.
    ResourceTableRef<R>& Insert(const PoolString& key, R* record) { return Base::InsertSorted(key, record).record; }

    // Storage, when the array has none yet, grows by 16 entries at a time.
    int32_t Capacity() const { return Base::entries_.Capacity(); }
};

// Looks a name up lower-cased (only A to Z change): on a hit the result takes the record; on a miss
// `create` makes it from the caller's name, it is cached under the key and the result takes it. A
// throw of `create` passes to the caller with nothing inserted.
template <class R, class Create>
ResourceTableRef<R> GetOrCreateNamed(NamedResourceTable<R>& table, const PoolString& name, Create&& create)
{
    const PoolString key = name.ToLower();
    ResourceTableRef<R> result;
    if (table.TryGet(key, result))
        return result;
    // Held by the result while the entry is made, so that a failed insert destroys it.
    result = ResourceTableRef<R>(create(name));
    table.Insert(key, result.Get());
    return result;
}
