#pragma once

#include <concepts>
#include <type_traits>

#include "core/PoolArray.h"
#include "core/PoolString.h"

// Three-way order of the keys a keyed array may hold: strings byte by byte
// (PoolString::Compare), integers by value.
inline int32_t PoolKeyCompare(const PoolString& a, const PoolString& b)
{
    return PoolString::Compare(a, b);
}
inline int32_t PoolKeyCompare(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A PoolArray of keyed entries kept sorted by PoolKeyCompare and searched by
// binary search. Entry is a struct whose first member is `key`.
template <class Entry> class PoolKeyedArray
{
public:
    using Key = std::remove_cvref_t<decltype(Entry::key)>;

    PoolKeyedArray() = default;
    explicit PoolKeyedArray(bool allowDuplicates) : allowDuplicates_(allowDuplicates) {}

    int32_t Count() const { return entries_.Count(); }
    bool AllowsDuplicates() const { return allowDuplicates_; }

    // First position whose key is not smaller than key; -1 for an empty map.
    int32_t LowerBound(const Key& key) const
    {
        const int32_t count = entries_.Count();
        if (count == 0)
            return -1;
        if (PoolKeyCompare(entries_.ItemAt(0).key, key) > 0)
            return 0;
        if (PoolKeyCompare(entries_.ItemAt(count - 1).key, key) < 0)
            return count;
        int32_t lo = 0;
        int32_t hi = count;
        while (lo < hi)
        {
            const int32_t mid = lo + (hi - lo) / 2;
            if (PoolKeyCompare(key, entries_.At(mid).key) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return hi;
    }

    // Position of the entry with exactly this key, -1 when there is none.
    int32_t Find(const Key& key) const
    {
        const int32_t i = LowerBound(key);
        if (i < 0 || i >= entries_.Count() || PoolKeyCompare(entries_.ItemAt(i).key, key) != 0)
            return -1;
        return i;
    }

    Entry& EntryAt(int32_t i) { return entries_.At(i); }
    const Entry& EntryAt(int32_t i) const { return entries_.At(i); }

    Entry* InsertAt(int32_t i, const Entry& entry) { return entries_.InsertAt(i, entry); }
    void RemoveAt(int32_t i) { entries_.RemoveAt(i); }
    void Clear() { entries_.Clear(); }

protected:
    // Puts a new entry built from the arguments at its sorted place. A key
    // already present throws the int 0 and leaves the map unchanged (unless
    // duplicates are allowed: the new entry then goes before the equal ones).
    template <class... Rest> Entry& InsertSorted(const Key& key, Rest&&... rest)
    {
        int32_t i = LowerBound(key);
        if (!allowDuplicates_ && i >= 0 && i < entries_.Count() &&
            PoolKeyCompare(entries_.ItemAt(i).key, key) == 0)
            throw 0;
        if (i < 0)
            i = 0;
        return *entries_.EmplaceAt(i, key, std::forward<Rest>(rest)...);
    }

    PoolArray<Entry> entries_;
    bool allowDuplicates_ = false;
};

template <class V> struct PoolMapEntry
{
    PoolString key;
    V value;
};

// String-keyed map whose values are object handles, plain pointers or plain
// integers. Handle values gain a reference when stored and are released with
// their entry; pointer values are not owned.
template <class V> class PoolMap : public PoolKeyedArray<PoolMapEntry<V>>
{
    using Base = PoolKeyedArray<PoolMapEntry<V>>;

public:
    using Entry = PoolMapEntry<V>;
    using Base::Base;

    // Stores the value and returns the stored copy.
    V& Insert(const PoolString& key, const V& value) { return Base::InsertSorted(key, value).value; }

    // On a hit assigns the value to out and returns true; otherwise out is
    // left as it was.
    bool TryGet(const PoolString& key, V& out) const
    {
        const int32_t i = Base::Find(key);
        if (i < 0)
            return false;
        out = Base::entries_.ItemAt(i).value;
        return true;
    }

    bool TryGetInt(const PoolString& key, int32_t& out) const requires std::same_as<V, int32_t>
    {
        return TryGet(key, out);
    }
};
