#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// A water ring of the fishing bonus: a plain record its owner counts down, advances, draws at the
// centre plus the offset and respawns whenever the ring has played through.
class Ring : public __BaseClass__
{
public:
    // The centre, then the diffuse and the delay ranges as (minimum, maximum).
    Ring(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange);

    // The constructor body.
    void Init(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange);
    // A new offset and delay, the animation rewound.
    void Respawn();

    Handle<Animation> animation;
    float centreX = 0.0f;
    float centreY = 0.0f;
    // Whole pixels, -20 to 20 on each axis.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Counted down by the owner before the ring shows.
    float delay = 0.0f;
    float diffuseMin = 0.0f;
    float diffuseMax = 0.0f;
    float delayMin = 0.0f;
    float delayMax = 0.0f;
};
} // namespace Game

Handle<Game::Ring> CreateRing(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange);
