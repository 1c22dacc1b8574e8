#pragma once

#include "core/PoolArray.h"
#include "game/objects/Touch.h"

#include <cstdint>

namespace Game
{
// The press of one button: which object took it and where.
struct TouchRecord
{
    int32_t button;
    Touch touch;
};

// At most one record per button, kept in ascending order of button.
class TouchArray
{
public:
    int32_t Count() const { return records.Count(); }

    // -1 when empty; 0 below the first button; the count above the last; otherwise the first
    // index whose button is not below it.
    int32_t LowerBound(int32_t button) const;
    // Index of the button's record, -1 when there is none.
    int32_t Find(int32_t button) const;
    // A bad index throws the int 0.
    TouchRecord& At(int32_t index) { return records.At(index); }
    void InsertAt(int32_t index, const TouchRecord& record) { records.InsertAt(index, record); }
    void RemoveAt(int32_t index) { records.RemoveAt(index); }
    // Replaces the button's record or inserts a new one; returns the stored touch.
    Touch& Set(int32_t button, const Touch& touch);

    PoolArray<TouchRecord> records;
};
} // namespace Game
