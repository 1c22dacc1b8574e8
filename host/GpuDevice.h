#pragma once
// The graphics device the renderer draws through. Every implementation keeps the renderer's
// conventions: ARGB colour words, y-down screen and texture rows, pixel centres on whole
// coordinates, a fixed-function texture stage cascade.

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{

// Opaque handles; 0 is "none". Each device numbers its own objects.
using GpuTexture = uint32_t;
using GpuSurface = uint32_t;
using GpuBuffer = uint32_t;

// Pixel formats, by the numbers the renderer's format tables use.
namespace gpufmt
{
constexpr int R8G8B8 = 20;
constexpr int A8R8G8B8 = 21;
constexpr int X8R8G8B8 = 22;
constexpr int R5G6B5 = 23;
constexpr int X1R5G5B5 = 24;
constexpr int A1R5G5B5 = 25;
constexpr int A4R4G4B4 = 26;
constexpr int D16 = 80;
int BytesPerPixel(int format); // 0 for an unknown format
} // namespace gpufmt

// The states the renderer sets. Values are the codes listed beside each group.
enum class RenderState : uint8_t
{
    ZEnable,
    ShadeMode,
    ZWriteEnable,
    AlphaTestEnable,
    LastPixel,
    SrcBlend,
    DestBlend,
    CullMode,
    ZFunc,
    AlphaRef,
    AlphaFunc,
    DitherEnable,
    AlphaBlendEnable,
    SpecularEnable,
    TextureFactor,
    Clipping,
    Lighting,
    Ambient,
    ColorVertex,
    LocalViewer,
    DiffuseMaterialSource,
    SpecularMaterialSource,
    AmbientMaterialSource,
    EmissiveMaterialSource,
    VertexBlend,
    ClipPlaneEnable,
    FogEnable,
    RangeFogEnable,
    FogDensity, // float bits
    FogStart,   // float bits
    FogEnd,     // float bits
    FogTableMode,
    FogVertexMode,
    ColorWriteEnable, // bits 0..3: red, green, blue, alpha
    Count
};

enum class StageState : uint8_t
{
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    Count
};

enum class SamplerState : uint8_t
{
    AddressU,
    AddressV,
    MagFilter,
    MinFilter,
    MipFilter,
    Count
};

namespace gpu
{
// texture-stage operations
constexpr uint32_t OpDisable = 1, OpSelectArg1 = 2, OpSelectArg2 = 3, OpModulate = 4, OpAdd = 7;
// texture-stage arguments
constexpr uint32_t ArgDiffuse = 0, ArgCurrent = 1, ArgTexture = 2;
// blend factors
constexpr uint32_t BlendZero = 1, BlendOne = 2, BlendSrcColor = 3, BlendInvSrcColor = 4, BlendSrcAlpha = 5,
                   BlendInvSrcAlpha = 6, BlendDestAlpha = 7, BlendInvDestAlpha = 8, BlendDestColor = 9,
                   BlendInvDestColor = 10, BlendSrcAlphaSat = 11;
// texture addressing and filters
constexpr uint32_t AddressWrap = 1, AddressClamp = 3;
constexpr uint32_t FilterNone = 0, FilterPoint = 1, FilterLinear = 2;
// comparisons, culling, shading, material sources
constexpr uint32_t CmpNever = 1, CmpLess = 2, CmpEqual = 3, CmpLessEqual = 4, CmpGreater = 5, CmpNotEqual = 6,
                   CmpGreaterEqual = 7, CmpAlways = 8;
constexpr uint32_t CullNone = 1;
constexpr uint32_t ShadeGouraud = 2;
constexpr uint32_t MaterialSource = 0, Color1Source = 1, Color2Source = 2;
// primitive types
constexpr int PrimPointList = 1, PrimLineList = 2, PrimLineStrip = 3, PrimTriangleList = 4,
              PrimTriangleStrip = 5, PrimTriangleFan = 6;
// vertices drawn for that many primitives of a type (strips and fans for the rest)
int VertexCount(int type, int primitiveCount);
// vertex formats: position + diffuse + specular + one or two coordinate sets
constexpr uint32_t FormatXyzDst1 = 0x1C2, FormatXyzDst2 = 0x2C2;
// buffer lock modes
constexpr uint32_t LockNoOverwrite = 0x1000, LockDiscard = 0x2000;
// transform slots
constexpr int TransformProjection = 3, TransformWorld = 256;
// clear flags
constexpr uint32_t ClearTarget = 1, ClearZ = 2;
} // namespace gpu

struct GpuCaps
{
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    bool alphaTextures = false;
    bool opModulate = false;
    bool opAdd = false;
};

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int format = 0;
};

