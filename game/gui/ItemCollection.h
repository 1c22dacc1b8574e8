#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"

namespace Game
{
// A control's child controls. The owner handle names the control that embeds the collection
// and holds no count, so parent and children never keep each other alive.
class ItemCollection : public __BaseClass__
{
public:
    ItemCollection() = default;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;
    ~ItemCollection() override;

    PoolArray<Handle<>> children;
    Handle<> owner;
};
} // namespace Game
