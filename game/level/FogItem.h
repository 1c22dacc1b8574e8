#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// One fog puff of the shadow map: it circles its centre at its radius.
class FogItem : public __BaseClass__
{
public:
    FogItem() = default;

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;
    // Radians per second.
    float angularSpeed = 0.0f;
};
} // namespace Game
