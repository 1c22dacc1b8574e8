/*
 * Lets the particle library draw through the engine's renderer. A texture wraps a sprite made from
 * the library's bitmap and releases it when destroyed. Vertex buffers are fixed blocks of kBytes
 * bytes. SetBlend and SetTexture set the state that DrawQuads uses when it decodes quads from a
 * buffer and appends them to the render batch, and DrawQuads2 unwraps its adaptor and takes the
 * same path.
 */
#include "engine/particles/PyroGraphicsAdaptor.h"

#include "engine/particles/PyroSprite.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"

#include <cstring>
#include <new>
#include <vector>

namespace PyroParticles
{

namespace
{

float FloatAt(const uint8_t* p)
{
    // Bytes are read little-endian whatever the host's byte order, and memcpy reinterprets the
    // bits as a float.
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

uint32_t U32At(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

CPyroTexture::CPyroTexture(CPyroSprite* sprite) : m_sprite(sprite) {}

CPyroTexture::~CPyroTexture()
{
    sprRelease(m_sprite);
}

CPyroVertexBuffer::CPyroVertexBuffer() : m_memory(new uint8_t[kBytes]()) {}

int PyroGraphics::CVertexBuffer2Adaptor::Write(uint32_t offset, const void* data, uint32_t bytes)
{
    // The sum is taken in 64 bits, so a large offset cannot wrap past the check.
    if (!m_buffer || uint64_t(offset) + bytes > CPyroVertexBuffer::kBytes)
        return -1;
    m_buffer->Lock();
    std::memcpy(static_cast<uint8_t*>(m_buffer->GetData()) + offset, data, bytes);
    m_buffer->Unlock();
    return 0;
}

CPyroGraphics::CPyroGraphics() : m_state(grMakePreset(4, 4, 1, 0x65)) {}

int CPyroGraphics::SetBlend(int source, int destination)
{
    // Each factor is stored plus one, the source in the low nibble and the destination in the high
    // one, so 4 and 5 give 0x65, the value the state starts with.
    m_state.blend = uint8_t(((source + 1) & 15) | ((destination + 1) & 15) << 4);
    return 0;
}

int CPyroGraphics::CreateVertexBuffer(host::PyroGraphics::IVertexBuffer** out, uint32_t, uint32_t, uint32_t)
{
    *out = new (std::nothrow) CPyroVertexBuffer;
    return *out ? 0 : -1;
}

int CPyroGraphics::CreateVertexBuffer2(host::PyroGraphics::IVertexBuffer2** out, uint32_t, uint32_t, uint32_t)
{
    *out = nullptr;
    try
    {
        // The buffer leaves its unique_ptr only after the adaptor exists, so a bad_alloc from the
        // adaptor frees it.
        auto buffer = std::make_unique<CPyroVertexBuffer>();
        *out = new PyroGraphics::CVertexBuffer2Adaptor(buffer.get());
        buffer.release();
        return 0;
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
}

int CPyroGraphics::CreateTexture(host::PyroGraphics::ITexture** out,
                                 const host::PyroGraphics::BitmapData& bitmap)
{
    *out = nullptr;
    if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0)
        return -1;
    try
    {
        auto texture =
            std::make_unique<CPyroTexture>(new CPyroSprite(bitmap.pixels, bitmap.width, bitmap.height));
        texture->Sprite()->EnsureLoaded();
        // On failure the texture goes out of scope, and its destructor releases the sprite.
        if (!texture->Sprite()->IsLoaded())
            return -1;
        *out = texture.release();
        return 0;
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
}

int CPyroGraphics::CreateBitmap(host::PyroGraphics::IBitmap** out, int width, int height, uint32_t value1,
                                uint32_t value2)
{
    *out = new (std::nothrow) PyroGraphics::CBitmap(width, height, value1, value2);
    return *out ? 0 : -1;
}

int CPyroGraphics::SetTexture(host::PyroGraphics::ITexture* texture)
{
    // The cast holds only for textures made by CreateTexture.
    m_texture = static_cast<CPyroTexture*>(texture);
    return 0;
}

int CPyroGraphics::DrawQuads(host::PyroGraphics::IVertexBuffer* buffer, uint32_t firstQuad, uint32_t quads)
{
    if (quads == 0)
        return 0;
    constexpr uint32_t capacity = CPyroVertexBuffer::kBytes / host::PyroGraphics::kQuadBytes;
    if (!buffer || firstQuad >= capacity || quads > capacity - firstQuad)
        return -1;
    // With no texture, no open scene or a sprite that won't load, nothing is drawn but 0 is still
    // returned.
    if (!m_texture || !grIsSceneOpen())
        return 0;
    m_texture->Sprite()->EnsureLoaded();
    if (!m_texture->Sprite()->IsLoaded())
        return 0;
    const CSpritePiece& piece = *m_texture->Sprite()->Piece();
    const CBaseTexture* page = piece.texture;
    float w = float(page->width), h = float(page->height);
    // The library's coordinates span the whole bitmap and are mapped onto the sprite's piece of
    // its page. With tx0 64 and tx1 128 on a 256-wide page, u 0.5 becomes 0.5 × 0.25 + 0.25 =
    // 0.375.
    float su = float(piece.tx1 - piece.tx0) / w, ou = float(piece.tx0) / w;
    float sv = float(piece.ty1 - piece.ty0) / h, ov = float(piece.ty0) / h;

    std::vector<sVertexXYZDST1> vertices(size_t(quads) * 4);
    const uint8_t* p =
        static_cast<const uint8_t*>(buffer->GetData()) + size_t(firstQuad) * host::PyroGraphics::kQuadBytes;
    for (auto& v : vertices)
    {
        // Each vertex holds x at byte 0, y at 4, colour at 12, and u and v at 16 and 20. Bytes 8
        // to 11 are not read, and z is set to 0.
        v.x = FloatAt(p);
        v.y = FloatAt(p + 4);
        v.z = 0.0f;
        v.diffuse = U32At(p + 12);
        v.specular = 0;
        v.u = FloatAt(p + 16) * su + ou;
        v.v = FloatAt(p + 20) * sv + ov;
        p += host::PyroGraphics::kVertexBytes;
    }
    grBatch().Append28(vertices.data(), int(vertices.size()), grPrimQuadList, int(quads), m_state, page,
                       nullptr);
    return 0;
}

int CPyroGraphics::DrawQuads2(host::PyroGraphics::IVertexBuffer2* buffer, uint32_t firstQuad, uint32_t quads)
{
    auto* adaptor = static_cast<PyroGraphics::CVertexBuffer2Adaptor*>(buffer);
    return DrawQuads(adaptor ? adaptor->Buffer() : nullptr, firstQuad, quads);
}

} // namespace PyroParticles
