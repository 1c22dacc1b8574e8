/*
 * Parses a particle file's records into PyroFileData and then links them up. The free function
 * reads a fixed sequence (embedded files, materials, geometries, geometry references, shapes,
 * emitters, trailer), and Reader handles the nested parts: curves, emitters, particle types,
 * meshes and shapes. Before any list is resized, its count is checked against the remaining bytes
 * times a minimum record size, so a damaged count fails as a short read instead of a huge
 * allocation. Emitters and particle types recurse into each other with a depth limit. PyroResolve
 * must run afterwards: it prunes shapes and turns stored ids into indices, with -1 for none.
 */
#include "host/particles/PyroFormat.h"

#include "host/particles/PyroArchive.h"
#include "host/particles/PyroErrors.h"

#include <algorithm>
#include <set>

namespace host
{

namespace
{

// Smallest size of each record on disk, for checking counts before allocating.
constexpr size_t kKeyBytes = 28;
// A curve needs at least kCurveBytes even with no keys, so a record of kCurves curves needs that
// many times as much.
constexpr size_t kCurveBytes = 8;
constexpr size_t kEmitterBytes = PyroEmitterData::kCurves * kCurveBytes;
constexpr size_t kTypeBytes = PyroParticleTypeData::kCurves * kCurveBytes;

// Emitters nest inside particle types; a deeper file is taken as damaged rather than
// followed until the stack runs out.
constexpr int kMaxNesting = 32;

// Where the version-dependent curves of a particle type sit.
constexpr int kTypeCurvesFrom26 = 16; // three curves from version 0x26000
constexpr int kTypeCurveFrom27 = 26;  // one curve from version 0x27000

class Reader
{
public:
    Reader(PyroArchiveReader& in, uint32_t version) : in_(in), v_(version) {}

    // Reads N 32-bit words in order into the fixed array.
    template <size_t N> void Words(std::array<PyroWord, N>& out)
    {
        for (auto& w : out)
            w = in_.U32();
    }

    void Curve(PyroCurve& c)
    {
        // Count reads the key count and checks that kKeyBytes per key remain; each key's values
        // are then read as floats.
        size_t n = in_.Count(kKeyBytes);
        c.keys.resize(n);
        for (auto& k : c.keys)
            for (auto& x : k.v)
                x = in_.F32();
        c.flag = in_.Bool();
    }

    void Curves(PyroCurve* c, int n)
    {
        for (int i = 0; i < n; ++i)
            Curve(c[i]);
    }

    // depth counts emitter nesting through particle types; the top-level emitters start at 0.
    void Emitter(PyroEmitterData& e, int depth)
    {
        if (depth > kMaxNesting)
            throw PyroException("Invalid or corrupted .pyro file: emitters nested too deep");
        // Curves 0 to 12 are always stored first.
        Curves(&e.curves[0], 13);
        if (v_ >= 0x25000)
            Curve(e.curves[13]);
        else
        {
            // Older files have no curve 13: it takes curve 12's keys before they are doubled, e.g.
            // a key value of 0.5 stays 0.5 in curve 13 and becomes 1.0 in curve 12.
            e.curves[13] = e.curves[12];
            for (auto& k : e.curves[12].keys)
                k.v[1] *= 2.0f;
        }
        Curves(&e.curves[14], 2);
        Words(e.values1);
        // Curve 16 follows the first words, so the curve indices do not follow file order.
        Curve(e.curves[16]);
        size_t types = in_.Count(kTypeBytes);
        e.types.resize(types);
        for (auto& t : e.types)
            ParticleType(t, depth);
        e.name = in_.String();
        Words(e.values2);
        e.bool1 = in_.Bool();
        e.value3 = in_.U32();
        // Before 0x25000 only one value is stored, and value4 repeats it.
        e.value4 = v_ >= 0x25000 ? in_.U32() : e.value3;
        e.bool2 = in_.Bool();
        e.bool3 = in_.Bool();
        e.value5 = in_.U32();
        e.flags = in_.I32();
        // Curves 17 to 19 come last, after the flags.
        Curves(&e.curves[17], 3);
        Words(e.values6);
    }

