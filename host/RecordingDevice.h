#pragma once
// A device that draws nothing: it keeps every call, every state, every pixel upload and every
// drawn vertex in memory, and answers queries from a configurable set of capabilities.

#include "host/GpuDevice.h"

#include <array>
#include <cstdlib>
#include <new>
#include <utility>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace host
{

enum class GpuOp
{
    OpenAdapter,
    CloseAdapter,
    Create,
    Release,
    TestCooperativeLevel,
    Reset,
    BeginScene,
    EndScene,
    Present,
    Clear,
    SetViewport,
    SetTransform,
    SetRenderState,
    SetStageState,
    SetSamplerState,
    CreateTexture,
    ReleaseTexture,
    LockTexture,
    UnlockTexture,
    SetTexture,
    GetTextureSurface,
    CreateDepthSurface,
    GetBackBuffer,
    GetDepthSurface,
    ReleaseSurface,
    SetRenderTarget,
    SetDepthSurface,
    CreateVertexBuffer,
    CreateIndexBuffer,
    ReleaseBuffer,
    LockBuffer,
    UnlockBuffer,
    SetVertexFormat,
    SetStreamSource,
    SetIndices,
    DrawPrimitive,
    DrawIndexedPrimitive,
};

struct GpuCall
{
    GpuOp op;
    std::array<int64_t, 6> a{}; // the call's integer arguments in order (states: index, value)
};

struct RecordedVertex
{
    float x, y, z;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};

struct RecordedDraw
{
    int type = 0;
    bool indexed = false;
    int primitiveCount = 0;
    std::array<GpuTexture, 2> textures{};
    std::vector<RecordedVertex> vertices; // as drawn: indexed draws are expanded through the indices
    // The blend factors in force for the draw.
    uint32_t srcBlend = 0, destBlend = 0;
};

// Bytes from calloc, left as they come: large blocks are untouched zero pages, so a recorded
// texture costs next to nothing until something writes it.
template <class T> struct ZeroedAllocator
{
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n)
    {
        void* p = std::calloc(n, sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    // Value-initialising a byte of calloc's memory needs no write.
    template <class U> void construct(U*) noexcept {}
    template <class U, class A, class... R> void construct(U* p, A&& a, R&&... r)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a), std::forward<R>(r)...);
    }
    template <class U> bool operator==(const ZeroedAllocator<U>&) const { return true; }
};
using RecordedBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

class RecordingDevice : public GpuDevice
{
public:
    struct Config
    {
        GpuCaps caps{2048, 2048, true, true, true};
        DisplayMode desktop{1024, 768, 60, gpufmt::X8R8G8B8};
        std::set<int> formats{gpufmt::A8R8G8B8, gpufmt::X8R8G8B8, gpufmt::A4R4G4B4,
                              gpufmt::A1R5G5B5, gpufmt::X1R5G5B5, gpufmt::R5G6B5};
        bool adapterFails = false;
        // Whether creation with these vertex flags at this refresh rate succeeds.
        std::function<bool(uint32_t vertexProcessing, int refreshRate)> acceptCreate;
        int lostChecks = 1; // checks answering Lost after a simulated loss before NotReset
        int failResets = 0; // resets refused before one succeeds
    };

    RecordingDevice();
    explicit RecordingDevice(Config config);

    Config config;
    std::vector<GpuCall> calls;
    std::vector<RecordedDraw> draws;

    // Current state as last set.
    std::array<uint32_t, size_t(RenderState::Count)> renderStates{};
    std::array<std::array<uint32_t, size_t(StageState::Count)>, 2> stageStates{};
    std::array<std::array<uint32_t, size_t(SamplerState::Count)>, 2> samplerStates{};
    std::array<GpuTexture, 2> boundTextures{};
    Viewport viewport;
    std::array<float, 16> world{}, projection{};
    GpuSurface renderTarget = 0, depthSurface = 0;
    PresentParams params;
    uint32_t createdWith = 0;

