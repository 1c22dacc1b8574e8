/*
 * Defines the two packed vertex layouts, an owning vertex array, and the batch that collects them.
 * Both layouts are byte-packed so their sizes, checked at compile time, match the strides given to
 * the device; the batch stores every vertex in the 36-byte form.
 */
#pragma once
// The render batch: consecutive primitives with the same draw state and textures go into one
// dynamic vertex buffer and are drawn with one call.

#include "engine/render/BlendPreset.h"
#include "engine/render/RenderTexture.h"
#include "host/GpuDevice.h"

#include <cstdint>

#pragma pack(push, 1)
struct sVertexXYZDST1
{
    float x, y, z;
    uint32_t diffuse;  // ARGB
    uint32_t specular; // ARGB
    float u, v;
};
struct sVertexXYZDST2
{
    float x, y, z;
    uint32_t diffuse;
    uint32_t specular;
    float u, v;
    float u2, v2;
};
#pragma pack(pop)
// Stride is 36, so the wide layout must stay exactly that size.
static_assert(sizeof(sVertexXYZDST1) == 28 && sizeof(sVertexXYZDST2) == 36);

template <class T> struct sVertexArrayTemplate
{
    T* data = nullptr;
    int count = 0;

    sVertexArrayTemplate() = default;
    // A count of zero or less gives an empty array; copies are forbidden because the destructor
    // frees the data.
    explicit sVertexArrayTemplate(int n) : data(n > 0 ? new T[size_t(n)]() : nullptr), count(n > 0 ? n : 0) {}
    sVertexArrayTemplate(const sVertexArrayTemplate&) = delete;
    sVertexArrayTemplate& operator=(const sVertexArrayTemplate&) = delete;
    virtual ~sVertexArrayTemplate() { delete[] data; }
};

// The engine's quad list: four vertices per primitive, top-left, top-right, bottom-left, bottom-right.
constexpr int grPrimQuadList = 7;

class grRenderBatch
{
public:
    // Capacity is the vertex ring's length; MaxPrimitives caps one run.
    static constexpr int Capacity = 2048;
    static constexpr int Stride = 36;
    static constexpr int MaxPrimitives = 1024;
    // Equals Capacity / 4, so a run of quads always fits the index buffer.
    static constexpr int MaxQuads = 512;

    void CreateBuffers();
    void ReleaseBuffers();
    void Reset();
    void Prepare(int primType, int vertexCount, int primCount, const BlendPreset& state,
                 const grDeviceTexture* tex0, const grDeviceTexture* tex1);
    void Append28(const sVertexXYZDST1* vertices, int vertexCount, int primType, int primCount,
                  const BlendPreset& state, const grDeviceTexture* tex0, const grDeviceTexture* tex1);
    void Append36(const sVertexXYZDST2* vertices, int vertexCount, int primType, int primCount,
                  const BlendPreset& state, const grDeviceTexture* tex0, const grDeviceTexture* tex1);
    void Flush();

    int PendingPrimitives() const { return pendingPrims; }
    int PendingVertices() const { return pendingVerts; }
    host::GpuBuffer VertexBuffer() const { return vertexBuffer; }
    host::GpuBuffer IndexBuffer() const { return indexBuffer; }

private:
    void Append(const sVertexXYZDST2* vertices, int vertexCount, int primCount);
    void ApplyState();

    BlendPreset state;
    const grDeviceTexture* texture0 = nullptr;
    const grDeviceTexture* texture1 = nullptr;
    int primType = 0;
    int pendingPrims = 0;
    int pendingVerts = 0;
    // Vertices from startVertex up to nextVertex form the pending run; nextVertex is where the
    // next Append writes.
    int startVertex = 0;
    int nextVertex = 0;
    // Handles are 0 when not created.
    host::GpuBuffer vertexBuffer = 0;
    host::GpuBuffer indexBuffer = 0;
};

grRenderBatch& grBatch();
// The renderer's own default draw state with the given operations.
BlendPreset grMakePreset(uint8_t colourOp, uint8_t alphaOp, uint8_t colourOp1, uint8_t blend);
void grFlush();
