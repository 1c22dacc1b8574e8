/*
 * Stores a control's children. Insert is the one path that adds a child and links any Control
 * child back to the owner, and GetAt checks bounds before it reads.
 */
#include "game/gui/ItemCollection.h"

#include "game/gui/Control.h"

namespace Game
{
Handle<> ItemCollection::Insert(int32_t index, Handle<> child)
{
    items.InsertAt(index, child);
    if (auto* control = dynamic_cast<Control*>(child.Get()))
        control->parent = owner;
    return child;
}

Handle<> ItemCollection::Add(Handle<> child)
{
    return Insert(items.Count(), child);
}

Handle<> ItemCollection::GetAt(int32_t index) const
{
    if (index < 0 || index >= items.Count())
        throw 0;
    return items.ItemAt(index);
}
} // namespace Game
