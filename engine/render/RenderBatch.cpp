/*
 * Collects primitives into a ring of 2048 vertices in one dynamic vertex buffer and draws each run
 * with a single call. Prepare runs before each Append and flushes the pending run when the type,
 * preset or textures change or the run would outgrow the buffer. Flush sends the preset, vertex
 * format, stream and textures through the shared grRenderer caches and draws from startVertex.
 * CreateBuffers must run first, since Append does nothing without a vertex buffer.
 */
#include "engine/render/RenderBatch.h"

#include "engine/render/RenderGlobals.h"

#include <cstring>
#include <vector>

using host::SamplerState;
using host::StageState;

grRenderBatch& grBatch()
{
    static grRenderBatch batch;
    return batch;
}

BlendPreset grMakePreset(uint8_t colourOp, uint8_t alphaOp, uint8_t colourOp1, uint8_t blend)
{
    // Built in place: no blend adjustment as the game's constructor makes.
    BlendPreset p;
    p.colourOp0 = colourOp;
    p.alphaOp0 = alphaOp;
    p.colourOp1 = colourOp1;
    p.blend = blend;
    p.writeMask = 15;
    return p;
}

void grFlush()
{
    // Batched primitives are only drawn between the scene's begin and end.
    if (grIsSceneOpen())
        grBatch().Flush();
}

void grRenderBatch::CreateBuffers()
{
    host::GpuDevice* dev = grR().device;
    if (!grHasDevice())
        return;
    if (!vertexBuffer)
        vertexBuffer = dev->CreateVertexBuffer(Capacity * Stride);
    if (!indexBuffer)
    {
        // The index buffer holds 512 quads of six 16-bit indices, 6144 bytes, and is filled once
        // because the pattern never changes.
        indexBuffer = dev->CreateIndexBuffer(MaxQuads * 6 * 2);
        if (!indexBuffer)
            return;
        auto* p =
            static_cast<uint8_t*>(dev->LockBuffer(indexBuffer, 0, MaxQuads * 6 * 2, host::gpu::LockDiscard));
        if (!p)
            return;
        for (int k = 0; k < MaxQuads; ++k)
        {
            // Quad k's vertices come top-left, top-right, bottom-left, bottom-right, so triangles
            // (0,1,2) and (2,1,3) cover it; for k = 1 that gives 4,5,6,6,5,7. The largest index,
            // 2047, fits in 16 bits.
            const uint16_t q[6] = {uint16_t(4 * k),     uint16_t(4 * k + 1), uint16_t(4 * k + 2),
                                   uint16_t(4 * k + 2), uint16_t(4 * k + 1), uint16_t(4 * k + 3)};
            for (int i = 0; i < 6; ++i)
            {
                p[(k * 6 + i) * 2] = uint8_t(q[i] & 0xFF);
                p[(k * 6 + i) * 2 + 1] = uint8_t(q[i] >> 8);
            }
        }
        dev->UnlockBuffer(indexBuffer);
    }
}

void grRenderBatch::ReleaseBuffers()
{
    host::GpuDevice* dev = grR().device;
    if (dev)
    {
        if (vertexBuffer)
            dev->ReleaseBuffer(vertexBuffer);
        if (indexBuffer)
            dev->ReleaseBuffer(indexBuffer);
    }
    vertexBuffer = indexBuffer = 0;
    // Clearing the cached stream makes the next Flush bind the new vertex buffer instead of
    // trusting the old handle.
    grR().lastStream = 0;
    startVertex = nextVertex = 0;
}

void grRenderBatch::Reset()
{
    // Only the run's description is cleared; the buffers and ring positions stay.
    state = grMakePreset(1, 1, 1, 0x65);
    pendingPrims = pendingVerts = 0;
    texture0 = texture1 = nullptr;
    primType = 0;
}

void grRenderBatch::Prepare(int type, int vertexCount, int primCount, const BlendPreset& s,
                            const grDeviceTexture* tex0, const grDeviceTexture* tex1)
{
    // The run continues only if everything matches and both totals stay below their limits; the
    // vertex limit also keeps a quad list under 512 quads, the size of the index buffer.
    bool same = type == primType && s == state && tex0 == texture0 && tex1 == texture1 &&
                pendingVerts + vertexCount < Capacity && pendingPrims + primCount < MaxPrimitives;
    // A flush is also forced when the vertices would reach the end of the ring, because Append
    // then restarts at vertex 0 and the run must stay contiguous from startVertex. With nextVertex
    // 2046 and four vertices, 2050 passes 2048.
    if (!same || nextVertex + vertexCount >= Capacity)
        Flush();
    primType = type;
    state = s;
    texture0 = tex0;
    texture1 = tex1;
}

void grRenderBatch::Append(const sVertexXYZDST2* vertices, int vertexCount, int primCount)
{
    host::GpuDevice* dev = grR().device;
    if (!vertexBuffer || !grHasDevice() || vertexCount <= 0 || vertexCount > Capacity)
        return;
    // No-overwrite puts the new vertices after those the device may still be reading; wrapping
    // discards the buffer and starts again at 0.
    uint32_t mode = host::gpu::LockNoOverwrite;
    if (vertexCount + nextVertex >= Capacity)
    {
        nextVertex = startVertex = 0;
        mode = host::gpu::LockDiscard;
    }
    void* p = dev->LockBuffer(vertexBuffer, nextVertex * Stride, vertexCount * Stride, mode);
    if (!p)
        return; // nothing is drawn when the buffer cannot be locked
    nextVertex += vertexCount;
    std::memcpy(p, vertices, size_t(vertexCount) * Stride);
    dev->UnlockBuffer(vertexBuffer);
    pendingVerts += vertexCount;
    pendingPrims += primCount;
}

