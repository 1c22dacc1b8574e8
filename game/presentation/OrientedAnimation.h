#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"

#include <cstdint>

namespace Game
{
// Eight direction animations that play on one shared clock.
class OrientedAnimation : public __BaseClass__
{
public:
    explicit OrientedAnimation(const PoolString& folder);
    ~OrientedAnimation() override = default;

    // The constructor body: loads the directions from the folder.
    void Load(const PoolString& folder);

    float clock = 0.0f;
    // n, ne, e, se, s, sw, w, nw.
    PoolArray<Handle<>> directions;
    int32_t direction = 0;
};
} // namespace Game
