#pragma once

#include <cstdint>

namespace host::PyroGraphics
{

// What the particle kit asks of the program's graphics: textures from its shape images,
// vertex memory for its quads and the calls that draw them. The kit never draws by itself.
// Results are 0 for success; objects handed out belong to the kit, which deletes them.

// A 32-bit image decoded from a shape frame: R, G, B, A bytes, rows top to bottom.
struct BitmapData
{
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// One kit vertex, 24 bytes: x, y, z (unused by the program), colour (ARGB), u, v. A quad is
// four of them: top-left, top-right, bottom-left, bottom-right.
constexpr int kVertexBytes = 24;
constexpr int kQuadBytes = 4 * kVertexBytes;

class ITexture
{
public:
    virtual ~ITexture() = default;
};

class IBitmap
{
public:
    virtual ~IBitmap() = default;
};

// Vertex memory the kit fills through GetData.
class IVertexBuffer
{
public:
    virtual int Lock() = 0;
    virtual int Unlock() = 0;
    virtual int OnDeviceLost() = 0;
    virtual int OnDeviceRestored() = 0;
    virtual void* GetData() = 0;
    virtual ~IVertexBuffer() = default;
};

// Vertex memory written at an offset.
class IVertexBuffer2
{
public:
    virtual int Write(uint32_t offset, const void* data, uint32_t bytes) = 0;
    virtual ~IVertexBuffer2() = default;
};

class IDevice
{
public:
    virtual int Initialize() = 0;
    // Blend factors numbered from 0: zero, one, source colour, inverse source colour, source
    // alpha, inverse source alpha, ...
    virtual int SetBlend(int source, int destination) = 0;
    virtual int CreateVertexBuffer(IVertexBuffer** out, uint32_t vertices, uint32_t vertexBytes,
                                   uint32_t flags) = 0;
    virtual int CreateVertexBuffer2(IVertexBuffer2** out, uint32_t vertices, uint32_t vertexBytes,
                                    uint32_t flags) = 0;
    virtual int CreateIndexBuffer(uint32_t indices) = 0;
    virtual int CreateTexture(ITexture** out, const BitmapData& bitmap) = 0;
    virtual int CreateBitmap(IBitmap** out, int width, int height, uint32_t value1, uint32_t value2) = 0;
    virtual int SetRenderState(int state, int value) = 0;
    virtual int SetTexture(ITexture* texture) = 0;
    virtual int DrawQuads(IVertexBuffer* buffer, uint32_t firstQuad, uint32_t quads) = 0;
    virtual int DrawQuads2(IVertexBuffer2* buffer, uint32_t firstQuad, uint32_t quads) = 0;
    virtual int EndDraw() = 0;
    virtual ~IDevice() = default;
};

} // namespace host::PyroGraphics