    void ParticleType(PyroParticleTypeData& t, int depth)
    {
        // The shape id is only present when this word is nonzero.
        t.hasShape = in_.I32() != 0;
        if (t.hasShape)
            t.shapeId = in_.I32();
        t.name = in_.String();
        t.bool1 = in_.Bool();
        Words(t.values1);
        t.bool2 = in_.Bool();
        t.bool3 = in_.Bool();
        t.flags = in_.I32();
        t.keyTable.resize(in_.Count(20));
        for (auto& row : t.keyTable)
            Words(row);
        t.keyTableValue = in_.U32();
        t.keyTableFlag = in_.Bool();

        PyroCurve* c = t.curves.data();
        Curves(c, 16);
        // Before 0x26000 curves 16 to 18 are absent and copy curves 13 to 15.
        if (v_ >= 0x26000)
            Curves(c + kTypeCurvesFrom26, 3);
        else
            for (int i = 0; i < 3; ++i)
                c[kTypeCurvesFrom26 + i] = c[13 + i];
        Curves(c + 19, 7);
        // Before 0x27000 curve 26 is absent and gets one default key with its flag cleared.
        if (v_ >= 0x27000)
            Curve(c[kTypeCurveFrom27]);
        else
        {
            c[kTypeCurveFrom27].keys.assign(1, PyroKey{});
            c[kTypeCurveFrom27].flag = false;
        }
        t.value2 = in_.U32();
        t.bool4 = in_.Bool();
        Curves(c + 27, 3);

        // Nested emitters are read at depth + 1, so the limit counts levels of nesting.
        t.nested.resize(in_.Count(kEmitterBytes));
        for (auto& e : t.nested)
            Emitter(e, depth + 1);

        Words(t.values3);
        // Curves 30 to 38, then 39 to 41 below, complete the particle type's curves.
        Curves(c + 30, 9);
        t.links.resize(in_.Count(16));
        for (auto& l : t.links)
        {
            l.refKey = in_.I32();
            Words(l.values);
            l.flag = in_.Bool();
        }
        t.bool5 = in_.Bool();
        t.value4 = in_.U32();
        Curves(c + 39, 3);
        Words(t.values5);
    }

    void Mesh(PyroMesh& m)
    {
        m.vertices.resize(in_.Count(12));
        for (auto& v : m.vertices)
            for (auto& x : v)
                x = in_.F32();
        m.faces.resize(in_.Count(12));
        for (auto& f : m.faces)
            for (auto& x : f)
                x = in_.I32();
        uint32_t channels = in_.U32();
        // The channel count is capped outright, and Require then checks 8 bytes per channel
        // remain; the product is taken in 64 bits so it cannot overflow.
        if (channels > 128)
            throw PyroException("Unsupported .pyro file: " + std::to_string(channels) +
                                " texture channels (at most 128)");
        in_.Require(uint64_t(channels) * 8);
        m.channels.resize(channels);
        for (auto& ch : m.channels)
        {
            ch.coords.resize(in_.Count(8));
            for (auto& p : ch.coords)
                for (auto& x : p)
                    x = in_.F32();
            ch.faces.resize(in_.Count(12));
            for (auto& f : ch.faces)
                for (auto& x : f)
                    x = in_.I32();
        }
    }

    void Shape(PyroShape& s)
    {
        size_t frames = 0;
        // Before 0x28000 the frame count comes first and there are no flags; from 0x28000 it
        // follows name, id and flags.
        if (v_ < 0x28000)
        {
            frames = in_.Count(12);
            s.name = in_.String();
            s.id = in_.I32();
        }
        else
        {
            s.name = in_.String();
            s.id = in_.I32();
            s.flags = in_.I32();
            // Flag bit 0 marks a shape stored outside the file; its file name is read only to put
            // it in the message.
            if (s.flags & 1)
                throw PyroException("Unsupported .pyro file: shape '" + s.name +
                                    "' names the external file '" + in_.String() + "'");
            frames = in_.Count(12);
        }
        s.frames.resize(frames);
        for (auto& f : s.frames)
        {
            uint32_t n = in_.U32();
            // The blob length is checked against the remaining bytes before the buffer is sized.
            in_.Require(n);
            f.data.resize(n);
            in_.Bytes(f.data.data(), n);
            Words(f.values);
        }
        Words(s.values);
        s.bool1 = in_.U8();
        s.bool2 = in_.U8();
        // The third byte exists only from version 0x25000.
        if (v_ >= 0x25000)
            s.bool3 = in_.U8();
    }

private:
    PyroArchiveReader& in_;
    uint32_t v_;
};

// Walks every particle type, including those of nested emitters, and gathers each shape id in use.
void CollectShapeIds(const PyroEmitterData& e, std::set<int32_t>& ids)
{
    for (const auto& t : e.types)
    {
        if (t.hasShape)
            ids.insert(t.shapeId);
        for (const auto& n : t.nested)
            CollectShapeIds(n, ids);
    }
}

// Linear search; the first match wins, and -1 means no element has the id.
template <class T, class Id> int IndexOf(const std::vector<T>& v, int32_t id, Id idOf)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (idOf(v[i]) == id)
            return int(i);
    return -1;
}

void ResolveEmitter(PyroEmitterData& e, const PyroFileData& f)
{
    for (auto& t : e.types)
    {
        // Indices refer to f.shapes as it stands at resolve time, which is after unused shapes are
        // removed.
        t.shape = t.hasShape ? IndexOf(f.shapes, t.shapeId, [](const PyroShape& s) { return s.id; }) : -1;
        for (auto& l : t.links)
            l.geometryRef = IndexOf(f.geometryRefs, l.refKey, [](const PyroGeometryRef& r) { return r.key; });
        for (auto& n : t.nested)
            ResolveEmitter(n, f);
    }
}


} // namespace

