#pragma once

#include "host/particles/PyroData.h"

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pyrotest
{

// A PNG of w x h pixels, RGBA bytes row by row.
inline std::vector<uint8_t> PngOf(int w, int h, const std::vector<uint8_t>& px)
{
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size)
        {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}

// A PNG of w x h pixels of one colour (R, G, B, A).
inline std::vector<uint8_t> Png(int w, int h, uint32_t rgba)
{
    std::vector<uint8_t> px(size_t(w * h) * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            px[i + size_t(c)] = uint8_t(rgba >> (24 - 8 * c));
    return PngOf(w, h, px);
}

// A round dot of the colour on a side x side PNG: whole within half its radius, fading to nothing
// at its rim, clear in the corners, so that a particle shows as a soft dot and never as a square.
std::vector<uint8_t> SoftDot(int side, uint32_t rgba);

inline host::PyroCurve Flat(float value)
{
    host::PyroCurve c;
    c.keys.resize(1);
    c.keys[0].v[1] = value;
    return c;
}

host::PyroCurve Line(float t0, float v0, float t1, float v1);

// The small effects tests, benchmarks and the sample tree play: one emitter with one particle
// type on a soft round dot of one colour (`SoftDot`). `curves` holds the type's curves by index
// (0 rate, 1 life, 2 speed, 3 size, 7 alpha, 11 spread); the others stay empty.
struct OneEmitterEffect
{
    std::string emitter;
    std::string typeName;
    std::string shapeName;
    int side = 8;
    uint32_t rgba = 0xFFFFFFFFu;
    std::vector<std::pair<int, host::PyroCurve>> curves;
};
std::vector<uint8_t> Write(const OneEmitterEffect& effect);

// How the particles of a sample effect live: `rate` born a second (falling to none over `burst`
// seconds when that is above 0, for a burst that is over once its particles are gone), each living
// `life` seconds, leaving at `speed` pixels a second within `spread` radians about straight up
// (6.3 for every way), `from` pixels big at birth and `to` at its end.
struct Drift
{
    float rate = 20.0f;
    float life = 0.6f;
    float speed = 12.0f;
    float spread = 1.6f;
    float from = 4.0f;
    float to = 10.0f;
    float burst = 0.0f;
};

// One emitter of soft dots of the colour that move as the drift says and fade from whole to nothing
// over their life: an effect that never stands on the level as a still patch.
std::vector<uint8_t> Fading(uint32_t rgba, const Drift& drift, int side = 8);

// A small effect: emitter "fire" with one particle type on shape 7 (a 4 x 4 PNG), emitting
// 100 particles a second for one second of life, rising at 50 pixels a second and fading out;
// a nested emitter "spark"; shape 9 that nothing uses; a material with an embedded file, a
// geometry object, a geometry reference and a link to it, and a link to a missing key.
host::PyroFileData Sample(uint32_t version = host::kPyroVersionMax);

} // namespace pyrotest
