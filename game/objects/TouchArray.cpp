#include "game/objects/TouchArray.h"

namespace Game
{
int32_t TouchArray::LowerBound(int32_t button) const
{
    const int32_t count = records.Count();
    if (count == 0)
        return -1;
    if (records.ItemAt(0).button > button)
        return 0;
    if (records.ItemAt(count - 1).button < button)
        return count;
    int32_t lo = 0;
    int32_t hi = count;
    while (lo < hi)
    {
        const int32_t mid = lo + (hi - lo) / 2;
        if (records.ItemAt(mid).button < button)
            lo = mid + 1;
        else
            hi = mid;
    }
    return hi;
}

int32_t TouchArray::Find(int32_t button) const
{
    const int32_t i = LowerBound(button);
    if (i < 0 || i >= records.Count() || records.ItemAt(i).button != button)
        return -1;
    return i;
}

Touch& TouchArray::Set(int32_t button, const Touch& touch)
{
    int32_t i = LowerBound(button);
    if (i >= 0 && i < records.Count() && records.ItemAt(i).button == button)
    {
        records.ItemAt(i).touch.Assign(touch);
        return records.ItemAt(i).touch;
    }
    if (i < 0)
        i = 0;
    return records.InsertAt(i, TouchRecord{button, touch})->touch;
}
} // namespace Game
