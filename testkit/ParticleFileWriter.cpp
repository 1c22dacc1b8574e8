/*
 * Serialises a PyroFileData into a little-endian particle-library byte image. PyroArchiveWriter
 * appends primitive fields to a growing byte vector, and the local Writer builds curves, emitters
 * and particle types on top of it. PyroWriteFile writes the header, then each section as a 32-bit
 * count followed by its entries. Emitters and particle types recurse into each other, and version
 * checks drop fields, so call order fixes the byte layout for each version.
 */
#include "testkit/ParticleFileWriter.h"

#include "host/particles/PyroArchive.h"
#include "host/particles/PyroErrors.h"

#include <array>
#include <bit>
#include <cstring>

namespace host
{

// Writes the least significant byte first. I32, F32 and Bool all route through here, so every
// multi-byte field is little-endian and Bool takes 4 bytes.
void PyroArchiveWriter::U32(uint32_t v)
{
    out_.push_back(uint8_t(v));
    out_.push_back(uint8_t(v >> 8));
    out_.push_back(uint8_t(v >> 16));
    out_.push_back(uint8_t(v >> 24));
}

void PyroArchiveWriter::F32(float v)
{
    // Writes the float's raw bits, so negative zero and NaN payloads keep their exact pattern.
    U32(std::bit_cast<uint32_t>(v));
}

void PyroArchiveWriter::U16(uint16_t v)
{
    out_.push_back(uint8_t(v));
    out_.push_back(uint8_t(v >> 8));
}

// The length prefix grows with the string. Under 255 it is one byte. Up to 0xFFFD it is a 255
// marker plus 16 bits, so 300 gives FF 2C 01. Longer strings get a 255 marker, FFFF, then 32 bits.
// No terminator follows the characters.
void PyroArchiveWriter::String(const std::string& s)
{
    size_t n = s.size();
    if (n < 255)
        U8(uint8_t(n));
    else if (n < 0xFFFE)
    {
        U8(255);
        U16(uint16_t(n));
    }
    else
    {
        U8(255);
        U16(0xFFFF);
        U32(uint32_t(n));
    }
    Bytes(reinterpret_cast<const uint8_t*>(s.data()), n);
}

namespace
{

// Smallest size of each record on disk, for checking counts before allocating.
constexpr size_t kKeyBytes = 28;
constexpr size_t kCurveBytes = 8;
// A keyless curve is a 4-byte count plus a 4-byte bool, which gives kCurveBytes of 8.
constexpr size_t kEmitterBytes = PyroEmitterData::kCurves * kCurveBytes;
constexpr size_t kTypeBytes = PyroParticleTypeData::kCurves * kCurveBytes;

// Emitters nest inside particle types; a deeper file is taken as damaged rather than
// followed until the stack runs out.
constexpr int kMaxNesting = 32;

// Where the version-dependent curves of a particle type sit.
constexpr int kTypeCurvesFrom26 = 16; // three curves from version 0x26000
constexpr int kTypeCurveFrom27 = 26;  // one curve from version 0x27000

class Writer
{
public:
    Writer(PyroArchiveWriter& out, uint32_t version) : out_(out), v_(version) {}

    // Fixed-size blocks carry no count: the array size N alone decides how many words appear.
    template <size_t N> void Words(const std::array<PyroWord, N>& in)
    {
        for (auto w : in)
            out_.U32(w);
    }

    void Curve(const PyroCurve& c)
    {
        out_.U32(uint32_t(c.keys.size()));
        for (const auto& k : c.keys)
            for (float x : k.v)
                out_.F32(x);
        out_.Bool(c.flag);
    }

    void Curves(const PyroCurve* c, int n)
    {
        for (int i = 0; i < n; ++i)
            Curve(c[i]);
    }

    // Curve slots are written out of index order: 0 to 12, then 13 only from 0x25000, then 14 and
    // 15, then 16 after values1, and finally 17 to 19. Indices in memory stay fixed while the byte
    // layout shifts with the version.
    void Emitter(const PyroEmitterData& e)
    {
        Curves(&e.curves[0], 13);
        if (v_ >= 0x25000)
            Curve(e.curves[13]);
        Curves(&e.curves[14], 2);
        Words(e.values1);
        Curve(e.curves[16]);
        out_.U32(uint32_t(e.types.size()));
        // Types may hold nested emitters in turn, so the recursion goes as deep as the data does.
        for (const auto& t : e.types)
            ParticleType(t);
        out_.String(e.name);
        Words(e.values2);
        out_.Bool(e.bool1);
        out_.U32(e.value3);
        if (v_ >= 0x25000)
            out_.U32(e.value4);
        out_.Bool(e.bool2);
        out_.Bool(e.bool3);
        out_.U32(e.value5);
        out_.I32(e.flags);
        Curves(&e.curves[17], 3);
        Words(e.values6);
    }

