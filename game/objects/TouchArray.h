#pragma once

#include "core/IntMap.h"
#include "game/objects/Touch.h"

#include <cstdint>

namespace Game
{
// One record per pressed button (the key): which object took the press and where, in ascending
// order of button.
class TouchArray : public IntMap<Touch>
{
public:
    // A bad index throws the int 0.
    Entry& At(int32_t index) { return EntryAt(index); }
    // Replaces the button's record or inserts a new one; returns the stored touch.
    Touch& Set(int32_t button, const Touch& touch);
};
} // namespace Game
