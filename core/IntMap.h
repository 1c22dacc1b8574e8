#pragma once

#include "core/PoolMap.h"

template <class V> struct IntMapEntry
{
    int32_t key;
    V value;
};

// Int-keyed map of plain values (function pointers, integers), sorted by key.
// By default a key already present is refused; with duplicates admitted a new
// entry goes before the equal ones.
template <class V> class IntMap : public PoolKeyedArray<IntMapEntry<V>>
{
    using Base = PoolKeyedArray<IntMapEntry<V>>;

public:
    using Entry = IntMapEntry<V>;
    using Base::Base;

    // Stores the value and returns the stored copy; a refused key throws the
    // int 0 and leaves the map unchanged.
    V& Insert(int32_t key, const V& value) { return Base::InsertSorted(key, value).value; }

    // The value under exactly this key, or null.
    const V* Lookup(int32_t key) const
    {
        const int32_t i = Base::Find(key);
        return i < 0 ? nullptr : &Base::entries_.ItemAt(i).value;
    }
};
