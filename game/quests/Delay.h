#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// A timer of a scene: how long it runs and how far it has got. Arrays hold it by value.
class Delay : public __BaseClass__
{
public:
    Delay() : __BaseClass__() {}
    Delay(float length, float elapsed) : __BaseClass__(), length(length), elapsed(elapsed) {}
    Delay(const Delay&) = default;
    Delay& operator=(const Delay&) = default;

    float length = 0.0f;
    float elapsed = 0.0f;
};
} // namespace Game
