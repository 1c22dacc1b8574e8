/*
 * Runs the renderer's device life cycle and frame loop over the shared grRenderer state from
 * grR(). grInit opens the adapter, checks capabilities, sizes the back buffer and the letterbox
 * that maps the logical game size into it, creates the device, probes texture formats into the
 * three global grPixelFormat values and restores resources. grDone undoes this and can keep
 * sprites. Each frame, grBeginScene recovers a device that needs a reset, invalidates cached state
 * and clears. grEndScene then draws the pillarbox side bars, closes the scene and presents.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderSprite.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"
#include "host/PresentPacer.h"

#include <charconv>
#include <cmath>
#include <string>

using host::RenderState;
using host::SamplerState;
using host::StageState;
namespace gpu = host::gpu;

// ProbeAll zeroes and refills these on each grInit. grChooseFormat hands out pointers to them, so
// holders see the refilled values.
grPixelFormat grFormatOpaque;
grPixelFormat grFormatAlpha;
grPixelFormat grFormatMask;
int SpriteQuality = 0;

namespace
{

// Rounds half away from zero: 2.5 gives 3, and -2.5 gives -3.
int Nint(float v)
{
    return int(std::lround(v));
}

void FatalMessage(const char* text)
{
    grServices().messageBox(text, "Error");
    grServices().exitProcess();
}

// Each supported row overwrites every target it is marked for, so the last supported row wins. On
// a shallow back buffer where every row passes, opaque ends as R5G6B5, mask as A1R5G5B5 and alpha
// as A4R4G4B4. A target that no supported row names stays zeroed.
void ProbeAll()
{
    grFormatOpaque = grFormatAlpha = grFormatMask = grPixelFormat{};
    struct Row
    {
        int format, bytes;
        uint8_t bits[4], shifts[4];
        bool opaque, alpha, mask;
    };
    static const Row deep[] = {
        {host::gpufmt::A8R8G8B8, 4, {8, 8, 8, 8}, {16, 8, 0, 24}, true, true, true},
        {host::gpufmt::X8R8G8B8, 4, {8, 8, 8, 0}, {16, 8, 0, 0}, true, false, false},
        {host::gpufmt::R8G8B8, 3, {8, 8, 8, 0}, {16, 8, 0, 0}, true, false, false},
    };
    static const Row shallow[] = {
        {host::gpufmt::A4R4G4B4, 2, {4, 4, 4, 4}, {8, 4, 0, 12}, true, true, true},
        {host::gpufmt::A1R5G5B5, 2, {5, 5, 5, 1}, {10, 5, 0, 15}, false, false, true},
        {host::gpufmt::X1R5G5B5, 2, {5, 5, 5, 0}, {10, 5, 0, 0}, true, false, false},
        {host::gpufmt::R5G6B5, 2, {5, 6, 5, 0}, {11, 5, 0, 0}, true, false, false},
    };
    int back = grR().present.backBufferFormat;
    // Only X8R8G8B8 and R8G8B8 back buffers pick the deep table; any other format, A8R8G8B8
    // included, picks the shallow one.
    bool isDeep = back == host::gpufmt::X8R8G8B8 || back == host::gpufmt::R8G8B8;
    const Row* rows = isDeep ? deep : shallow;
    size_t n = isDeep ? std::size(deep) : std::size(shallow);
    for (size_t i = 0; i < n; ++i)
    {
        const Row& r = rows[i];
        grProbeTextureFormat(r.format, r.bytes, r.bits, r.shifts, r.opaque ? &grFormatOpaque : nullptr,
                             r.alpha ? &grFormatAlpha : nullptr, r.mask ? &grFormatMask : nullptr);
    }
}

// Called in grBeginScene right after grCacheInvalidate. Stage 0 modulates texture by diffuse for
// colour and alpha, and stage 1 is off. Depth, lighting, fog and alpha blending are off, with
// source-alpha factors preset for when blending is turned on.
void SetDefaultStates()
{
    using namespace host::gpu;
    grSetStageStateCached(0, StageState::ColorOp, OpModulate);
    grSetStageStateCached(0, StageState::ColorArg1, ArgTexture);
    grSetStageStateCached(0, StageState::ColorArg2, ArgDiffuse);
    grSetStageStateCached(0, StageState::AlphaOp, OpModulate);
    grSetStageStateCached(0, StageState::AlphaArg1, ArgTexture);
    grSetStageStateCached(0, StageState::AlphaArg2, ArgDiffuse);
    grSetSamplerStateCached(0, SamplerState::MinFilter, FilterLinear);
    grSetSamplerStateCached(0, SamplerState::MagFilter, FilterLinear);
    grSetSamplerStateCached(0, SamplerState::MipFilter, FilterNone);
    grSetSamplerStateCached(1, SamplerState::AddressU, AddressWrap);
    grSetSamplerStateCached(1, SamplerState::AddressV, AddressWrap);
    grSetStageStateCached(1, StageState::ColorOp, OpDisable);
    grSetStageStateCached(1, StageState::ColorArg1, ArgCurrent);
    grSetStageStateCached(1, StageState::ColorArg2, ArgTexture);
    grSetStageStateCached(1, StageState::AlphaOp, OpDisable);
    grSetStageStateCached(1, StageState::AlphaArg1, ArgCurrent);
    grSetStageStateCached(1, StageState::AlphaArg2, ArgTexture);
    grSetSamplerStateCached(1, SamplerState::MinFilter, FilterLinear);
    grSetSamplerStateCached(1, SamplerState::MagFilter, FilterLinear);
    grSetSamplerStateCached(1, SamplerState::MipFilter, FilterNone);

    const std::pair<RenderState, uint32_t> states[] = {
        {RenderState::ZEnable, 0},
        {RenderState::ShadeMode, ShadeGouraud},
        {RenderState::ZWriteEnable, 0},
        {RenderState::AlphaTestEnable, 0},
        {RenderState::LastPixel, 1},
        {RenderState::SrcBlend, BlendSrcAlpha},
        {RenderState::DestBlend, BlendInvSrcAlpha},
        {RenderState::CullMode, CullNone},
        {RenderState::ZFunc, CmpAlways},
        {RenderState::AlphaRef, 1},
        {RenderState::AlphaFunc, CmpGreater},
        {RenderState::DitherEnable, 1},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SpecularEnable, 1},
        {RenderState::TextureFactor, 0xFFFFFFFFu},
        {RenderState::Clipping, 1},
        {RenderState::Lighting, 0},
        {RenderState::Ambient, 0xFFFFFFFFu},
        {RenderState::ColorVertex, 0},
        {RenderState::LocalViewer, 0},
        {RenderState::DiffuseMaterialSource, Color1Source},
        {RenderState::SpecularMaterialSource, Color2Source},
        {RenderState::AmbientMaterialSource, MaterialSource},
        {RenderState::EmissiveMaterialSource, MaterialSource},
        {RenderState::VertexBlend, 0},
        {RenderState::ClipPlaneEnable, 0},
        {RenderState::FogEnable, 0},
        {RenderState::RangeFogEnable, 0},
        {RenderState::FogDensity, 0},
        {RenderState::FogStart, 0},
        {RenderState::FogEnd, 0},
        {RenderState::FogTableMode, 0},
        {RenderState::FogVertexMode, 0},
    };
    for (const auto& [state, value] : states)
        grSetRenderStateCached(state, value);
}

// Fills logical columns x1 to x2, rounded, over rows 0 to height with 0xFF000000.
void FillBar(float x1, float x2, int height)
{
    grFillRect(Nint(x1), 0, Nint(x2), height, 0xFF000000u);
}

} // namespace

// The owned device is destroyed whenever another pointer, null included, is set; setting the owned
// device itself keeps it.
void grSetDevice(host::GpuDevice* device)
{
    grRenderer& r = grR();
    r.device = device;
    if (device != r.ownedDevice.get())
        r.ownedDevice.reset();
}

host::GpuDevice* grGetDevice()
{
    return grR().device;
}

// Creates and owns a GL device only when none is set. The result is whether its adapter opened.
bool grCreateDirect3D()
{
    grRenderer& r = grR();
    if (!r.device)
    {
        r.ownedDevice = host::CreateGlDevice();
        r.device = r.ownedDevice.get();
    }
    return r.device && r.device->OpenAdapter();
}

// Reports an open adapter, which grCreateDirect3D gives before grCreateDevice runs.
bool grIsInited()
{
    return grR().device && grR().device->IsAdapterOpen();
}

float grGetWindowScale(void* hwnd)
{
    if (!hwnd)
        return 1.0f;
    float s = grServices().windowScale(hwnd);
    return s > 0.0f ? s : 1.0f;
}

// Opens the adapter if it is closed and leaves it open. Both outputs are 0 when that step or the
// query fails.
void grQueryDesktopMode(int* w, int* h)
{
    host::DisplayMode mode;
    bool ok = (grIsInited() || grCreateDirect3D()) && grR().device->GetDesktopMode(mode);
    if (w)
        *w = ok ? mode.width : 0;
    if (h)
        *h = ok ? mode.height : 0;
}

void grGetDesktopSize(int* w, int* h)
{
    grQueryDesktopMode(w, h);
}

// Width and height are the logical size, not the back buffer's. Every output is zero or false
// while the adapter is closed.
void grGetMode(int* width, int* height, int* bpp, bool* fullScreen)
{
    bool on = grIsInited();
    const grRenderer& r = grR();
    if (width)
        *width = on ? r.box.logicalWidth : 0;
    if (height)
        *height = on ? r.box.logicalHeight : 0;
    if (bpp)
        *bpp = on ? r.modeBpp : 0;
    if (fullScreen)
        *fullScreen = on ? r.fullScreen : false;
}

// Fits the logical size into the back buffer and keeps its aspect. The scale comes from the height
// and shrinks to fit the width if the width overflows; the spare space is split evenly. For a
// 1920x1080 back buffer and 800x600, the scale is 1.8, 800 x 1.8 = 1440, offsetX is (1920 - 1440)
// / 2 = 240 and offsetY is 0.
void grSetLogicalSize(int w, int h)
{
    if (!grIsInited() || w <= 0 || h <= 0)
        return;
    grRenderer& r = grR();
    float backW = float(r.present.backBufferWidth);
    float backH = float(r.present.backBufferHeight);
    r.box.logicalWidth = w;
    r.box.logicalHeight = h;
    float scale = backH / float(h);
    if (float(w) * scale > backW)
        scale = backW / float(w);
    r.box.scaleX = r.box.scaleY = scale;
    r.box.offsetX = Nint(backW - float(w) * scale) / 2;
    r.box.offsetY = Nint(backH - float(h) * scale) / 2;
}

// Undoes the letterbox: with offset 240 and scale 1.8, window x 600 gives 200. Clamping keeps
// results in 0..logicalWidth and 0..logicalHeight, with both ends included.
void grWindowToGame(grPoint* out, const grPoint* in, bool clamp)
{
    const grLetterBox& b = grR().box;
    int x = Nint(float(in->x - b.offsetX) / b.scaleX);
    int y = Nint(float(in->y - b.offsetY) / b.scaleY);
    if (clamp)
    {
        x = x < 0 ? 0 : (x > b.logicalWidth ? b.logicalWidth : x);
        y = y < 0 ? 0 : (y > b.logicalHeight ? b.logicalHeight : y);
    }
    out->x = x;
    out->y = y;
}

// Resizes only the application's own window, and only when no host window is set.
void grFitWindow(int width, int height)
{
    grRenderer& r = grR();
    if (grServices().hostWindow() || r.deviceWindow != grServices().appWindow())
        return;
    grServices().fitWindow(width, height, r.fullScreen);
}

// Needs a device. When the device rejects the format for the current back-buffer format, every
// target keeps its old value.
void grProbeTextureFormat(int format, int bytes, const uint8_t bits[4], const uint8_t shifts[4],
                          grPixelFormat* t0, grPixelFormat* t1, grPixelFormat* t2)
{
    if (!grR().device->CheckTextureFormat(grR().present.backBufferFormat, format))
        return;
    grPixelFormat f;
    f.format = format;
    f.bytesPerPixel = bytes;
    for (int i = 0; i < 4; ++i)
    {
        f.bits[i] = bits[i];
        f.shifts[i] = shifts[i];
    }
    for (grPixelFormat* t : {t0, t1, t2})
    {
        if (t)
            *t = f;
    }
}

// Full alpha is checked first, so it wins when both flags are set.
grPixelFormat* grChooseFormat(bool fullAlpha, bool maskAlpha)
{
    if (fullAlpha)
        return &grFormatAlpha;
    if (maskAlpha)
        return &grFormatMask;
    return &grFormatOpaque;
}

// Tries hardware, mixed and software vertex processing in turn. If all three fail, refreshRate is
// set to 0 and the three are tried once more before the fatal message.
bool grCreateDevice()
{
    grRenderer& r = grR();
    static const uint32_t modes[] = {host::gpuvp::Hardware, host::gpuvp::Mixed, host::gpuvp::Software};
    for (int pass = 0; pass < 2; ++pass)
    {
        for (uint32_t vp : modes)
        {
            if (r.device->Create(r.present, vp))
                return true;
        }
        r.present.refreshRate = 0;
    }
    FatalMessage("The program needs video hardware supported DirectX 8.0 or higher version");
    return false;
}

// Returns 0 on success or when the device already has the requested mode, and 1 when the adapter
// cannot open. Returns 3 when capabilities are missing and the window has focus, and 2 when they
// are missing without focus, with the adapter then closed. Returns 4 when there is no window or
// the device cannot be created.
int grInit(int width, int height, int bpp, bool fullScreen, int sync, void* hwnd)
{
    grRenderServices& svc = grServices();
    grRenderer& r = grR();
    svc.checkEngineVersion();

    int curW = 0, curH = 0, curBpp = 0;
    bool curFull = false;
    grGetMode(&curW, &curH, &curBpp, &curFull);
    // Only a device that exists keeps its mode: an adapter opened again after grDone (a desktop-size
    // query does that) still reports the mode of the device that went with it.
    if (grHasDevice() && width == curW && height == curH && fullScreen == curFull && bpp == curBpp)
        return 0;

    void* appWindow = svc.appWindow();
    // The application's own window is hidden during setup and shown again by showWindow at the
    // end.
    if (appWindow && !svc.hostWindow())
        svc.hideWindow();
    r.deviceWindow = hwnd ? hwnd : appWindow;
    if (!r.deviceWindow)
    {
        FatalMessage("Window not created");
        return 4;
    }
    // Presents wait for the display unless the settings' "sync" is 0.
    if (sync < 0)
        sync = svc.settingInt("main", "sync", 1);
    // The window style changes only for the application's window, and only when full-screen mode
    // changes.
    if (fullScreen != r.fullScreen && r.deviceWindow == appWindow)
        svc.setWindowStyle(fullScreen);

    // Releases the old device and unloads sprites, but keeps the sprite objects and the device
    // window for the restore below.
    grDone(true);

    r.fullScreen = fullScreen;
    if (!grIsInited() && !grCreateDirect3D())
        return 1;
    r.device->GetCaps(r.caps);

    // The page is at most 512 wide. The row shift is floor(log2(page / 8)) - 3, so 512 gives 64
    // cells and shift 3, 256 gives shift 2, and a page under 8 gives 0.
    r.texturePageSize = int(r.caps.maxTextureWidth < 512u ? r.caps.maxTextureWidth : 512u);
    int cells = r.texturePageSize / 8;
    r.atlasRowShift = cells > 0 ? int(std::floor(std::log2(double(cells)))) - 3 : 0;

    // Alpha textures and the modulate and add operations are all required.
    if (!r.caps.alphaTextures || !r.caps.opModulate || !r.caps.opAdd)
    {
        if (svc.hasFocus())
        {
            svc.errorLog("ERROR: Video card compatible with DirectX 8.0 or higher version not found\n");
            svc.messageBox("Video card compatible with DirectX 8.0 or higher version not found", "Error");
            return 3;
        }
        r.device->CloseAdapter();
        return 2;
    }

    host::DisplayMode desktop;
    r.device->GetDesktopMode(desktop);
    int backW, backH;
    // Full screen takes the desktop size, but the device is always windowed below, so full screen
    // is a desktop-sized window. Windowed mode scales by the window's scale: 800x600 at 1.5 gives
    // 1200x900.
    if (fullScreen)
    {
        backW = desktop.width;
        backH = desktop.height;
    }
    else
    {
        float s = grGetWindowScale(r.deviceWindow);
        backW = Nint(float(width) * s);
        backH = Nint(float(height) * s);
    }

    r.modeBpp = bpp;
    r.present = host::PresentParams{};
    r.present.backBufferWidth = backW;
    r.present.backBufferHeight = backH;
    // The back buffer takes the desktop's format, which ProbeAll then uses to choose its table.
    r.present.backBufferFormat = desktop.format;
    r.present.refreshRate = desktop.refreshRate;
    // Any positive sync presents at interval 1; otherwise the interval is 0.
    host::SetPresentInterval(sync > 0 ? 1 : 0);
    r.present.window = r.deviceWindow;
    r.present.windowed = true;
    // Remembered so grEndScene can refit the window when its client size drifts from these values.
    r.expectedClientW = backW;
    r.expectedClientH = backH;

    // Runs before device creation; it needs only the open adapter and the back-buffer size set
    // above.
    grSetLogicalSize(width, height);

    if (!grCreateDevice())
        return 4;
    if (!r.device->IsCreated())
        return 4;

    ProbeAll();

    // Starts at 1 and flips on each present in grEndScene.
    r.frameParity = 1;
    grFitWindow(backW, backH);
    SpriteQuality = svc.settingInt("main", "SpriteQuality", 0);
    grRestoreResources();
    grSetViewport(0, 0, width, height);

    svc.showWindow();
    return 0;
}

// An open scene is closed first, so its batch is flushed before resources go. With keepSprites,
// sprites are only unloaded. Without it, the back-buffer target, all sprites and all textures are
// deleted and the device window is forgotten. The device is then released and its adapter closed.
void grDone(bool keepSprites)
{
    grRenderer& r = grR();
    if (r.sceneDepth > 0)
        grCloseScene();
    grReleaseResources();
    grServices().unloadAllSprites();
    if (!keepSprites)
    {
        grDeleteBackBufferTarget();
        grServices().deleteAllSprites();
        grServices().releaseAllTextures();
        r.deviceWindow = nullptr;
    }
    if (r.device)
    {
        if (r.device->IsCreated())
            r.device->Release();
        if (r.device->IsAdapterOpen())
            r.device->CloseAdapter();
    }
}

bool grIsSceneOpen()
{
    return grR().sceneDepth > 0;
}

// If a scene is already open, this returns true and does nothing else. A lost device gives false.
// A device that needs a reset has its resources released and restored around Reset with the
// current present parameters, and a failed Reset gives false.
bool grBeginScene()
{
    grRenderer& r = grR();
    if (r.sceneDepth > 0)
        return true;
    if (!grHasDevice())
        return false;

    host::DeviceStatus status = r.device->TestCooperativeLevel();
    if (status == host::DeviceStatus::Lost)
        return false;
    if (status == host::DeviceStatus::NotReset)
    {
        grReleaseResources();
        if (!r.device->Reset(r.present))
            return false;
        grRestoreResources();
        grServices().notifyDeviceReset();
    }

    r.device->BeginScene();
    // sceneDepth is never positive here, so this always sets 1.
    r.sceneDepth = r.sceneDepth > 0 ? r.sceneDepth + 1 : 1;

    // All-ones markers make the first real format, stream and textures differ from the cached
    // ones.
    r.lastVertexFormat = 0xFFFFFFFFu;
    r.lastStream = 0xFFFFFFFFu;
    r.lastTextures = {0xFFFFFFFFu, 0xFFFFFFFFu};
    r.cachedPreset = grMakePreset(1, 1, 1, 0);
    grCacheInvalidate();
    SetDefaultStates();

    grBatch().Reset();
    host::Viewport full{0, 0, r.present.backBufferWidth, r.present.backBufferHeight, 0.0f, 1.0f};
    r.device->SetViewport(full);
    // The whole back buffer, letterbox margins included, is cleared before the game viewport is
    // set again.
    r.device->Clear(gpu::ClearTarget | gpu::ClearZ, 0xFF000000u, 1.0f);
    int x1, y1, x2, y2;
    grGetViewport(&x1, &y1, &x2, &y2);
    grSetViewport(x1, y1, x2, y2);
    return true;
}

// The batch is flushed before EndScene, so queued quads land in this scene. Depth returns to 0 in
// every case.
void grCloseScene()
{
    grRenderer& r = grR();
    if (r.sceneDepth > 0)
    {
        grBatch().Flush();
        if (r.device)
            r.device->EndScene();
    }
    r.sceneDepth = 0;
}

// Overlays are drawn into the still-open scene. Side bars are drawn only when there is a
// horizontal offset and the device is Ok, and they are measured in logical units. An offset of 240
// at scale 1.8 gives bx 133, and the viewport widens to -133..width+133.
void grEndScene(grDrawableSprite* left, grDrawableSprite* right)
{
    grRenderer& r = grR();
    if (!r.deviceWindow || !grHasDevice())
        return;
    grServices().drawOverlays();
    host::DeviceStatus hr = r.device->TestCooperativeLevel();

    const grLetterBox& b = r.box;
    if (b.offsetX != 0 && hr == host::DeviceStatus::Ok)
    {
        int width = b.logicalWidth, height = b.logicalHeight;
        float scale = b.scaleX;
        int bx = Nint(float(b.offsetX) / scale);
        int by = Nint(float(b.offsetY) / scale);
        grSetViewportRaw(-bx, -by, width + bx, height + by, false);
        if (left)
        {
            // The sprite's pixel width becomes logical width t: 180 pixels at scale 1.8 gives t =
            // 100, and the gap from -133 to -100 is filled.
            int t = Nint(float(left->Width()) / scale);
            grDrawSpritePlain(float(-t), 0.0f, float(t), float(height), left, 0, 0, left->Width(),
                              left->Height(), 0);
            if (-bx < -t)
                FillBar(float(-bx), float(-t), height);
        }
        else
            FillBar(float(-bx), 0.0f, height);

        // Without a right sprite, the left one is reused on the right side.
        grDrawableSprite* rightSprite = right ? right : left;
        int edge = Nint(float(b.offsetX) / scale + float(width));
        if (rightSprite)
        {
            int rr = Nint(float(rightSprite->Width()) / scale + float(width));
            float w = float(rr - width);
            // The left sprite on the right side is drawn mirrored.
            float drawW = rightSprite == left ? -w : w;
            grDrawSpritePlain(float(width), 0.0f, drawW, float(height), rightSprite, 0, 0,
                              rightSprite->Width(), rightSprite->Height(), 0);
            if (edge > rr)
                FillBar(float(rr), float(edge), height);
        }
        else
            FillBar(float(width), float(edge), height);
        grSetViewportRaw(0, 0, width, height, false);
    }

    grCloseScene();

    // Only an Ok device presents. Before that, the window is refitted when no host window is set,
    // the application is active and the client size differs from the remembered one.
    if (hr == host::DeviceStatus::Ok)
    {
        int cw = 0, ch = 0;
        if (!grServices().hostWindow() && grServices().isActive() &&
            grServices().clientSize(r.deviceWindow, cw, ch) &&
            (cw != r.expectedClientW || ch != r.expectedClientH))
            grFitWindow(r.present.backBufferWidth, r.present.backBufferHeight);
        r.device->Present();
        r.frameParity ^= 1;
    }
    // Statistics are zeroed on every call, with or without a present.
    r.statistics.fill(0);
}

// Pending batch drawing is flushed first, so it lands on the current target. A different target
// that loads is bound only for the clear; afterwards the previous target, if loaded, and the game
// viewport are restored. Without any target, the back-buffer size is used.
void grClear(CRenderTarget* target, const uint32_t* colour)
{
    if (!grHasDevice() || !colour)
        return;
    grRenderer& r = grR();
    grFlush();
    CRenderTarget* current = grGetRenderTarget();
    CRenderTarget* clearing = target ? target : grGetBackBufferTarget();
    if (clearing)
    {
        clearing->Load();
        if (clearing != current && clearing->loaded)
        {
            r.device->SetRenderTarget(clearing->colour);
            r.device->SetDepthSurface(clearing->depth);
        }
    }
    int w = clearing ? clearing->width : r.present.backBufferWidth;
    int h = clearing ? clearing->height : r.present.backBufferHeight;
    r.device->SetViewport(host::Viewport{0, 0, w, h, 0.0f, 1.0f});
    r.device->Clear(gpu::ClearTarget | gpu::ClearZ, *colour, 1.0f);
    if (clearing && clearing != current && current && current->loaded)
    {
        r.device->SetRenderTarget(current->colour);
        r.device->SetDepthSurface(current->depth);
    }
    int x1, y1, x2, y2;
    grGetViewport(&x1, &y1, &x2, &y2);
    grSetViewportRaw(x1, y1, x2, y2, false);
}

void grDumpStatistics()
{
    grRenderServices& svc = grServices();
    svc.dumpRegistries();
    const grRenderer& r = grR();
    static const char* names[] = {"SetMaterial",          "SetTexture",      "SetRenderState",
                                  "SetTextureStageState", "SetVertexShader", "DrawPrimitive",
                                  "NumberPolygon",        "NumberVertex"};
    svc.errorLog("STATISTICS:\n");
    for (size_t i = 0; i < r.statistics.size(); ++i)
    {
        char digits[16];
        // to_chars writes no terminator, so the string is built from the range it returns.
        auto end = std::to_chars(digits, digits + sizeof digits, r.statistics[i]).ptr;
        svc.errorLog((std::string(names[i]) + " = " + std::string(digits, end) + "\n").c_str());
    }
}

const grLetterBox& grGetLetterBox()
{
    return grR().box;
}

void grGetBackBufferSize(int* w, int* h)
{
    if (w)
        *w = grR().present.backBufferWidth;
    if (h)
        *h = grR().present.backBufferHeight;
}

int grGetTexturePageSize()
{
    return grR().texturePageSize;
}

// grInit derives this from the texture page size.
int grGetAtlasRowShift()
{
    return grR().atlasRowShift;
}

int grGetFrameParity()
{
    return grR().frameParity;
}

const host::GpuCaps& grGetCaps()
{
    return grR().caps;
}
