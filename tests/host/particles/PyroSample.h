#pragma once

#include "host/particles/PyroData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pyrotest
{

// A PNG of w x h pixels of one colour (R, G, B, A).
std::vector<uint8_t> Png(int w, int h, uint32_t rgba);

host::PyroCurve Flat(float value);
host::PyroCurve Line(float t0, float v0, float t1, float v1);

// A small effect: emitter "fire" with one particle type on shape 7 (a 4 x 4 PNG), emitting
// 100 particles a second for one second of life, rising at 50 pixels a second and fading out;
// a nested emitter "spark"; shape 9 that nothing uses; a material with an embedded file, a
// geometry object, a geometry reference and a link to it, and a link to a missing key.
host::PyroFileData Sample(uint32_t version = host::kPyroVersionMax);

} // namespace pyrotest
