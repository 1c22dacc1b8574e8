#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The growable list of the .anm2 records and the comics' texts. It holds what
// it is given as it is; with owning elements (std::unique_ptr) the list owns
// the items, with plain pointers or numbers it does not.
template <class T> class PtrList
{
public:
    // Room for n items without growing.
    void Reserve(int32_t n)
    {
        if (n > 0 && std::size_t(n) > items_.capacity())
            items_.reserve(std::size_t(n));
    }

    // Returns the new item's index.
    int32_t Append(T item)
    {
        items_.push_back(std::move(item));
        return Count() - 1;
    }

    // Below the count the items from the index move up one place; at the count
    // the item is appended; any other index stores nothing and gives -1.
    int32_t InsertAt(int32_t index, T item)
    {
        if (index < 0 || index > Count())
            return -1;
        items_.insert(items_.begin() + index, std::move(item));
        return index;
    }

    void RemoveAt(int32_t index) { items_.erase(items_.begin() + index); }

    // Empties the list and gives its storage back.
    void Free() { std::vector<T>().swap(items_); }

    int32_t Count() const { return int32_t(items_.size()); }
    T& operator[](int32_t i) { return items_[std::size_t(i)]; }
    const T& operator[](int32_t i) const { return items_[std::size_t(i)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};
