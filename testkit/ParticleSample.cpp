/*
 * Builds particle effect data for tests: curves from one or two keys, a soft round dot packed as a
 * PNG, and a whole effect file. `Write` turns a one-emitter description into file bytes through
 * `host::PyroWriteFile`, and `Fading` fills that description from a `Drift`. `Sample` returns a
 * fuller file whose objects refer to one another by id and whose fields follow the version it is
 * given.
 */
#include "testkit/ParticleSample.h"

#include "testkit/ParticleFileWriter.h"

#include <algorithm>
#include <cmath>

namespace pyrotest
{

host::PyroCurve Line(float t0, float v0, float t1, float v1)
{
    // Two keys: each keeps its time in v[0] and its value in v[1], as the parameters place them.
    host::PyroCurve c;
    c.keys.resize(2);
    c.keys[0].v[0] = t0;
    c.keys[0].v[1] = v0;
    c.keys[1].v[0] = t1;
    c.keys[1].v[1] = v1;
    c.keys[1].v[6] = 0.25f;
    return c;
}

std::vector<uint8_t> SoftDot(int side, uint32_t rgba)
{
    std::vector<uint8_t> px(size_t(side * side) * 4);
    const float half = float(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // Distance of the pixel's centre from the square's centre, in half-sides. With side 8
            // and half 4, pixel (3,3) gives 0.18, and corner pixel (0,0) gives 4.95 / 4 = 1.24.
            const float d = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
            // Full cover up to d = 0.5, falling to 0 at d = 1. So pixel (3,3) gets 1 and the
            // corner gets 0.
            const float cover = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            uint8_t* p = &px[size_t(y * side + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(rgba >> (24 - 8 * c));
            // The colour's own alpha times the cover, rounded to the nearest byte.
            p[3] = uint8_t(float(rgba & 0xFFu) * cover + 0.5f);
        }
    return PngOf(side, side, px);
}

std::vector<uint8_t> Write(const OneEmitterEffect& effect)
{
    host::PyroFileData f;
    host::PyroShape shape;
    shape.name = effect.shapeName;
    shape.id = 1;
    shape.frames.resize(1);
    // This shape's id 1 must match the type's shapeId, or the type draws no shape.
    shape.frames[0].data = SoftDot(effect.side, effect.rgba);
    f.shapes.push_back(shape);
    host::PyroParticleTypeData type;
    type.hasShape = true;
    type.shapeId = 1;
    type.name = effect.typeName;
    for (const auto& [index, curve] : effect.curves)
        type.curves[size_t(index)] = curve;
    host::PyroEmitterData e;
    e.name = effect.emitter;
    e.types.push_back(type);
    f.emitters.push_back(e);
    return host::PyroWriteFile(f);
}

std::vector<uint8_t> Fading(uint32_t rgba, const Drift& drift, int side)
{
    return Write({"effect",
                  "particles",
                  "dot",
                  side,
                  rgba,
                  {{0, drift.burst > 0.0f ? Line(0, drift.rate, drift.burst, 0) : Flat(drift.rate)},
                   {1, Flat(drift.life)},
                   {2, Flat(drift.speed)},
                   {3, Line(0, drift.from, 1, drift.to)},
                   {7, Line(0, 1, 1, 0)},
                   {11, Flat(drift.spread)}}});
}

host::PyroFileData Sample(uint32_t version)
{
    host::PyroFileData f;
    f.version = version;

    host::PyroEmbeddedFile embedded;
    embedded.id = 3;
    embedded.name = "map.png";
    // Id 3 is the file the material's map names through `mapFileId`.
    embedded.data = {1, 2, 3};
    f.files.push_back(embedded);

    host::PyroMaterial mat;
    mat.values[0] = 11;
    mat.values[13] = 0xDEADBEEF;
    mat.hasMap = true;
    mat.mapFileId = 3;
    f.materials.push_back(mat);

    host::PyroGeometry geo;
    geo.id = 21;
    geo.name = "plane";
    geo.mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    geo.mesh.faces = {{0, 1, 2}};
    geo.mesh.channels.resize(1);
    geo.mesh.channels[0].coords = {{0, 0}, {1, 0}, {0, 1}};
    geo.mesh.channels[0].faces = {{0, 1, 2}};
    // 11 is the value put in the material's `values[0]`.
    geo.materialId = 11;
    f.geometries.push_back(geo);

    host::PyroGeometryRef ref;
    ref.key = 31;
    // Key 31 leads to geometry 21. The `good` link uses it, and `missing` names key 99, which
    // nothing has.
    ref.geometryId = 21;
    f.geometryRefs.push_back(ref);

    host::PyroShape used;
    used.name = "dot";
    used.id = 7;
    used.frames.resize(1);
    used.frames[0].data = Png(4, 4, 0xFF2010FF);
    used.frames[0].values = {4, 4};
    used.bool1 = 1;
    used.bool3 = version >= 0x25000 ? 1 : 0;
    // A copy of the used shape under its own name and id, which no type refers to.
    host::PyroShape unused = used;
    unused.name = "spare";
    unused.id = 9;
    f.shapes = {used, unused};

    host::PyroParticleTypeData type;
    type.hasShape = true;
    type.shapeId = 7;
    type.name = "flame";
    type.curves[0] = Flat(100);
    type.curves[1] = Flat(1);
    type.curves[2] = Flat(50);
    type.curves[3] = Flat(8);
    type.curves[7] = Line(0, 1, 1, 0);
    type.keyTable = {{1, 2, 3, 4, 5}};
    host::PyroLink good, missing;
    good.refKey = 31;
    missing.refKey = 99;
    type.links = {good, missing};
    // Below version 0x26000, curves 16 to 18 repeat curves 13 to 15.
    if (version < 0x26000)
        for (int i = 0; i < 3; ++i)
            type.curves[size_t(16 + i)] = type.curves[size_t(13 + i)];
    if (version < 0x27000)
        type.curves[26].keys.resize(1);

    host::PyroEmitterData spark;
    spark.name = "spark";
    host::PyroParticleTypeData sparkType;
    sparkType.name = "bit";
    if (version < 0x27000)
        sparkType.curves[26].keys.resize(1);
    spark.types.push_back(sparkType);
    type.nested.push_back(spark);

    host::PyroEmitterData fire;
    fire.name = "fire";
    fire.curves[12] = Line(0, 1, 2, 3);
    // From 0x25000 on, curve 13 and `value4` differ from curve 12 and `value3`. Below that they
    // are equal.
    fire.curves[13] = version >= 0x25000 ? Flat(5) : fire.curves[12];
    fire.value3 = 42;
    fire.value4 = version >= 0x25000 ? 43 : 42;
    fire.flags = 3;
    fire.types.push_back(type);
    f.emitters.push_back(fire);

    f.trailer = 5;
    f.trailerValues[11] = 0x3F800000;
    return f;
}

} // namespace pyrotest