// What the device is created and reset with. The window is the device window: an opaque host
// window handle, or null to let the device make a hidden one of its own.
struct PresentParams
{
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    int backBufferFormat = 0;
    int refreshRate = 0;
    void* window = nullptr;
    bool windowed = true;
    bool autoDepthStencil = true;
    int depthFormat = gpufmt::D16;
};

struct Viewport
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

enum class DeviceStatus
{
    Ok,
    Lost,     // frames must be skipped
    NotReset, // can be reset now
};

// Vertex creation flags tried by the renderer, in its order.
namespace gpuvp
{
constexpr uint32_t Hardware = 0x42, Mixed = 0x82, Software = 0x22;
}

class GpuDevice
{
public:
    virtual ~GpuDevice() = default;

    // The adapter object: must be open before anything else is asked.
    virtual bool OpenAdapter() = 0;
    virtual void CloseAdapter() = 0;
    virtual bool IsAdapterOpen() const = 0;
    virtual bool GetCaps(GpuCaps& caps) = 0;
    virtual bool GetDesktopMode(DisplayMode& mode) = 0;
    virtual bool CheckTextureFormat(int backBufferFormat, int format) = 0;

    // The device proper.
    virtual bool Create(const PresentParams& params, uint32_t vertexProcessing) = 0;
    virtual void Release() = 0;
    virtual bool IsCreated() const = 0;
    virtual DeviceStatus TestCooperativeLevel() = 0;
    // Fails while any target texture, depth surface or buffer made by this device is alive.
    virtual bool Reset(const PresentParams& params) = 0;
    // Makes the device lost as a driver would; the next checks report Lost, then NotReset.
    virtual void SimulateDeviceLoss() = 0;

    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual bool Present() = 0;
    // Clears the current viewport of the current target.
    virtual void Clear(uint32_t flags, uint32_t argb, float z) = 0;
    virtual void SetViewport(const Viewport& vp) = 0;
    // Row-major 4x4, row-vector convention.
    virtual void SetTransform(int slot, const float m[16]) = 0;

    virtual void SetRenderState(RenderState state, uint32_t value) = 0;
    virtual void SetStageState(int stage, StageState state, uint32_t value) = 0;
    virtual void SetSamplerState(int sampler, SamplerState state, uint32_t value) = 0;

    // Textures: one level. Pixels are kept in memory rows top first, in the format's ARGB layout;
    // Lock hands out the whole level, Unlock makes it visible to drawing.
    virtual GpuTexture CreateTexture(int width, int height, int format, bool renderTarget) = 0;
    virtual void ReleaseTexture(GpuTexture tex) = 0;
    virtual void* LockTexture(GpuTexture tex, int& pitch) = 0;
    virtual void UnlockTexture(GpuTexture tex) = 0;
    virtual void SetTexture(int stage, GpuTexture tex) = 0;

    // Surfaces: level 0 of a texture, a depth surface, or the device's own back buffer and depth.
    virtual GpuSurface GetTextureSurface(GpuTexture tex) = 0;
    virtual GpuSurface CreateDepthSurface(int width, int height) = 0;
    virtual GpuSurface GetBackBuffer() = 0;
    virtual GpuSurface GetDepthSurface() = 0;
    virtual void ReleaseSurface(GpuSurface surface) = 0;
    virtual void SetRenderTarget(GpuSurface surface) = 0;
    virtual void SetDepthSurface(GpuSurface surface) = 0;

    // Vertex and 16-bit index data in memory the device draws from.
    virtual GpuBuffer CreateVertexBuffer(int bytes) = 0;
    virtual GpuBuffer CreateIndexBuffer(int bytes) = 0;
    virtual void ReleaseBuffer(GpuBuffer buffer) = 0;
    virtual void* LockBuffer(GpuBuffer buffer, int offset, int bytes, uint32_t flags) = 0;
    virtual void UnlockBuffer(GpuBuffer buffer) = 0;
    virtual void SetVertexFormat(uint32_t format) = 0;
    virtual void SetStreamSource(GpuBuffer buffer, int stride) = 0;
    virtual void SetIndices(GpuBuffer buffer) = 0;
    virtual void DrawPrimitive(int type, int startVertex, int primitiveCount) = 0;
    virtual void DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int vertexCount, int startIndex,
                                      int primitiveCount) = 0;

    // Reads a rectangle of a surface (0: what the last Present showed) as ARGB words, rows top first.
    virtual bool ReadPixels(GpuSurface surface, int x, int y, int width, int height,
                            std::vector<uint32_t>& argb) = 0;
};

// The OpenGL device (needs a video driver with OpenGL).
std::unique_ptr<GpuDevice> CreateGlDevice();

} // namespace host
