#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// One particle of a weather effect or of the completion sequence; plain values only.
class Particle : public __BaseClass__
{
public:
    Particle() : __BaseClass__() {}
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;

    float x = 0.0f;
    float y = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float size = 0.0f;
    float alpha = 0.0f;
    float time = 0.0f;
    float angle = 0.0f;
    // A dropping and bouncing point: landings so far and the height the current arc starts from.
    int32_t bounceCount = 0;
    float startY = 0.0f;
    // Falling weather particles (rain, snow, storm clouds) read speedX and speedY as their unit
    // direction, size as their scale and time as their age; these two are theirs alone.
    int32_t kind = 0;
    float speed = 0.0f;
};
} // namespace Game
