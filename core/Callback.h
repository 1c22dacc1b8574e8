#pragma once

#include "core/Handle.h"

// A stored call: a function run with the target object's pointer and a
// handle argument. The function receives its own reference to the argument
// and releases it.
struct Callback
{
    using Function = int32_t (*)(__BaseClass__* target, Handle<> argument);

    Handle<> target;
    Function function = nullptr;

    int32_t Invoke(const Handle<>& argument) const { return function(target.Get(), argument); }
};
