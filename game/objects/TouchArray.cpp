/*
 * Stores one touch per button in a keyed array, overwriting an existing entry in place or
 * inserting a new one.
 */
#include "game/objects/TouchArray.h"

namespace Game
{
Touch& TouchArray::Set(int32_t button, const Touch& touch)
{
    // The lower-bound index is where the button either already sits or would be inserted.
    int32_t i = LowerBound(button);
    if (i >= 0 && i < Count() && EntryAt(i).key == button)
    {
        EntryAt(i).value.Assign(touch);
        return EntryAt(i).value;
    }
    // A negative index is clamped to the front before inserting.
    if (i < 0)
        i = 0;
    return InsertAt(i, Entry{button, touch})->value;
}
} // namespace Game
