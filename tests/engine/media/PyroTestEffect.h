#pragma once
// A particle file of one effect, written by the kit's own writer for the adaptor tests.

#include "host/particles/PyroData.h"
#include "host/particles/PyroFormat.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace pyrotest
{

inline std::vector<uint8_t> SolidPng(int w, int h, uint32_t rgba)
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

// Emitter "glow": `rate` particles a second of `size` pixels living `life` seconds, still
// (speed 0) unless `speed` is given, drawn from a solid `rgba` shape of 8 x 8 pixels.
inline std::vector<uint8_t> Effect(float rate, float size, float life, uint32_t rgba, float speed = 0)
{
    host::PyroFileData f;
    host::PyroShape shape;
    shape.name = "dot";
    shape.id = 1;
    shape.frames.resize(1);
    shape.frames[0].data = SolidPng(8, 8, rgba);
    f.shapes.push_back(shape);
    host::PyroParticleTypeData type;
    type.hasShape = true;
    type.shapeId = 1;
    type.name = "dots";
    type.curves[0] = Flat(rate);
    type.curves[1] = Flat(life);
    type.curves[2] = Flat(speed);
    type.curves[3] = Flat(size);
    type.curves[11] = Flat(6.283f);
    type.curves[12] = Flat(0.3f);
    host::PyroEmitterData e;
    e.name = "glow";
    e.types.push_back(type);
    f.emitters.push_back(e);
    return host::PyroWriteFile(f);
}

inline std::string SaveTemp(const std::vector<uint8_t>& bytes, const std::string& name)
{
    // The process id keeps concurrent test runs from sharing the file.
    std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
    return path;
}

} // namespace pyrotest
