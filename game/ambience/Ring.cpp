/*
 * Sets up a fishing-net water ring from optional centre, diffuse and delay pointers, reading each
 * null pointer as zeros. Respawn gives the ring a fresh random offset and start delay and rewinds
 * its animation. Init ends with Respawn, so a new ring is ready for its owner to count down.
 */
#include "game/ambience/Ring.h"

#include "core/Random.h"
#include "game/level/ObjectJob.h"

namespace Game
{
Ring::Ring(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange)
{
    Init(centre, diffuse, delayRange);
}

void Ring::Init(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange)
{
    animation = ImageOrBlank("data\\images\\objects\\fishingnet\\se\\idle_rings");
    centreX = centre != nullptr ? centre->x : 0.0f;
    centreY = centre != nullptr ? centre->y : 0.0f;
    offsetX = offsetY = 0.0f;
    delay = 0.0f;
    diffuseMin = diffuse != nullptr ? diffuse->x : 0.0f;
    diffuseMax = diffuse != nullptr ? diffuse->y : 0.0f;
    delayMin = delayRange != nullptr ? delayRange->x : 0.0f;
    delayMax = delayRange != nullptr ? delayRange->y : 0.0f;
    Respawn();
}

void Ring::Respawn()
{
    if (animation.Get() != nullptr)
        animation->Reset();
    // The y offset takes the first draw, the x offset the second.
    uint32_t seed = RandomStep();
    // (seed ^ seed>>15) % 41 lies in 0..40, and subtracting 20 gives whole pixels from -20 to 20;
    // for example 0 gives -20 and 40 gives 20.
    offsetY = float(int32_t((seed ^ (seed >> 15)) % 41u) - 20);
    seed = RandomStep();
    offsetX = float(int32_t((seed ^ (seed >> 15)) % 41u) - 20);
    // The start delay is a fresh draw between delayMin and delayMax each time the ring respawns.
    delay = RandomFloat(delayMin, delayMax);
}
} // namespace Game

Handle<Game::Ring> CreateRing(const FloatPoint* centre, const FloatPoint* diffuse, const FloatPoint* delayRange)
{
    return CreateObject<Game::Ring>(centre, diffuse, delayRange);
}
