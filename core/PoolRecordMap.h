#pragma once

#include <type_traits>

#include "core/PoolMap.h"

template <class Row> struct PoolRecordEntry
{
    PoolString key;
    Row row;
};

// String-keyed map whose values are whole rows of a settings table. Rows are
// plain records copied bytewise; the map hands out their addresses.
template <class Row> class PoolRecordMap : public PoolKeyedArray<PoolRecordEntry<Row>>
{
    static_assert(std::is_trivially_copyable_v<Row>, "rows are copied bytewise");
    using Base = PoolKeyedArray<PoolRecordEntry<Row>>;

public:
    using Entry = PoolRecordEntry<Row>;
    using Base::Base;

    Row& Insert(const PoolString& key, const Row& row) { return Base::InsertSorted(key, row).row; }

    // On a hit points out at the entry's row and returns true; otherwise out
    // is left as it was.
    bool TryGet(const PoolString& key, Row*& out)
    {
        const int32_t i = Base::Find(key);
        if (i < 0)
            return false;
        out = &Base::entries_.ItemAt(i).row;
        return true;
    }
};
