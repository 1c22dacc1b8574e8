/*
 * Implements the device interface in memory. Log appends each logged call to calls, and the
 * setters keep their values in public members for inspection. Every texture, surface and buffer
 * takes its id from one counter starting at 1, so 0 stays the "none" handle and ids are never
 * reused. The objects live in maps keyed by id; Release empties them, and Reset refuses while
 * DefaultPoolObjects counts any. Each draw copies the bound textures, blend factors and vertices
 * decoded from the current stream and index buffers into draws.
 */
#include "host/RecordingDevice.h"

#include <algorithm>
#include <cstring>

namespace host
{

RecordingDevice::RecordingDevice() : RecordingDevice(Config{}) {}

RecordingDevice::RecordingDevice(Config c) : config(std::move(c)) {}

void RecordingDevice::Log(GpuOp op, std::initializer_list<int64_t> args)
{
    // call.a starts as zeros, so slots a call does not fill read 0.
    GpuCall call{op, {}};
    size_t i = 0;
    for (int64_t v : args)
    {
        // Arguments past the sixth are dropped.
        if (i < call.a.size())
            call.a[i++] = v;
    }
    calls.push_back(call);
}

size_t RecordingDevice::CountCalls(GpuOp op) const
{
    return size_t(std::count_if(calls.begin(), calls.end(), [op](const GpuCall& c) { return c.op == op; }));
}

std::vector<GpuCall> RecordingDevice::CallsOf(GpuOp op) const
{
    std::vector<GpuCall> out;
    for (const GpuCall& c : calls)
    {
        if (c.op == op)
            out.push_back(c);
    }
    return out;
}

int RecordingDevice::DefaultPoolObjects() const
{
    int n = 0;
    for (const auto& [id, t] : textures)
        n += t.renderTarget ? 1 : 0;
    for (const auto& [id, s] : surfaces)
        n += s.kind == SurfaceKind::TextureLevel ? 0 : 1;
    // Every buffer counts, vertex and index alike.
    return n + int(buffers.size());
}

bool RecordingDevice::OpenAdapter()
{
    Log(GpuOp::OpenAdapter);
    // The call is logged even when config.adapterFails makes it fail.
    adapterOpen = !config.adapterFails;
    return adapterOpen;
}

void RecordingDevice::CloseAdapter()
{
    Log(GpuOp::CloseAdapter);
    adapterOpen = false;
}

bool RecordingDevice::GetCaps(GpuCaps& caps)
{
    // The caps are filled in even with the adapter closed; only the result tells.
    caps = config.caps;
    return adapterOpen;
}

bool RecordingDevice::GetDesktopMode(DisplayMode& mode)
{
    mode = config.desktop;
    return adapterOpen;
}

// The back-buffer format is ignored; membership in config.formats alone decides.
bool RecordingDevice::CheckTextureFormat(int, int format)
{
    return config.formats.count(format) != 0;
}

bool RecordingDevice::Create(const PresentParams& p, uint32_t vertexProcessing)
{
    Log(GpuOp::Create, {p.backBufferWidth, p.backBufferHeight, p.refreshRate, int64_t(vertexProcessing)});
    // Without acceptCreate every creation succeeds; a refusal leaves params, createdWith and
    // created as they were.
    if (config.acceptCreate && !config.acceptCreate(vertexProcessing, p.refreshRate))
        return false;
    params = p;
    createdWith = vertexProcessing;
    created = true;
    // A successful creation clears any simulated loss.
    lost = false;
    return true;
}

void RecordingDevice::Release()
{
    Log(GpuOp::Release);
    // nextId keeps counting past the objects forgotten here, so an old handle never names a new
    // object.
    created = false;
    textures.clear();
    surfaces.clear();
    buffers.clear();
}

DeviceStatus RecordingDevice::TestCooperativeLevel()
{
    Log(GpuOp::TestCooperativeLevel);
    if (!lost)
        return DeviceStatus::Ok;
    // With lostChecks 1, the first check after SimulateDeviceLoss answers Lost and every later one
    // NotReset, until a Reset succeeds.
    if (lostLeft > 0)
    {
        --lostLeft;
        return DeviceStatus::Lost;
    }
    return DeviceStatus::NotReset;
}

bool RecordingDevice::Reset(const PresentParams& p)
{
    Log(GpuOp::Reset, {p.backBufferWidth, p.backBufferHeight});
    // With failResets 2 and nothing alive, the first two resets fail and the third succeeds; a
    // refused reset leaves the device lost.
    if (DefaultPoolObjects() > 0 || resetsRefused < config.failResets)
    {
        // A reset refused for live objects also uses up one of the failResets refusals.
        ++resetsRefused;
        lost = true;
        return false;
    }
    params = p;
    lost = false;
    return true;
}

void RecordingDevice::SimulateDeviceLoss()
{
    lost = true;
    lostLeft = config.lostChecks;
    // Each simulated loss restarts the count of refused resets.
    resetsRefused = 0;
}

bool RecordingDevice::BeginScene()
{
    Log(GpuOp::BeginScene);
    // Fails before Create and after Release.
    return created;
}

void RecordingDevice::EndScene()
{
    Log(GpuOp::EndScene);
}

bool RecordingDevice::Present()
{
    Log(GpuOp::Present);
    // Fails while the device is lost.
    return !lost;
}

void RecordingDevice::Clear(uint32_t flags, uint32_t argb, float z)
{
    // The depth is logged in thousandths, truncated toward zero: z 1.0 records 1000.
    Log(GpuOp::Clear, {int64_t(flags), int64_t(argb), int64_t(z * 1000.0f)});
}

void RecordingDevice::SetViewport(const Viewport& vp)
{
    Log(GpuOp::SetViewport, {vp.x, vp.y, vp.width, vp.height});
    viewport = vp;
}

void RecordingDevice::SetTransform(int slot, const float m[16])
{
    Log(GpuOp::SetTransform, {slot});
    // Every slot other than the world slot writes the projection matrix.
    std::array<float, 16>& dst = slot == gpu::TransformWorld ? world : projection;
    std::copy(m, m + 16, dst.begin());
}

void RecordingDevice::SetRenderState(RenderState state, uint32_t value)
{
    Log(GpuOp::SetRenderState, {int64_t(state), int64_t(value)});
    // state must be below RenderState::Count, since the array index is not checked.
    renderStates[size_t(state)] = value;
}

void RecordingDevice::SetStageState(int stage, StageState state, uint32_t value)
{
    Log(GpuOp::SetStageState, {stage, int64_t(state), int64_t(value)});
    // Stages and samplers past the first two are logged but not stored.
    if (stage >= 0 && stage < 2)
        stageStates[size_t(stage)][size_t(state)] = value;
}

void RecordingDevice::SetSamplerState(int sampler, SamplerState state, uint32_t value)
{
    Log(GpuOp::SetSamplerState, {sampler, int64_t(state), int64_t(value)});
    if (sampler >= 0 && sampler < 2)
        samplerStates[size_t(sampler)][size_t(state)] = value;
}

GpuTexture RecordingDevice::CreateTexture(int width, int height, int format, bool renderTarget)
{
    Log(GpuOp::CreateTexture, {width, height, format, renderTarget});
    int bpp = gpufmt::BytesPerPixel(format);
    // Fails with 0 when there is no device, when either side is zero, negative or above the
    // configured caps, or when BytesPerPixel does not know the format.
    if (!created || width <= 0 || height <= 0 || bpp == 0 || uint32_t(width) > config.caps.maxTextureWidth ||
        uint32_t(height) > config.caps.maxTextureHeight)
        return 0;
    GpuTexture id = nextId++;
    Texture& t = textures[id];
    t.width = width;
    t.height = height;
    t.format = format;
    t.renderTarget = renderTarget;
    // The zeroing allocator makes this resize cheap until the pixels are written.
    t.pixels.resize(size_t(width) * size_t(height) * size_t(bpp)); // zeros
    return id;
}

void RecordingDevice::ReleaseTexture(GpuTexture tex)
{
    Log(GpuOp::ReleaseTexture, {tex});
    textures.erase(tex);
    // Unbinds the texture from any stage holding it, so later draws record 0 there.
    for (GpuTexture& b : boundTextures)
        b = b == tex ? 0 : b;
}

void* RecordingDevice::LockTexture(GpuTexture tex, int& pitch)
{
    Log(GpuOp::LockTexture, {tex});
    auto it = textures.find(tex);
    if (it == textures.end())
        return nullptr;
    // Rows are packed with no padding: 64 pixels of A8R8G8B8 give a pitch of 256.
    pitch = it->second.width * gpufmt::BytesPerPixel(it->second.format);
    return it->second.pixels.data();
}

void RecordingDevice::UnlockTexture(GpuTexture tex)
{
    Log(GpuOp::UnlockTexture, {tex});
    auto it = textures.find(tex);
    if (it != textures.end())
        it->second.uploads.push_back(keepUploadCopies ? it->second.pixels : RecordedBytes());
}

void RecordingDevice::SetTexture(int stage, GpuTexture tex)
{
    Log(GpuOp::SetTexture, {stage, tex});
    if (stage >= 0 && stage < 2)
        boundTextures[size_t(stage)] = tex;
}

GpuSurface RecordingDevice::GetTextureSurface(GpuTexture tex)
{
    Log(GpuOp::GetTextureSurface, {tex});
    if (!textures.count(tex))
        return 0;
    // Each call makes a new surface id, even for a texture that already has one.
    GpuSurface id = nextId++;
    surfaces[id] = {SurfaceKind::TextureLevel, tex};
    return id;
}

GpuSurface RecordingDevice::CreateDepthSurface(int width, int height)
{
    Log(GpuOp::CreateDepthSurface, {width, height});
    if (!created || width <= 0 || height <= 0)
        return 0;
    GpuSurface id = nextId++;
    surfaces[id] = {SurfaceKind::Depth, 0};
    return id;
}

GpuSurface RecordingDevice::GetBackBuffer()
{
    Log(GpuOp::GetBackBuffer);
    if (!created)
        return 0;
    GpuSurface id = nextId++;
    surfaces[id] = {SurfaceKind::BackBuffer, 0};
    return id;
}

GpuSurface RecordingDevice::GetDepthSurface()
{
    Log(GpuOp::GetDepthSurface);
    if (!created)
        return 0;
    GpuSurface id = nextId++;
    surfaces[id] = {SurfaceKind::BackDepth, 0};
    return id;
}

void RecordingDevice::ReleaseSurface(GpuSurface surface)
{
    Log(GpuOp::ReleaseSurface, {surface});
    surfaces.erase(surface);
}

void RecordingDevice::SetRenderTarget(GpuSurface surface)
{
    Log(GpuOp::SetRenderTarget, {surface});
    renderTarget = surface;
}

void RecordingDevice::SetDepthSurface(GpuSurface surface)
{
    Log(GpuOp::SetDepthSurface, {surface});
    depthSurface = surface;
}

GpuBuffer RecordingDevice::CreateVertexBuffer(int bytes)
{
    Log(GpuOp::CreateVertexBuffer, {bytes});
    if (!created || bytes <= 0)
        return 0;
    GpuBuffer id = nextId++;
    // The fields in order: not an index buffer, the zeroed bytes, not locked.
    buffers[id] = {false, std::vector<uint8_t>(size_t(bytes)), false};
    return id;
}

GpuBuffer RecordingDevice::CreateIndexBuffer(int bytes)
{
    Log(GpuOp::CreateIndexBuffer, {bytes});
    if (!created || bytes <= 0)
        return 0;
    GpuBuffer id = nextId++;
    buffers[id] = {true, std::vector<uint8_t>(size_t(bytes)), false};
    return id;
}

void RecordingDevice::ReleaseBuffer(GpuBuffer buffer)
{
    Log(GpuOp::ReleaseBuffer, {buffer});
    buffers.erase(buffer);
    // Unbinds the buffer from the stream and index slots, so later draws read zeros or no indices.
    stream = stream == buffer ? 0 : stream;
    indices = indices == buffer ? 0 : indices;
}

void* RecordingDevice::LockBuffer(GpuBuffer buffer, int offset, int bytes, uint32_t flags)
{
    Log(GpuOp::LockBuffer, {buffer, offset, bytes, int64_t(flags)});
    auto it = buffers.find(buffer);
    // The whole range must lie in the buffer: offset 8 with 8 bytes needs at least 16.
    if (it == buffers.end() || offset < 0 || bytes < 0 ||
        size_t(offset) + size_t(bytes) > it->second.bytes.size())
        return nullptr;
    // The flags are only logged; the contents are kept whatever the lock mode.
    it->second.locked = true;
    return it->second.bytes.data() + offset;
}

void RecordingDevice::UnlockBuffer(GpuBuffer buffer)
{
    Log(GpuOp::UnlockBuffer, {buffer});
    auto it = buffers.find(buffer);
    if (it != buffers.end())
        it->second.locked = false;
}

void RecordingDevice::SetVertexFormat(uint32_t format)
{
    Log(GpuOp::SetVertexFormat, {int64_t(format)});
    vertexFormat = format;
}

void RecordingDevice::SetStreamSource(GpuBuffer buffer, int s)
{
    Log(GpuOp::SetStreamSource, {buffer, s});
    stream = buffer;
    stride = s;
}

void RecordingDevice::SetIndices(GpuBuffer buffer)
{
    Log(GpuOp::SetIndices, {buffer});
    indices = buffer;
}

namespace
{
// Vertex `index` of the stream's bytes (none: no stream); a vertex outside them reads as zeros.
RecordedVertex DecodeVertex(const std::vector<uint8_t>* bytes, int stride, uint32_t format, int index)
{
    RecordedVertex v{};
    if (bytes == nullptr || index < 0 || stride <= 0)
        return v;
    size_t at = size_t(index) * size_t(stride);
    // 28 bytes hold a 12-byte position, two 4-byte colours and one 8-byte coordinate pair;
    // FormatXyzDst2 adds a second pair for 36. Any other format is read as the first.
    size_t need = format == gpu::FormatXyzDst2 ? 36 : 28;
    // A vertex reaching past the end reads as all zeros, as does one with no stream or a stride of
    // 0 or less.
    if (at + need > bytes->size())
        return v;
    const uint8_t* p = bytes->data() + at;
    // Fields are copied bytewise, so a stream offset need not be aligned.
    std::memcpy(&v.x, p, 4);
    std::memcpy(&v.y, p + 4, 4);
    std::memcpy(&v.z, p + 8, 4);
    std::memcpy(&v.diffuse, p + 12, 4);
    std::memcpy(&v.specular, p + 16, 4);
    std::memcpy(&v.u0, p + 20, 4);
    std::memcpy(&v.v0, p + 24, 4);
    if (need == 36)
    {
        std::memcpy(&v.u1, p + 28, 4);
        std::memcpy(&v.v1, p + 32, 4);
    }
    return v;
}
} // namespace

// Decodes one vertex of the current stream with the current stride and format.
RecordedVertex RecordingDevice::ReadVertex(int index) const
{
    auto it = buffers.find(stream);
    return DecodeVertex(it == buffers.end() ? nullptr : &it->second.bytes, stride, vertexFormat, index);
}

void RecordingDevice::DrawPrimitive(int type, int startVertex, int primitiveCount)
{
    Log(GpuOp::DrawPrimitive, {type, startVertex, primitiveCount});
    RecordedDraw d;
    d.type = type;
    d.primitiveCount = primitiveCount;
    // The draw keeps the textures and blend factors in force at this call; later changes do not
    // reach it.
    d.textures = boundTextures;
    d.srcBlend = renderStates[size_t(RenderState::SrcBlend)];
    d.destBlend = renderStates[size_t(RenderState::DestBlend)];
    // The stream is looked up once per draw: a mesh of thousands of vertices is recorded whole.
    auto it = buffers.find(stream);
    const std::vector<uint8_t>* bytes = it == buffers.end() ? nullptr : &it->second.bytes;
    // 2 triangles of a list read 6 vertices from startVertex on.
    int n = gpu::VertexCount(type, primitiveCount);
    // The reserve is capped at 1 << 20 vertices; a negative count reserves nothing and the loop
    // does not run.
    d.vertices.reserve(size_t(std::clamp(n, 0, 1 << 20)));
    for (int i = 0; i < n; ++i)
        d.vertices.push_back(DecodeVertex(bytes, stride, vertexFormat, startVertex + i));
    draws.push_back(std::move(d));
}

void RecordingDevice::DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int vertexCount,
                                           int startIndex, int primitiveCount)
{
    Log(GpuOp::DrawIndexedPrimitive, {type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount});
    RecordedDraw d;
    d.type = type;
    d.indexed = true;
    d.primitiveCount = primitiveCount;
    d.textures = boundTextures;
    d.srcBlend = renderStates[size_t(RenderState::SrcBlend)];
    d.destBlend = renderStates[size_t(RenderState::DestBlend)];
    auto it = buffers.find(indices);
    auto source = buffers.find(stream);
    const std::vector<uint8_t>* bytes = source == buffers.end() ? nullptr : &source->second.bytes;
    int n = gpu::VertexCount(type, primitiveCount);
    if (it != buffers.end())
        d.vertices.reserve(std::min(size_t(std::max(n, 0)), it->second.bytes.size() / 2));
    // With no index buffer bound the draw is recorded with no vertices.
    for (int i = 0; i < n && it != buffers.end(); ++i)
    {
        // Indices are 16-bit, so index i sits at byte (startIndex + i) * 2.
        size_t at = (size_t(startIndex) + size_t(i)) * 2;
        // Indices running past the buffer end the draw early, with fewer vertices recorded.
        if (at + 2 > it->second.bytes.size())
            break;
        // Little-endian: the low byte comes first, so bytes 0x34, 0x12 give 0x1234.
        uint16_t index = uint16_t(it->second.bytes[at] | (it->second.bytes[at + 1] << 8));
        // minIndex and vertexCount are only logged; baseVertex is added to each index read.
        d.vertices.push_back(DecodeVertex(bytes, stride, vertexFormat, baseVertex + index));
    }
    draws.push_back(std::move(d));
}

// Always fails and leaves argb as it was.
bool RecordingDevice::ReadPixels(GpuSurface, int, int, int, int, std::vector<uint32_t>&)
{
    return false; // nothing is rasterised here
}

} // namespace host
