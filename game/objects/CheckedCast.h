#pragma once

#include "core/Handle.h"

// A second counted handle to the slot when the object is of class T or derives from it, else
// the empty handle. Never throws; the source is left as it was.
template <class T> Handle<T> CheckedCast(int32_t slot, __BaseClass__* object)
{
    if (dynamic_cast<T*>(object) == nullptr)
        return Handle<T>();
    return Handle<T>::FromIndex(slot);
}

template <class T, class U> Handle<T> CheckedCast(const Handle<U>& source)
{
    return CheckedCast<T>(source.Slot(), source.Get());
}
