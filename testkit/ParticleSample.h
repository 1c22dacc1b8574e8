#pragma once

#include "host/particles/PyroData.h"

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pyrotest
{

// A PNG of w x h pixels of one colour (R, G, B, A).
inline std::vector<uint8_t> Png(int w, int h, uint32_t rgba)
{
    std::vector<uint8_t> px(size_t(w * h) * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            px[i + size_t(c)] = uint8_t(rgba >> (24 - 8 * c));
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

inline host::PyroCurve Flat(float value)
{
    host::PyroCurve c;
    c.keys.resize(1);
    c.keys[0].v[1] = value;
    return c;
}

host::PyroCurve Line(float t0, float v0, float t1, float v1);

// The small effects tests, benchmarks and the sample tree play: one emitter with one particle
// type on a square shape of one colour. `curves` holds the type's curves by index (0 rate,
// 1 life, 2 speed, 3 size); the others stay empty.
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

// A small effect: emitter "fire" with one particle type on shape 7 (a 4 x 4 PNG), emitting
// 100 particles a second for one second of life, rising at 50 pixels a second and fading out;
// a nested emitter "spark"; shape 9 that nothing uses; a material with an embedded file, a
// geometry object, a geometry reference and a link to it, and a link to a missing key.
host::PyroFileData Sample(uint32_t version = host::kPyroVersionMax);

} // namespace pyrotest
