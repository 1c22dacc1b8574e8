#pragma once
// A particle file of one effect, written by the kit's own writer for the adaptor tests.

#include "host/particles/PyroFormat.h"
#include "testkit/ParticleSample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include "testkit/ParticleFileWriter.h"

namespace pyrotest
{

// Emitter "glow": `rate` particles a second of `size` pixels living `life` seconds, still
// (speed 0) unless `speed` is given, drawn from a solid `rgba` shape of 8 x 8 pixels.
inline std::vector<uint8_t> Effect(float rate, float size, float life, uint32_t rgba, float speed = 0)
{
    host::PyroFileData f;
    host::PyroShape shape;
    shape.name = "dot";
    shape.id = 1;
    shape.frames.resize(1);
    shape.frames[0].data = Png(8, 8, rgba);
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