void PyroReadRecords(PyroArchiveReader& in, PyroFileData& f)
{
    // The magic and the version range are checked before any record is read.
    if (in.U32() != kPyroMagic)
        throw PyroException("Invalid .pyro file ID");
    f.version = in.U32();
    if (f.version < kPyroVersionMin)
        throw PyroException("File was saved using old Pyro editor. Please, update this .pyro file.");
    if (f.version > kPyroVersionMax)
        throw PyroException("File was saved using new Pyro editor. Please, make sure your are using SDK from "
                            "the same distribution.");
    Reader r(in, f.version);

    // Each embedded file is an id, a name and a length-prefixed blob whose length is checked
    // before allocation.
    f.files.resize(in.Count(9));
    for (auto& e : f.files)
    {
        e.id = in.I32();
        e.name = in.String();
        uint32_t n = in.U32();
        in.Require(n);
        e.data.resize(n);
        in.Bytes(e.data.data(), n);
    }

    f.materials.resize(in.Count(64));
    for (auto& m : f.materials)
    {
        r.Words(m.values);
        m.hasMap = in.I32() != 0;
        if (m.hasMap)
        {
            r.Words(m.mapValues);
            m.mapFileId = in.I32();
        }
        m.secondFlag = in.I32();
    }

    f.geometries.resize(in.Count(73));
    for (auto& g : f.geometries)
    {
        g.type = in.I32();
        // Only geometry type 1 can be read; any other stops the load.
        if (g.type != 1)
            throw PyroException("Unsupported .pyro file: geometry type " + std::to_string(g.type));
        g.id = in.I32();
        g.name = in.String();
        r.Words(g.values);
        r.Mesh(g.mesh);
        g.materialId = in.I32();
    }

    f.geometryRefs.resize(in.Count(20));
    for (auto& g : f.geometryRefs)
    {
        g.key = in.I32();
        g.geometryId = in.I32();
        r.Words(g.values);
    }

    f.shapes.resize(in.Count(19));
    for (auto& s : f.shapes)
        r.Shape(s);

    f.emitters.resize(in.Count(kEmitterBytes));
    for (auto& e : f.emitters)
        r.Emitter(e, 0);

    f.trailer = in.U32();
    r.Words(f.trailerValues);
}

void PyroResolve(PyroFileData& f, bool keepUnusedShapes)
{
    // Pruning happens before any index is resolved, so the shape indices in particle types point
    // into the pruned list.
    if (!keepUnusedShapes)
    {
        std::set<int32_t> used;
        for (const auto& e : f.emitters)
            CollectShapeIds(e, used);
        // A shape is kept when any particle type of any emitter, at any depth, names its id.
        std::erase_if(f.shapes, [&](const PyroShape& s) { return !used.count(s.id); });
    }
    for (auto& m : f.materials)
        m.mapFile =
            m.hasMap ? IndexOf(f.files, m.mapFileId, [](const PyroEmbeddedFile& e) { return e.id; }) : -1;
    for (auto& g : f.geometries)
        g.material = IndexOf(f.materials, g.materialId, [](const PyroMaterial& m) { return m.Id(); });
    for (auto& g : f.geometryRefs)
        g.geometry = IndexOf(f.geometries, g.geometryId, [](const PyroGeometry& x) { return x.id; });
    for (auto& e : f.emitters)
        ResolveEmitter(e, f);
}


} // namespace host
