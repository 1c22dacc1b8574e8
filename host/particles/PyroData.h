#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host
{

// The records of a particle-library file as they are stored. Numbers whose meaning the kit
// does not use are kept as raw 4-byte words so that writing a read file gives the same bytes.

constexpr uint32_t kPyroMagic = 0x4F525950; // "PYRO"
constexpr uint32_t kPyroVersionMin = 0x24000;
constexpr uint32_t kPyroVersionMax = 0x28000;

using PyroWord = uint32_t;

// One key of a curve: seven values. The kit reads value 0 as the key's time and value 1 as
// the curve's value there; the other five are kept.
struct PyroKey
{
    std::array<float, 7> v{};
};

struct PyroCurve
{
    std::vector<PyroKey> keys;
    bool flag = false;
};

struct PyroEmbeddedFile
{
    int32_t id = 0;
    std::string name;
    std::vector<uint8_t> data;
};

struct PyroMaterial
{
    std::array<PyroWord, 14> values{}; // values[0] is the material's id
    bool hasMap = false;
    std::array<PyroWord, 5> mapValues{};
    int32_t mapFileId = 0;
    int32_t secondFlag = 0;
    int mapFile = -1; // index of the embedded file, -1 for none

    int32_t Id() const { return int32_t(values[0]); }
};

struct PyroTexChannel
{
    std::vector<std::array<float, 2>> coords;
    std::vector<std::array<int32_t, 3>> faces;
};

struct PyroMesh
{
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int32_t, 3>> faces;
    std::vector<PyroTexChannel> channels;
};

struct PyroGeometry
{
    int32_t type = 1;
    int32_t id = 0;
    std::string name;
    std::array<PyroWord, 12> values{};
    PyroMesh mesh;
    int32_t materialId = 0;
    int material = -1;
};

struct PyroGeometryRef
{
    int32_t key = 0;
    int32_t geometryId = 0;
    std::array<PyroWord, 3> values{};
    int geometry = -1;
};

struct PyroFrame
{
    std::vector<uint8_t> data; // an encoded image (PNG, JPEG, TGA, ...)
    std::array<PyroWord, 2> values{};
};

struct PyroShape
{
    std::string name;
    int32_t id = 0;
    int32_t flags = 0;        // stored from version 0x28000
    std::string externalFile; // with flag bit 0, in place of frames; the reader refuses it
    std::vector<PyroFrame> frames;
    std::array<PyroWord, 2> values{};
    uint8_t bool1 = 0, bool2 = 0, bool3 = 0;
};

struct PyroLink
{
    int32_t refKey = 0;
    std::array<PyroWord, 2> values{};
    bool flag = false;
    int geometryRef = -1;
};

struct PyroEmitterData;

struct PyroParticleTypeData
{
    static constexpr int kCurves = 42;

    bool hasShape = false;
    int32_t shapeId = 0;
    int shape = -1; // index into the file's shapes, -1 for none

    std::string name;
    bool bool1 = false;
    std::array<PyroWord, 2> values1{};
    bool bool2 = false, bool3 = false;
    int32_t flags = 0;

    std::vector<std::array<PyroWord, 5>> keyTable;
    PyroWord keyTableValue = 0;
    bool keyTableFlag = false;

    // 16 + 3 + 7 + 1 + 3 (after one value and a boolean) + 9 + 3, in file order.
    std::array<PyroCurve, kCurves> curves;
    PyroWord value2 = 0;
    bool bool4 = false;

    std::vector<PyroEmitterData> nested;

    std::array<PyroWord, 4> values3{};
    std::vector<PyroLink> links;
    bool bool5 = false;
    PyroWord value4 = 0;
    std::array<PyroWord, 2> values5{};
};

struct PyroEmitterData
{
    static constexpr int kCurves = 20;

    // 16 curves, then one after values1, then three after the flags.
    std::array<PyroCurve, kCurves> curves;
    std::array<PyroWord, 2> values1{};
    std::vector<PyroParticleTypeData> types;
    std::string name;
    std::array<PyroWord, 4> values2{};
    bool bool1 = false;
    PyroWord value3 = 0, value4 = 0;
    bool bool2 = false, bool3 = false;
    PyroWord value5 = 0;
    int32_t flags = 0;
    std::array<PyroWord, 2> values6{};
};

struct PyroFileData
{
    uint32_t version = kPyroVersionMax;
    std::vector<PyroEmbeddedFile> files;
    std::vector<PyroMaterial> materials;
    std::vector<PyroGeometry> geometries;
    std::vector<PyroGeometryRef> geometryRefs;
    std::vector<PyroShape> shapes;
    std::vector<PyroEmitterData> emitters;
    PyroWord trailer = 0;
    std::array<PyroWord, 12> trailerValues{};
};

} // namespace host
