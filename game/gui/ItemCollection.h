#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"

#include <cstdint>

namespace Game
{
// A control's child controls. The array holds one count of each child; the owner link names the
// control that embeds the collection without a count, so parent and children never keep each
// other alive.
class ItemCollection : public __BaseClass__
{
public:
    ItemCollection() = default;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;
    ~ItemCollection() override = default;

    // Inserts the child at the index and makes the owner its parent; returns the child.
    Handle<> Insert(int32_t index, Handle<> child);
    // Appends the child.
    Handle<> Add(Handle<> child);
    // The child at the index; a bad index throws the int 0.
    Handle<> GetAt(int32_t index) const;
    int32_t Count() const { return items.Count(); }

    HandleArray items{16};
    WeakHandle<> owner;
};
} // namespace Game
