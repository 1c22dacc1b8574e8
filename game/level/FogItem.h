#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// One fog puff of the shadow map.
class FogItem : public __BaseClass__
{
public:
    FogItem() = default;

    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
};
} // namespace Game
