#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class Animation;

// Eight direction animations that play on one shared clock, so that a turn does not restart the
// step. sw, w and nw are se, e and ne mirrored.
class OrientedAnimation : public __BaseClass__
{
public:
    // Eight empty directions for the caller to fill, facing s.
    OrientedAnimation();
    explicit OrientedAnimation(const PoolString& folder);
    ~OrientedAnimation() override = default;

    // The directions become 8 empty handles.
    void InitDirections();
    // The constructor body: loads "n", "ne", "e", "se" and "s" from the folder; none of the five
    // throws the int 0.
    void Load(const PoolString& folder);
    void Reset();
    void SetFrameTime(float seconds);
    // Selects direction d (0 to 7, else the int 0 is thrown) and advances it from the shared clock.
    void Update(float dt, int32_t d);
    bool HasReachedFrame(int32_t f);
    // The current direction's frame, in white.
    void Draw(RenderQueue& queue, FloatPoint position);

    Animation* Direction(int32_t d) const;

    float clock = 0.0f;
    // n, ne, e, se, s, sw, w, nw.
    PoolArray<Handle<>> directions;
    int32_t direction = 0;
};
} // namespace Game

// An empty oriented animation whose eight slots the caller fills.
Handle<Game::OrientedAnimation> CreateOrientedAnimation();