    // hasShape is a 4-byte 1 or 0, and shapeId follows only after a 1.
    void ParticleType(const PyroParticleTypeData& t)
    {
        out_.I32(t.hasShape ? 1 : 0);
        if (t.hasShape)
            out_.I32(t.shapeId);
        out_.String(t.name);
        out_.Bool(t.bool1);
        Words(t.values1);
        out_.Bool(t.bool2);
        out_.Bool(t.bool3);
        out_.I32(t.flags);
        out_.U32(uint32_t(t.keyTable.size()));
        for (const auto& row : t.keyTable)
            Words(row);
        out_.U32(t.keyTableValue);
        out_.Bool(t.keyTableFlag);
        // Of the 42 slots, 16 to 18 need 0x26000 and 26 needs 0x27000. A 0x25000 file therefore
        // writes 38 curves.
        const PyroCurve* c = t.curves.data();
        Curves(c, 16);
        if (v_ >= 0x26000)
            Curves(c + kTypeCurvesFrom26, 3);
        Curves(c + 19, 7);
        if (v_ >= 0x27000)
            Curve(c[kTypeCurveFrom27]);
        out_.U32(t.value2);
        out_.Bool(t.bool4);
        Curves(c + 27, 3);
        out_.U32(uint32_t(t.nested.size()));
        for (const auto& e : t.nested)
            Emitter(e);
        Words(t.values3);
        Curves(c + 30, 9);
        out_.U32(uint32_t(t.links.size()));
        for (const auto& l : t.links)
        {
            out_.I32(l.refKey);
            Words(l.values);
            out_.Bool(l.flag);
        }
        out_.Bool(t.bool5);
        out_.U32(t.value4);
        Curves(c + 39, 3);
        Words(t.values5);
    }

private:
    PyroArchiveWriter& out_;
    uint32_t v_;
};

} // namespace

// The magic and version come first; every version check below reads f.version through the same
// value.
std::vector<uint8_t> PyroWriteFile(const PyroFileData& f)
{
    PyroArchiveWriter out;
    Writer w(out, f.version);
    out.U32(kPyroMagic);
    out.U32(f.version);

    // Each embedded file is an id, a name, then its bytes prefixed by a 32-bit length.
    out.U32(uint32_t(f.files.size()));
    for (const auto& e : f.files)
    {
        out.I32(e.id);
        out.String(e.name);
        out.U32(uint32_t(e.data.size()));
        out.Bytes(e.data.data(), e.data.size());
    }

    out.U32(uint32_t(f.materials.size()));
    for (const auto& m : f.materials)
    {
        w.Words(m.values);
        out.I32(m.hasMap ? 1 : 0);
        if (m.hasMap)
        {
            w.Words(m.mapValues);
            out.I32(m.mapFileId);
        }
        out.I32(m.secondFlag);
    }

    out.U32(uint32_t(f.geometries.size()));
    for (const auto& g : f.geometries)
    {
        out.I32(g.type);
        out.I32(g.id);
        out.String(g.name);
        w.Words(g.values);
        out.U32(uint32_t(g.mesh.vertices.size()));
        for (const auto& v : g.mesh.vertices)
            for (float x : v)
                out.F32(x);
        out.U32(uint32_t(g.mesh.faces.size()));
        for (const auto& fc : g.mesh.faces)
            for (int32_t x : fc)
                out.I32(x);
        out.U32(uint32_t(g.mesh.channels.size()));
        for (const auto& ch : g.mesh.channels)
        {
            out.U32(uint32_t(ch.coords.size()));
            for (const auto& p : ch.coords)
                for (float x : p)
                    out.F32(x);
            out.U32(uint32_t(ch.faces.size()));
            for (const auto& fc : ch.faces)
                for (int32_t x : fc)
                    out.I32(x);
        }
        out.I32(g.materialId);
    }

    out.U32(uint32_t(f.geometryRefs.size()));
    for (const auto& g : f.geometryRefs)
    {
        out.I32(g.key);
        out.I32(g.geometryId);
        w.Words(g.values);
    }

    out.U32(uint32_t(f.shapes.size()));
    for (const auto& s : f.shapes)
    {
        // Before 0x28000 the frame count precedes name and id. Later it follows flags, and a shape
        // with bit 0 set writes its external file and trailing fields, then skips its frames
        // entirely.
        if (f.version < 0x28000)
        {
            out.U32(uint32_t(s.frames.size()));
            out.String(s.name);
            out.I32(s.id);
        }
        else
        {
            out.String(s.name);
            out.I32(s.id);
            out.I32(s.flags);
            if (s.flags & 1)
            {
                out.String(s.externalFile);
                w.Words(s.values);
                out.U8(s.bool1);
                out.U8(s.bool2);
                out.U8(s.bool3);
                continue;
            }
            out.U32(uint32_t(s.frames.size()));
        }
        for (const auto& fr : s.frames)
        {
            out.U32(uint32_t(fr.data.size()));
            out.Bytes(fr.data.data(), fr.data.size());
            w.Words(fr.values);
        }
        w.Words(s.values);
        out.U8(s.bool1);
        out.U8(s.bool2);
        // bool3 is conditional only here, since the external branch above always writes it.
        if (f.version >= 0x25000)
            out.U8(s.bool3);
    }

    out.U32(uint32_t(f.emitters.size()));
    for (const auto& e : f.emitters)
        w.Emitter(e);

    out.U32(f.trailer);
    w.Words(f.trailerValues);
    // Moves the buffer out of the writer's vector rather than copying it.
    return std::move(out.Data());
}

} // namespace host
