#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// A pending step of a waterfall: what it waits for and how long.
class Delay : public __BaseClass__
{
public:
    Delay() : __BaseClass__() {}
    Delay(const Delay&) = default;
    Delay& operator=(const Delay&) = default;

    void* pointer = nullptr;
    int32_t value = 0;
};
} // namespace Game