    struct Texture
    {
        int width = 0, height = 0, format = 0;
        bool renderTarget = false;
        RecordedBytes pixels;
        std::vector<RecordedBytes> uploads; // a copy at every unlock
    };
    std::map<GpuTexture, Texture> textures;
    // Off: an unlock is still recorded, without the copy of the pixels (benchmarks that measure
    // the engine rather than the recording).
    bool keepUploadCopies = true;

    size_t CountCalls(GpuOp op) const;
    std::vector<GpuCall> CallsOf(GpuOp op) const;
    // Render-target textures, depth surfaces and buffers still alive (what blocks a reset).
    int DefaultPoolObjects() const;
    void ClearLog()
    {
        calls.clear();
        draws.clear();
    }

    bool OpenAdapter() override;
    void CloseAdapter() override;
    bool IsAdapterOpen() const override { return adapterOpen; }
    bool GetCaps(GpuCaps& caps) override;
    bool GetDesktopMode(DisplayMode& mode) override;
    bool CheckTextureFormat(int backBufferFormat, int format) override;
    bool Create(const PresentParams& params, uint32_t vertexProcessing) override;
    void Release() override;
    bool IsCreated() const override { return created; }
    DeviceStatus TestCooperativeLevel() override;
    bool Reset(const PresentParams& params) override;
    void SimulateDeviceLoss() override;
    bool BeginScene() override;
    void EndScene() override;
    bool Present() override;
    void Clear(uint32_t flags, uint32_t argb, float z) override;
    void SetViewport(const Viewport& vp) override;
    void SetTransform(int slot, const float m[16]) override;
    void SetRenderState(RenderState state, uint32_t value) override;
    void SetStageState(int stage, StageState state, uint32_t value) override;
    void SetSamplerState(int sampler, SamplerState state, uint32_t value) override;
    GpuTexture CreateTexture(int width, int height, int format, bool renderTarget) override;
    void ReleaseTexture(GpuTexture tex) override;
    void* LockTexture(GpuTexture tex, int& pitch) override;
    void UnlockTexture(GpuTexture tex) override;
    void SetTexture(int stage, GpuTexture tex) override;
    GpuSurface GetTextureSurface(GpuTexture tex) override;
    GpuSurface CreateDepthSurface(int width, int height) override;
    GpuSurface GetBackBuffer() override;
    GpuSurface GetDepthSurface() override;
    void ReleaseSurface(GpuSurface surface) override;
    void SetRenderTarget(GpuSurface surface) override;
    void SetDepthSurface(GpuSurface surface) override;
    GpuBuffer CreateVertexBuffer(int bytes) override;
    GpuBuffer CreateIndexBuffer(int bytes) override;
    void ReleaseBuffer(GpuBuffer buffer) override;
    void* LockBuffer(GpuBuffer buffer, int offset, int bytes, uint32_t flags) override;
    void UnlockBuffer(GpuBuffer buffer) override;
    void SetVertexFormat(uint32_t format) override;
    void SetStreamSource(GpuBuffer buffer, int stride) override;
    void SetIndices(GpuBuffer buffer) override;
    void DrawPrimitive(int type, int startVertex, int primitiveCount) override;
    void DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int vertexCount, int startIndex,
                              int primitiveCount) override;
    bool ReadPixels(GpuSurface surface, int x, int y, int width, int height,
                    std::vector<uint32_t>& argb) override;

private:
    enum class SurfaceKind
    {
        TextureLevel,
        Depth,
        BackBuffer,
        BackDepth
    };
    struct Surface
    {
        SurfaceKind kind;
        GpuTexture texture = 0;
    };
    struct Buffer
    {
        bool index = false;
        std::vector<uint8_t> bytes;
        bool locked = false;
    };

    void Log(GpuOp op, std::initializer_list<int64_t> args = {});
    RecordedVertex ReadVertex(int index) const;

    bool adapterOpen = false;
    bool created = false;
    bool lost = false;
    int lostLeft = 0;
    int resetsRefused = 0;
    uint32_t nextId = 1;
    std::map<GpuSurface, Surface> surfaces;
    std::map<GpuBuffer, Buffer> buffers;
    uint32_t vertexFormat = 0;
    GpuBuffer stream = 0, indices = 0;
    int stride = 0;
};

} // namespace host
