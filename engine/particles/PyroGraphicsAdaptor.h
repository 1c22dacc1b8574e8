#pragma once

#include "engine/render/BlendPreset.h"
#include "host/particles/PyroDeviceInterface.h"

#include <cstdint>
#include <memory>

class CPyroSprite;

namespace PyroParticles
{

// A particle texture: one registered particle sprite holding the kit's pixels. Deleting the
// texture releases the sprite.
class CPyroTexture : public host::PyroGraphics::ITexture
{
public:
    explicit CPyroTexture(CPyroSprite* sprite);
    ~CPyroTexture() override;
    CPyroTexture(const CPyroTexture&) = delete;
    CPyroTexture& operator=(const CPyroTexture&) = delete;
    CPyroSprite* Sprite() const { return m_sprite; }

private:
    CPyroSprite* m_sprite;
};

// Plain memory for 512 quads of four 24-byte vertices.
class CPyroVertexBuffer : public host::PyroGraphics::IVertexBuffer
{
public:
    static constexpr uint32_t kBytes = 512 * host::PyroGraphics::kQuadBytes;

    CPyroVertexBuffer();
    int Lock() override { return 0; }
    int Unlock() override { return 0; }
    int OnDeviceLost() override { return 0; }
    int OnDeviceRestored() override { return 0; }
    void* GetData() override { return m_memory.get(); }

private:
    std::unique_ptr<uint8_t[]> m_memory;
};

namespace PyroGraphics
{

// The second vertex-buffer interface over a CPyroVertexBuffer, which it owns.
class CVertexBuffer2Adaptor : public host::PyroGraphics::IVertexBuffer2
{
public:
    explicit CVertexBuffer2Adaptor(CPyroVertexBuffer* buffer) : m_buffer(buffer) {}
    ~CVertexBuffer2Adaptor() override { delete m_buffer; }
    // Lock, copy, unlock; a write past the buffer's end is refused (-1).
    int Write(uint32_t offset, const void* data, uint32_t bytes) override;
    CPyroVertexBuffer* Buffer() const { return m_buffer; }

private:
    CPyroVertexBuffer* m_buffer;
};

class CBitmap : public host::PyroGraphics::IBitmap
{
public:
    CBitmap(int width, int height, uint32_t value1, uint32_t value2)
        : width(width), height(height), value1(value1), value2(value2)
    {
    }
    int width, height;
    uint32_t value1, value2;
};

} // namespace PyroGraphics

// The graphics device the particle kit draws through: its textures are particle sprites on
// shared atlas pages, its quads go into the render batch.
class CPyroGraphics : public host::PyroGraphics::IDevice
{
public:
    CPyroGraphics();

    int Initialize() override { return 0; }
    // Kit factors (numbered from 0) become the batch's blend byte: (source + 1) in the low
    // four bits, (destination + 1) in the high ones.
    int SetBlend(int source, int destination) override;
    // Failures answer -1 and hand out nothing.
    int CreateVertexBuffer(host::PyroGraphics::IVertexBuffer** out, uint32_t vertices, uint32_t vertexBytes,
                           uint32_t flags) override;
    int CreateVertexBuffer2(host::PyroGraphics::IVertexBuffer2** out, uint32_t vertices, uint32_t vertexBytes,
                            uint32_t flags) override;
    int CreateIndexBuffer(uint32_t) override { return -1; }
    int CreateTexture(host::PyroGraphics::ITexture** out,
                      const host::PyroGraphics::BitmapData& bitmap) override;
    int CreateBitmap(host::PyroGraphics::IBitmap** out, int width, int height, uint32_t value1,
                     uint32_t value2) override;
    int SetRenderState(int, int) override { return 0; }
    int SetTexture(host::PyroGraphics::ITexture* texture) override;
    // Quads firstQuad .. firstQuad + quads - 1 of the buffer, in one batch call.
    int DrawQuads(host::PyroGraphics::IVertexBuffer* buffer, uint32_t firstQuad, uint32_t quads) override;
    int DrawQuads2(host::PyroGraphics::IVertexBuffer2* buffer, uint32_t firstQuad, uint32_t quads) override;
    int EndDraw() override { return 0; }

    const BlendPreset& State() const { return m_state; }
    CPyroTexture* Texture() const { return m_texture; }

private:
    CPyroTexture* m_texture = nullptr;
    BlendPreset m_state;
};

} // namespace PyroParticles
