#pragma once

#include "core/Handle.h"

// A stored call: a function run with the target object's pointer and a handle argument. The
// target is named without a count (an owner's child never keeps its owner alive); a callback
// whose target is none or gone is skipped. The function receives its own reference to the
// argument and releases it.
struct Callback
{
    using Function = int32_t (*)(__BaseClass__* target, Handle<> argument);

    WeakHandle<> target;
    Function function = nullptr;

    bool IsSet() const { return function != nullptr && target.Get() != nullptr; }

    int32_t Invoke(const Handle<>& argument) const
    {
        __BaseClass__* object = target.Get();
        if (function == nullptr || object == nullptr)
            return 0;
        return function(object, argument);
    }
};

// A callback that calls T::Method(sender) on the target; a target of another class is skipped.
template <class T, void (T::*Method)(Handle<>)> Callback MakeCallback(const Handle<>& target)
{
    Callback callback;
    callback.target = target;
    callback.function = [](__BaseClass__* object, Handle<> argument) -> int32_t
    {
        if (T* typed = dynamic_cast<T*>(object))
            (typed->*Method)(argument);
        return 0;
    };
    return callback;
}