void grRenderBatch::Append28(const sVertexXYZDST1* vertices, int vertexCount, int type, int primCount,
                             const BlendPreset& s, const grDeviceTexture* tex0, const grDeviceTexture* tex1)
{
    if (vertexCount <= 0)
        return;
    Prepare(type, vertexCount, primCount, s, tex0, tex1);
    std::vector<sVertexXYZDST2> wide(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const sVertexXYZDST1& a = vertices[i];
        wide[size_t(i)] = {a.x, a.y, a.z, a.diffuse, a.specular, a.u, a.v, 0.0f, 0.0f};
    }
    Append(wide.data(), vertexCount, primCount);
}

void grRenderBatch::Append36(const sVertexXYZDST2* vertices, int vertexCount, int type, int primCount,
                             const BlendPreset& s, const grDeviceTexture* tex0, const grDeviceTexture* tex1)
{
    if (vertexCount <= 0)
        return;
    Prepare(type, vertexCount, primCount, s, tex0, tex1);
    Append(vertices, vertexCount, primCount);
}

void grRenderBatch::ApplyState()
{
    grRenderer& r = grR();
    const BlendPreset& c = r.cachedPreset;
    // The whole preset is compared with the last one sent, so an unchanged preset costs no state
    // calls.
    if (state == c)
        return;
    grSetStageStateCached(0, StageState::ColorOp, state.colourOp0);
    grSetStageStateCached(0, StageState::AlphaOp, state.alphaOp0);
    grSetStageStateCached(1, StageState::ColorOp, state.colourOp1);
    grSetStageStateCached(1, StageState::AlphaOp, state.Stage1AlphaOp());
    grSetRenderStateCached(host::RenderState::AlphaBlendEnable, state.blend != 0 ? 1 : 0);
    // The low four bits of blend give the source factor and the high four the destination; a blend
    // of 0 turns blending off.
    grSetRenderStateCached(host::RenderState::SrcBlend, state.blend & 15);
    grSetRenderStateCached(host::RenderState::DestBlend, state.blend >> 4);
    const int32_t addrU[2] = {state.addressU0, state.addressU1};
    const int32_t addrV[2] = {state.addressV0, state.addressV1};
    const uint8_t mag[2] = {state.magFilter0, state.magFilter1};
    const uint8_t min[2] = {state.minFilter0, state.minFilter1};
    for (int s = 0; s < 2; ++s)
    {
        grSetSamplerStateCached(s, SamplerState::AddressU, BlendPreset::AddressCode(addrU[s]));
        grSetSamplerStateCached(s, SamplerState::AddressV, BlendPreset::AddressCode(addrV[s]));
        grSetSamplerStateCached(s, SamplerState::MagFilter, BlendPreset::FilterCode(mag[s]));
        grSetSamplerStateCached(s, SamplerState::MinFilter, BlendPreset::FilterCode(min[s]));
    }
    grSetRenderStateCached(host::RenderState::ColorWriteEnable, state.writeMask & 15u);
    r.cachedPreset = state;
}

void grRenderBatch::Flush()
{
    if (pendingPrims == 0)
        return;
    grRenderer& r = grR();
    host::GpuDevice* dev = r.device;
    if (!grHasDevice())
    {
        pendingPrims = pendingVerts = 0;
        return;
    }
    ApplyState();
    if (r.lastVertexFormat != host::gpu::FormatXyzDst2)
    {
        dev->SetVertexFormat(host::gpu::FormatXyzDst2);
        r.lastVertexFormat = host::gpu::FormatXyzDst2;
    }
    if (r.lastStream != vertexBuffer)
    {
        dev->SetStreamSource(vertexBuffer, Stride);
        r.lastStream = vertexBuffer;
    }
    const grDeviceTexture* tex[2] = {texture0, texture1};
    for (int s = 0; s < 2; ++s)
    {
        host::GpuTexture object = tex[s] ? tex[s]->deviceObject : 0;
        if (r.lastTextures[size_t(s)] != object)
        {
            dev->SetTexture(s, object);
            r.lastTextures[size_t(s)] = object;
        }
    }
    // Several quads are drawn as indexed triangles from the shared index buffer: n quads are 4n
    // vertices and 2n triangles, so three quads draw 6 triangles from 12 vertices. A single quad's
    // four vertices already form a two-triangle strip in that order.
    if (primType == grPrimQuadList && pendingPrims > 1)
    {
        dev->SetIndices(indexBuffer);
        dev->DrawIndexedPrimitive(host::gpu::PrimTriangleList, startVertex, 0, pendingVerts, 0,
                                  2 * pendingPrims);
    }
    else if (primType == grPrimQuadList)
        dev->DrawPrimitive(host::gpu::PrimTriangleStrip, startVertex, 2);
    else
        dev->DrawPrimitive(primType, startVertex, pendingPrims);
    startVertex = nextVertex;
    pendingPrims = pendingVerts = 0;
}
