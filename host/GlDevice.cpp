// The graphics device over OpenGL's fixed-function pipeline. Every target, the back buffer
// included, is a framebuffer object whose first memory row is the top of the image, as the
// renderer expects; Present copies the back buffer to the window upside down, where OpenGL's
// rows run bottom first. Pixel centres, colour byte order, the depth range and the specular sum
// are converted here so that the renderer's numbers hold unchanged.
//
// While presents are paced, a frame is kept as a list of deferred calls and compared with the one
// shown: only the parts of the back buffer where its draws differ are drawn again (a scissor per
// part), so a still screen with small animations costs the animations, not the screen.

#define GL_GLEXT_PROTOTYPES 1
#include "host/GpuDevice.h"
#include "host/PresentPacer.h"
#include "host/PresentStats.h"
#include "host/RedrawParts.h"
#include "host/WindowPartCopy.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace host
{
namespace
{

// One texture handed to the renderer: the OpenGL name, its size, the renderer's format code and,
// for a lockable texture, the CPU bytes that LockTexture hands out and Upload sends after
// UnlockTexture.
struct Texture
{
    GLuint id = 0;
    int width = 0, height = 0, format = 0;
    bool renderTarget = false;
    std::vector<uint8_t> pixels; // the CPU copy of a lockable texture
};

// What a surface id stands for: a render-target texture, a depth renderbuffer of its own, or the
// back buffer's colour or depth, which are shared and rebuilt by Reset.
enum class SurfaceKind
{
    TextureLevel,
    Depth,
    BackBuffer,
    BackDepth
};

// Only a TextureLevel sets texture and only a Depth sets renderbuffer; the two back-buffer kinds
// resolve to backColour and backDepth each time BindTarget runs.
struct Surface
{
    SurfaceKind kind;
    GpuTexture texture = 0;
    GLuint renderbuffer = 0;
    int width = 0, height = 0;
};

// Vertex and index buffers live only in CPU memory: draws read their bytes as client-side arrays,
// so LockBuffer returns a pointer straight into bytes.
struct Buffer
{
    bool index = false;
    std::vector<uint8_t> bytes;
};

// The 64-bit FNV-1a offset basis; HashBytes is FNV-1a, and passing one result in as h hashes the
// bytes of both calls in order.
constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;

// Continues hash h over the bytes; zero bytes give h back unchanged, so an empty index list adds
// nothing to a draw's hash.
uint64_t HashBytes(uint64_t h, const void* data, size_t bytes)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

// Maps the renderer's blend code by index, e.g. 5 gives GL_SRC_ALPHA; 0 and any code past the
// table give GL_ONE.
GLenum BlendFactor(uint32_t code)
{
    static const GLenum map[] = {GL_ONE,
                                 GL_ZERO,
                                 GL_ONE,
                                 GL_SRC_COLOR,
                                 GL_ONE_MINUS_SRC_COLOR,
                                 GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA,
                                 GL_DST_ALPHA,
                                 GL_ONE_MINUS_DST_ALPHA,
                                 GL_DST_COLOR,
                                 GL_ONE_MINUS_DST_COLOR,
                                 GL_SRC_ALPHA_SATURATE};
    return code < std::size(map) ? map[code] : GL_ONE;
}

// Maps the renderer's comparison code by index, e.g. 4 gives GL_LEQUAL; 0, 8 and codes past the
// table compare always.
GLenum Compare(uint32_t code)
{
    static const GLenum map[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return code < std::size(map) ? map[code] : GL_ALWAYS;
}

// Any type not listed, whatever its value, draws as a triangle fan.
GLenum PrimitiveMode(int type)
{
    switch (type)
    {
    case gpu::PrimPointList:
        return GL_POINTS;
    case gpu::PrimLineList:
        return GL_LINES;
    case gpu::PrimLineStrip:
        return GL_LINE_STRIP;
    case gpu::PrimTriangleList:
        return GL_TRIANGLES;
    case gpu::PrimTriangleStrip:
        return GL_TRIANGLE_STRIP;
    default:
        return GL_TRIANGLE_FAN;
    }
}

// Texture and current arguments read the stage's texture and the previous stage's output; every
// other argument code reads the vertex's primary colour.
GLenum Source(uint32_t arg)
{
    switch (arg)
    {
    case gpu::ArgTexture:
        return GL_TEXTURE;
    case gpu::ArgCurrent:
        return GL_PREVIOUS;
    default:
        return GL_PRIMARY_COLOR;
    }
}

// One OpenGL context lives from OpenAdapter to CloseAdapter; Create and Release bracket the device
// objects, each handed out as an id into a map. The public setters and draws pass through Defer,
// which runs them at once or, while presents are paced, records and hashes them so that Present
// can compare the frame with the shown one and Flush only what differs.
class GlDevice : public GpuDevice
{
public:
    // Frames not shown, or shown only in part, before one is shown whole.
    static constexpr int kMostFramesSinceWhole = 30;

    // CloseAdapter releases every device object first, while the context is still current.
    ~GlDevice() override { CloseAdapter(); }

    // A hidden 16 by 16 window of its own gives the compatibility 2.1 context a drawable before
    // any game window exists; a second call while open does nothing. On failure the video
    // subsystem is shut again, so each successful open pairs with one CloseAdapter.
    bool OpenAdapter() override
    {
        if (adapterOpen)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ownWindow = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = ownWindow ? SDL_GL_CreateContext(ownWindow) : nullptr;
        if (!context)
        {
            if (ownWindow)
                SDL_DestroyWindow(ownWindow);
            ownWindow = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        SDL_GL_MakeCurrent(ownWindow, context);
        adapterOpen = true;
        return true;
    }

    void CloseAdapter() override
    {
        // Nothing to do when the adapter was never opened, which lets the destructor call this
        // unconditionally.
        if (!adapterOpen)
            return;
        // Release runs while the context is still current, since deleting OpenGL names needs it;
        // only then go the context, the hidden window and the video subsystem.
        Release();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(ownWindow);
        context = nullptr;
        ownWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        adapterOpen = false;
    }

    bool IsAdapterOpen() const override { return adapterOpen; }

    const PresentStats& Stats() const { return stats; }

    bool GetCaps(GpuCaps& caps) override
    {
        if (!adapterOpen)
            return false;
        // Width and height share one limit, read from GL_MAX_TEXTURE_SIZE.
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        caps.maxTextureWidth = caps.maxTextureHeight = uint32_t(size);
        caps.alphaTextures = caps.opModulate = caps.opAdd = true;
        return true;
    }

    bool GetDesktopMode(DisplayMode& mode) override
    {
        SDL_DisplayMode m;
        if (!adapterOpen || SDL_GetDesktopDisplayMode(0, &m) != 0)
            return false;
        // Display 0's desktop mode, always reported in the 32-bit X8R8G8B8 format whatever the
        // display's own depth.
        mode = {m.w, m.h, m.refresh_rate, gpufmt::X8R8G8B8};
        return true;
    }

    bool CheckTextureFormat(int, int format) override
    {
        // 24-bit textures are not offered; opaque images use the 32-bit format instead.
        return format != gpufmt::R8G8B8 && gpufmt::BytesPerPixel(format) != 0 && format != gpufmt::D16;
    }

    // Replaces any earlier device: Release runs first, then the context is made current on the
    // game's window or, with none given, the hidden one.
    bool Create(const PresentParams& p, uint32_t) override
    {
        if (!adapterOpen || p.backBufferWidth <= 0 || p.backBufferHeight <= 0)
            return false;
        Release();
        window = p.window ? static_cast<SDL_Window*>(p.window) : ownWindow;
        // When the context cannot move to the game's window it goes back to the hidden one, so
        // later OpenGL calls still find a current context.
        if (SDL_GL_MakeCurrent(window, context) != 0)
        {
            window = ownWindow;
            SDL_GL_MakeCurrent(ownWindow, context);
            return false;
        }
        glGenFramebuffers(1, &drawFbo);
        glGenFramebuffers(1, &readFbo);
        glGenSamplers(2, samplers.data());
        // A white 1 by 1 texture stands in for a stage with no texture bound, so texture arguments
        // then read as 1.
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        const uint32_t one = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &one);
        // Rows of any width pass without padding, for texture uploads and pixel reads alike.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!MakeBackBuffer(p.backBufferWidth, p.backBufferHeight))
        {
            Release();
            return false;
        }
        params = p;
        Pace(p);
        partCopy = WindowPartCopy(window);
        framesSinceWhole = 0;
        windowId = SDL_GetWindowID(window);
        // The watch sees SDL's events for every window; OnWindowEvent keeps only this window's, by
        // windowId. Release removes it before any new Create adds it again.
        SDL_AddEventWatch(&OnWindowEvent, this);
        created = true;
        lost = false;
        // Forces the first draw to send every render, stage and sampler state to the fresh
        // context.
        stateDirty = true;
        return true;
    }

    // Can run with nothing created: the watch removal and dropping of deferred calls come before
    // the adapter check, and each OpenGL name is deleted only when non-zero. frameChanged makes
    // the next Present draw the whole frame.
    void Release() override
    {
        SDL_DelEventWatch(&OnWindowEvent, this);
        pending.clear();
        frameChanged = true;
        if (!adapterOpen)
            return;
        for (auto& [id, t] : textures)
            glDeleteTextures(1, &t.id);
        for (auto& [id, s] : surfaces)
        {
            // Only Depth surfaces own a renderbuffer; texture levels go with their textures, and
            // the back-buffer names go in DropBackBuffer.
            if (s.kind == SurfaceKind::Depth)
                glDeleteRenderbuffers(1, &s.renderbuffer);
        }
        textures.clear();
        surfaces.clear();
        buffers.clear();
        DropBackBuffer();
        if (drawFbo)
            glDeleteFramebuffers(1, &drawFbo);
        if (readFbo)
            glDeleteFramebuffers(1, &readFbo);
        if (samplers[0])
            glDeleteSamplers(2, samplers.data());
        if (white)
            glDeleteTextures(1, &white);
        drawFbo = readFbo = white = 0;
        samplers = {0, 0};
        bound = {0, 0};
        target = depthTarget = 0;
        stream = indices = 0;
        // The context moves back to the hidden window only if a device was created on the game's
        // window, so it stays current after that window is gone.
        if (created)
            SDL_GL_MakeCurrent(ownWindow, context);
        window = ownWindow;
        partCopy = WindowPartCopy();
        created = false;
    }

    bool IsCreated() const override { return created; }

    // After SimulateDeviceLoss, with lostChecks 1, the first check reports Lost and every later
    // one NotReset, until Reset clears lost.
    DeviceStatus TestCooperativeLevel() override
    {
        if (!lost)
            return DeviceStatus::Ok;
        if (lostChecks > 0)
        {
            --lostChecks;
            return DeviceStatus::Lost;
        }
        return DeviceStatus::NotReset;
    }

    bool Reset(const PresentParams& p) override
    {
        // Runs deferred calls and marks the frame changed, then refuses while any object counted
        // by DefaultPoolObjects remains; the back buffer is rebuilt at the new size and the pacing
        // is set again.
        Flush(true);
        if (!created || DefaultPoolObjects() > 0)
            return false;
        DropBackBuffer();
        if (!MakeBackBuffer(p.backBufferWidth, p.backBufferHeight))
            return false;
        params = p;
        Pace(p);
        lost = false;
        stateDirty = true;
        return true;
    }

    // The driver is asked for the swap interval; the pacer covers for one that does not honour it.
    void Pace(const PresentParams& p)
    {
        // An interval above 1 that the driver refuses is retried as 1; a refused 0 or 1 is left as
        // the driver has it.
        const int interval = PresentInterval();
        if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1)
            SDL_GL_SetSwapInterval(1);
        pacer.Configure(interval, p.refreshRate);
    }

    void SimulateDeviceLoss() override
    {
        // Nothing is freed: Present refuses and TestCooperativeLevel reports the loss until Reset
        // clears it.
        lost = true;
        lostChecks = 1;
    }

    // Scenes need no work; drawing is allowed whenever the device is created.
    bool BeginScene() override { return created; }
    void EndScene() override {}

    bool Present() override
    {
        // A lost or uncreated device drops the recorded frame, so the next frame starts from an
        // empty call list and a fresh hash.
        if (!created || lost)
        {
            pending.clear();
            frameCalls.clear();
            frameHash = kHashStart;
            return false;
        }
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &ww, &wh);
        // The window is shown whole after it was uncovered, shown or restored (the display may have
        // lost what it showed), and after so many frames of showing nothing or a part, so that a window
        // whose pixels were lost without word is right again soon.
        const bool showWhole = uncovered.exchange(false) || framesSinceWhole >= kMostFramesSinceWhole;
        // The same frame again is not drawn, nor shown: the window still shows it.
        const bool repeated = Deferring() && !frameChanged && frameHash == shownHash && ww == shownWidth &&
                              wh == shownHeight && !showWhole;
        // shownHash takes this frame's hash even when it repeats, so later identical frames keep
        // matching.
        shownHash = frameHash;
        frameHash = kHashStart;
        ++stats.presented;
        // Nothing is flushed, blitted or swapped: back buffer and window both still hold this
        // picture. shownCalls stays, being equal to this frame's calls, and the counter moves
        // toward the next forced whole frame.
        if (repeated)
        {
            pending.clear();
            frameCalls.clear();
            offTarget = !OnBackBuffer(recordedTarget);
            ++framesSinceWhole;
            pacer.AfterSwap();
            return true;
        }
        // Without pacing, or after the window's drawable size changed, the whole back buffer is
        // redrawn.
        const Area whole{0, 0, backWidth, backHeight};
        RedrawParts redrawn;
        if (Deferring() && ww == shownWidth && wh == shownHeight)
            redrawn = ChangedParts();
        else
            redrawn.Add(whole);
        const int64_t pixels = redrawn.Pixels();
        // Empty when no call differs, e.g. a frame that matches the shown one but is not repeated
        // only because showWhole forced it to the window.
        if (redrawn.Empty())
            pending.clear(); // the back buffer holds this frame already
        else
        {
            // A part smaller than the whole confines Flush to the parts by scissor; at full size
            // redrawing stays empty and Flush draws unclipped.
            if (pixels < whole.Pixels())
                redrawing = redrawn;
            Flush();
            redrawing.Clear();
        }
        ++stats.drawn;
        stats.pixelsDrawn += pixels;
        // The calls just drawn become what the next frame is compared against.
        shownCalls.swap(frameCalls);
        frameCalls.clear();
        // The next frame starts on the surface this one ended on.
        offTarget = !OnBackBuffer(recordedTarget);
        frameChanged = false;
        shownWidth = ww;
        shownHeight = wh;
        // Only the redrawn parts are copied to the window where they can be shown alone.
        const bool inPart = !showWhole && partCopy.Available() && !redrawn.Empty() && pixels < whole.Pixels() &&
                            ww == backWidth && wh == backHeight;
        if (inPart)
        {
            // Each part is blitted into the window's back buffer first, then shown by
            // WindowPartCopy, whose rows count from the bottom: a part with y 0 to 10 in a
            // 600-high window starts at 590.
            for (const Area& part : redrawn.Parts())
                BlitToWindow(part);
            for (const Area& part : redrawn.Parts())
                partCopy.Copy(part.x0, wh - part.y1, part.x1 - part.x0, part.y1 - part.y0);
            ++framesSinceWhole;
            ++stats.shownInPart;
        }
        else
        {
            // Otherwise the whole back buffer is blitted and the window swapped, which restarts
            // the count toward the next forced whole frame.
            BlitToWindow(whole);
            SDL_GL_SwapWindow(window);
            framesSinceWhole = 0;
        }
        pacer.AfterSwap();
        // The blit left the window's framebuffer bound for drawing; this returns OpenGL to the
        // current target.
        BindTarget();
        return true;
    }

    // Clears only within the viewport, by scissor; the colour comes from ARGB bytes, e.g.
    // 0x80FF0000 gives red with alpha about 0.5.
    void DoClear(uint32_t flags, uint32_t argb, float z)
    {
        if (!created)
            return;
        BindTarget();
        glEnable(GL_SCISSOR_TEST);
        const Area cleared{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
        GLbitfield mask = 0;
        if (flags & gpu::ClearTarget)
        {
            // glClear obeys the write masks, so they are opened for the clear; the stateDirty set
            // below makes the next draw restore them.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                         float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & gpu::ClearZ)
        {
            glDepthMask(GL_TRUE);
            glClearDepth(z);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (redrawing.Empty())
        {
            Scissor(cleared);
            glClear(mask);
            glDisable(GL_SCISSOR_TEST);
        }
        // While parts are redrawn, each draw sets its part's scissor again.
        for (const Area& part : redrawing.Parts())
            if (const Area a = cleared.Within(part); !a.Empty())
            {
                Scissor(a);
                glClear(mask);
            }
        stateDirty = true; // the write masks were changed behind the state
    }

    void DoSetViewport(const Viewport& vp)
    {
        // The viewport is kept even before a device exists, so LoadProjection can use its size
        // later.
        viewport = vp;
        if (!created)
            return;
        glViewport(vp.x, vp.y, vp.width, vp.height);
        // The depth range stays the renderer's 0 to 1; LoadProjection moves the projection's depth
        // into OpenGL's -1 to 1 to meet it.
        glDepthRange(vp.minZ, vp.maxZ);
        // The projection is loaded again because its half-pixel shift depends on the viewport's
        // width and height.
        LoadProjection();
    }

    // Only the projection and world slots are kept; any other slot is ignored. Both are stored and
    // loaded as given, 16 floats with the translation in elements 12 to 14, the layout
    // glLoadMatrixf reads.
    void DoSetTransform(int slot, const float m[16])
    {
        if (slot == gpu::TransformProjection)
        {
            std::copy(m, m + 16, projection.begin());
            if (created)
                LoadProjection();
        }
        else if (slot == gpu::TransformWorld)
        {
            std::copy(m, m + 16, world.begin());
            if (created)
            {
                glMatrixMode(GL_MODELVIEW);
                glLoadMatrixf(world.data());
            }
        }
    }

    void DoSetRenderState(RenderState s, uint32_t v)
    {
        // Only stored: ApplyStates sends every state at the next draw that finds stateDirty set.
        renderStates[size_t(s)] = v;
        stateDirty = true;
    }

    void DoSetStageState(int stage, StageState s, uint32_t v)
    {
        // Stages and samplers past 0 and 1 are dropped, yet still mark the state dirty.
        if (stage >= 0 && stage < 2)
            stageStates[size_t(stage)][size_t(s)] = v;
        stateDirty = true;
    }

    void DoSetSamplerState(int sampler, SamplerState s, uint32_t v)
    {
        if (sampler >= 0 && sampler < 2)
            samplerStates[size_t(sampler)][size_t(s)] = v;
        stateDirty = true;
    }

    GpuTexture CreateTexture(int width, int height, int format, bool renderTarget) override
    {
        // Runs deferred calls with changes set, so the next Present redraws the whole frame
        // instead of trusting a call list that cannot see textures.
        Flush(true);
        GLint maxSize = 0;
        if (created)
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        int bpp = gpufmt::BytesPerPixel(format);
        // Render targets must be A8R8G8B8 and get no CPU copy; a width or height past
        // GL_MAX_TEXTURE_SIZE, or an unknown format, gives 0.
        if (!created || width <= 0 || height <= 0 || width > maxSize || height > maxSize || bpp == 0 ||
            (renderTarget && format != gpufmt::A8R8G8B8))
            return 0;
        Texture t;
        t.width = width;
        t.height = height;
        t.format = format;
        t.renderTarget = renderTarget;
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Formats without alpha read alpha as 1 through the swizzle, so blending and alpha tests
        // see them as opaque.
        if (format == gpufmt::X8R8G8B8 || format == gpufmt::X1R5G5B5 || format == gpufmt::R5G6B5)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        if (!renderTarget)
            t.pixels.assign(size_t(width) * size_t(height) * size_t(bpp), 0);
        // Every texture is stored as RGBA8 whatever its format; the format only chooses how Upload
        // unpacks the CPU copy. A lockable texture is filled at once from its zeroed copy.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        if (!renderTarget)
            Upload(t);
        GpuTexture id = nextId++;
        textures[id] = std::move(t);
        return id;
    }

    void ReleaseTexture(GpuTexture tex) override
    {
        // Runs deferred draws that may still sample it before the name is deleted.
        Flush(true);
        auto it = textures.find(tex);
        if (it == textures.end())
            return;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
        // A stage that held the texture is left with 0, so ApplyStages binds the white texture
        // instead of a deleted name.
        for (GpuTexture& b : bound)
            b = b == tex ? 0 : b;
        stateDirty = true;
    }

    // No flush is needed: deferred draws sample the OpenGL copy, which changes only in
    // UnlockTexture once they have run. Pitch is width times bytes per pixel, e.g. 64 texels of 4
    // bytes give 256; render targets cannot be locked.
    void* LockTexture(GpuTexture tex, int& pitch) override
    {
        auto it = textures.find(tex);
        if (it == textures.end() || it->second.renderTarget)
            return nullptr;
        pitch = it->second.width * gpufmt::BytesPerPixel(it->second.format);
        return it->second.pixels.data();
    }

    void UnlockTexture(GpuTexture tex) override
    {
        // Draws recorded before the unlock run first, so they sample the old contents; the frame
        // is then marked changed.
        Flush(true);
        auto it = textures.find(tex);
        if (it != textures.end() && !it->second.renderTarget)
            Upload(it->second);
    }

    void DoSetTexture(int stage, GpuTexture tex)
    {
        if (stage >= 0 && stage < 2)
            bound[size_t(stage)] = tex;
        stateDirty = true;
    }

    // Each call makes a fresh surface id for the same render-target texture; the surface does not
    // hold the texture, and BindTarget checks it still exists.
    GpuSurface GetTextureSurface(GpuTexture tex) override
    {
        auto it = textures.find(tex);
        if (it == textures.end() || !it->second.renderTarget)
            return 0;
        GpuSurface id = nextId++;
        surfaces[id] = {SurfaceKind::TextureLevel, tex, 0, it->second.width, it->second.height};
        return id;
    }

    GpuSurface CreateDepthSurface(int width, int height) override
    {
        // A 16-bit depth renderbuffer of its own, deleted with its surface.
        Flush(true);
        if (!created || width <= 0 || height <= 0)
            return 0;
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        GpuSurface id = nextId++;
        surfaces[id] = {SurfaceKind::Depth, 0, rb, width, height};
        return id;
    }

    // Each call hands out a new id naming the shared back buffer; releasing it deletes nothing.
    GpuSurface GetBackBuffer() override
    {
        if (!created)
            return 0;
        GpuSurface id = nextId++;
        surfaces[id] = {SurfaceKind::BackBuffer, 0, 0, backWidth, backHeight};
        return id;
    }

    GpuSurface GetDepthSurface() override
    {
        if (!created)
            return 0;
        GpuSurface id = nextId++;
        surfaces[id] = {SurfaceKind::BackDepth, 0, 0, backWidth, backHeight};
        return id;
    }

    void ReleaseSurface(GpuSurface surface) override
    {
        Flush(true);
        auto it = surfaces.find(surface);
        if (it == surfaces.end())
            return;
        if (it->second.kind == SurfaceKind::Depth)
            glDeleteRenderbuffers(1, &it->second.renderbuffer);
        surfaces.erase(it);
        // Releasing the current colour or depth surface empties that slot; the framebuffer's
        // attachment changes at the next BindTarget.
        target = target == surface ? 0 : target;
        depthTarget = depthTarget == surface ? 0 : depthTarget;
    }

    // Attaches at once, so immediate draws and clears that follow land on the new surface.
    void DoSetRenderTarget(GpuSurface surface)
    {
        target = surface;
        BindTarget();
    }

    void DoSetDepthSurface(GpuSurface surface)
    {
        depthTarget = surface;
        BindTarget();
    }

    GpuBuffer CreateVertexBuffer(int bytes) override { return MakeBuffer(bytes, false); }
    GpuBuffer CreateIndexBuffer(int bytes) override { return MakeBuffer(bytes, true); }

    // No flush: deferred draws hold their own copies of vertices and indices, so freeing the
    // buffer cannot change them.
    void ReleaseBuffer(GpuBuffer buffer) override
    {
        buffers.erase(buffer);
        stream = stream == buffer ? 0 : stream;
        indices = indices == buffer ? 0 : indices;
    }

    // Returns a pointer into the CPU bytes when offset plus length fits, e.g. offset 100 with 28
    // bytes needs at least 128; the lock flags are not looked at.
    void* LockBuffer(GpuBuffer buffer, int offset, int bytes, uint32_t) override
    {
        auto it = buffers.find(buffer);
        if (it == buffers.end() || offset < 0 || bytes < 0 ||
            size_t(offset) + size_t(bytes) > it->second.bytes.size())
            return nullptr;
        return it->second.bytes.data() + offset;
    }

    // Nothing to send: draws read the bytes when they run, or copy them when deferred.
    void UnlockBuffer(GpuBuffer) override {}
    void SetVertexFormat(uint32_t format) override { vertexFormat = format; }

    void SetStreamSource(GpuBuffer buffer, int s) override
    {
        stream = buffer;
        stride = s;
    }

    void SetIndices(GpuBuffer buffer) override { indices = buffer; }

    void DrawPrimitive(int type, int startVertex, int primitiveCount) override
    {
        // VertexCount turns primitives into vertices; a copied range runs from the first vertex to
        // the end of the last, e.g. 3 vertices at stride 28 copy 2 strides plus 28 bytes, 84.
        int n = gpu::VertexCount(type, primitiveCount);
        const uint8_t* base = VertexData(startVertex, n);
        if (!base || primitiveCount <= 0)
            return;
        if (!Deferring())
        {
            Prepare(base);
            glDrawArrays(PrimitiveMode(type), 0, n);
            return;
        }
        DeferDraw(type, n, base, (size_t(n) - 1) * size_t(stride) + VertexSize(), {});
    }

    void DrawIndexedPrimitive(int type, int baseVertex, int, int vertexCount, int startIndex,
                              int primitiveCount) override
    {
        auto ib = buffers.find(indices);
        int n = gpu::VertexCount(type, primitiveCount);
        // Indices are 16-bit, so startIndex plus count, times 2, must fit, e.g. startIndex 6 with
        // 6 indices needs 24 bytes.
        if (ib == buffers.end() || primitiveCount <= 0 || startIndex < 0 ||
            (size_t(startIndex) + size_t(n)) * 2 > ib->second.bytes.size())
            return;
        const uint8_t* idx = ib->second.bytes.data() + size_t(startIndex) * 2;
        // Indices are read little-endian; the highest one decides how many vertices from
        // baseVertex must exist, at least vertexCount, e.g. indices 0, 2, 1 with vertexCount 2
        // need 3.
        int highest = 0;
        for (int i = 0; i < n; ++i)
            highest = std::max(highest, idx[2 * i] | (idx[2 * i + 1] << 8));
        const int count = std::max(highest + 1, vertexCount);
        const uint8_t* base = VertexData(baseVertex, count);
        if (!base)
            return;
        if (!Deferring())
        {
            Prepare(base);
            // Drawn at once, the indices are read straight from the buffer's bytes as a
            // client-side array.
            glDrawElements(PrimitiveMode(type), n, GL_UNSIGNED_SHORT, idx);
            return;
        }
        DeferDraw(type, n, base, (size_t(count) - 1) * size_t(stride) + VertexSize(),
                  std::vector<uint8_t>(idx, idx + size_t(n) * 2));
    }

    // The setters and draws of a frame, deferred while presents are paced: a frame whose calls
    // match the last presented one's, with no texture or surface changed since, is not drawn again.
    void Clear(uint32_t flags, uint32_t argb, float z) override
    {
        // Each setter hashes a kind number, 1 to 9 and kDrawCall for draws, with its arguments as
        // 32-bit words; floats enter by their bits.
        Defer(1, {flags, argb, Bits(z)}, [=, this] { DoClear(flags, argb, z); });
    }
    void SetViewport(const Viewport& vp) override
    {
        // The recorded viewport and matrices follow calls as they are recorded, ahead of the
        // deferred ones, so Places can place a draw's vertices at recording time.
        recordedViewport = vp;
        Defer(2,
              {uint32_t(vp.x), uint32_t(vp.y), uint32_t(vp.width), uint32_t(vp.height), Bits(vp.minZ),
               Bits(vp.maxZ)},
              [=, this] { DoSetViewport(vp); });
    }
    void SetTransform(int slot, const float m[16]) override
    {
        std::array<float, 16> matrix;
        std::copy(m, m + 16, matrix.begin());
        if (slot == gpu::TransformProjection)
            recordedProjection = matrix;
        else if (slot == gpu::TransformWorld)
            recordedWorld = matrix;
        std::vector<uint32_t> key{uint32_t(slot)};
        for (float f : matrix)
            key.push_back(Bits(f));
        Defer(3, key, [=, this] { DoSetTransform(slot, matrix.data()); });
    }
    void SetRenderState(RenderState st, uint32_t v) override
    {
        Defer(4, {uint32_t(st), v}, [=, this] { DoSetRenderState(st, v); });
    }
    void SetStageState(int stage, StageState st, uint32_t v) override
    {
        Defer(5, {uint32_t(stage), uint32_t(st), v}, [=, this] { DoSetStageState(stage, st, v); });
    }
    void SetSamplerState(int sampler, SamplerState st, uint32_t v) override
    {
        Defer(6, {uint32_t(sampler), uint32_t(st), v}, [=, this] { DoSetSamplerState(sampler, st, v); });
    }
    void SetTexture(int stage, GpuTexture tex) override
    {
        Defer(7, {uint32_t(stage), uint32_t(tex)}, [=, this] { DoSetTexture(stage, tex); });
    }
    void SetRenderTarget(GpuSurface surface) override
    {
        recordedTarget = surface;
        // Once any surface other than the back buffer is chosen, offTarget stays set for the frame
        // and ChangedParts redraws the whole.
        offTarget = offTarget || !OnBackBuffer(surface);
        Defer(8, {uint32_t(surface)}, [=, this] { DoSetRenderTarget(surface); });
    }
    void SetDepthSurface(GpuSurface surface) override
    {
        Defer(9, {uint32_t(surface)}, [=, this] { DoSetDepthSurface(surface); });
    }

    bool ReadPixels(GpuSurface surface, int x, int y, int width, int height,
                    std::vector<uint32_t>& argb) override
    {
        // Runs deferred calls without marking the frame changed, since reading alters nothing
        // drawn.
        Flush();
        if (!created || width <= 0 || height <= 0)
            return false;
        argb.assign(size_t(width) * size_t(height), 0);
        if (surface == 0)
        {
            // What the window showed: the presented copy, read back through the window's own rows.
            int ww = 0, wh = 0;
            // The back buffer is blitted again so the window's back buffer holds the latest
            // picture; ww and wh come back as the window's drawable size.
            BlitToWindow(Area{0, 0, backWidth, backHeight}, &ww, &wh);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            if (x < 0 || y < 0 || x + width > ww || y + height > wh)
            {
                BindTarget();
                return false;
            }
            // The window's rows run bottom first, so the rectangle starts at wh minus its bottom
            // edge, e.g. y 0 and height 10 in a 600-high window read rows 590 to 599.
            glReadPixels(x, wh - (y + height), width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         argb.data());
            // Swaps row r with row height-1-r over the top half, turning the read into top-first
            // order.
            for (int r = 0; r < height / 2; ++r)
                std::swap_ranges(argb.begin() + r * width, argb.begin() + (r + 1) * width,
                                 argb.begin() + (height - 1 - r) * width);
            BindTarget();
            return true;
        }
        auto it = surfaces.find(surface);
        if (it == surfaces.end() || it->second.kind == SurfaceKind::Depth ||
            it->second.kind == SurfaceKind::BackDepth)
            return false;
        if (x < 0 || y < 0 || x + width > it->second.width || y + height > it->second.height)
            return false;
        GLuint tex =
            it->second.kind == SurfaceKind::BackBuffer ? backColour : textures[it->second.texture].id;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // Framebuffer objects store the top row first, so x and y are read as given, with no flip.
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
        BindTarget();
        return true;
    }

private:
    // The float's exact bit pattern, so hashing tells apart every value a float can hold, 0 and -0
    // included.
    static uint32_t Bits(float f)
    {
        uint32_t b = 0;
        std::memcpy(&b, &f, 4);
        return b;
    }

    // Bytes one vertex uses: position 12, diffuse 4, specular 4 and a texture pair 8 make 28; the
    // two-pair format adds 8 for 36.
    size_t VertexSize() const { return vertexFormat == gpu::FormatXyzDst2 ? 36 : 28; }

    // Calls are recorded and frames compared only while the pacer has a period; otherwise every
    // call runs at once.
    bool Deferring() const { return created && pacer.PeriodUs() > 0; }

    // An uncovered, shown or restored window may show anything until it is painted whole again.
    static int SDLCALL OnWindowEvent(void* self, SDL_Event* e)
    {
        auto* device = static_cast<GlDevice*>(self);
        // Events of other windows or kinds leave uncovered alone; Present reads and clears it with
        // exchange, so each uncovering forces one whole frame.
        if (e->type == SDL_WINDOWEVENT && e->window.windowID == device->windowId &&
            (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
             e->window.event == SDL_WINDOWEVENT_RESTORED))
            device->uncovered = true;
        return 1;
    }

    void Record(uint32_t kind, uint64_t hash, std::shared_ptr<const DrawnShape> shape)
    {
        // Folds each call's hash into frameHash, so two frames match only with the same calls in
        // the same order.
        frameHash = HashBytes(frameHash, &hash, sizeof hash);
        frameCalls.push_back({kind, hash, std::move(shape)});
    }

    void Defer(uint32_t kind, std::initializer_list<uint32_t> words, std::function<void()> call)
    {
        Defer(kind, std::vector<uint32_t>(words), std::move(call));
    }

    void Defer(uint32_t kind, const std::vector<uint32_t>& words, std::function<void()> call)
    {
        // Without deferral the call runs now and nothing is recorded.
        if (!Deferring())
        {
            call();
            return;
        }
        Record(kind, HashBytes(HashBytes(kHashStart, &kind, 4), words.data(), words.size() * 4), nullptr);
        // Setters carry no reach, so Flush runs them in full even while parts are redrawn.
        pending.push_back({false, Area{}, std::move(call)});
    }

    // A draw replays from its own copy of the vertices (and indices): the buffers are written
    // again before the frame ends. The copy is kept with the frame's calls, to find where the next
    // frame's draw differs from it.
    void DeferDraw(int type, int n, const uint8_t* base, size_t bytes, std::vector<uint8_t> idx)
    {
        // The hash covers kind, type, count, format and stride, then the vertex bytes and indices,
        // so the same draw with moved vertices differs.
        const uint32_t head[5] = {kDrawCall, uint32_t(type), uint32_t(n), vertexFormat, uint32_t(stride)};
        uint64_t hash = HashBytes(kHashStart, head, sizeof head);
        hash = HashBytes(hash, base, bytes);
        hash = HashBytes(hash, idx.data(), idx.size());
        auto shape = std::make_shared<DrawnShape>();
        shape->type = type;
        shape->count = n;
        shape->stride = stride;
        shape->vertexSize = VertexSize();
        shape->vertices.assign(base, base + bytes);
        shape->indices = std::move(idx);
        // Places and reach are taken now, under the transforms and viewport recorded so far.
        shape->places = Places(base, bytes);
        shape->reach = PlacesReach(shape->places, Area{0, 0, backWidth, backHeight});
        Record(kDrawCall, hash, shape);
        pending.push_back({true, shape->reach,
                           [this, format = vertexFormat, shape = std::shared_ptr<const DrawnShape>(shape)]
                           {
                               // The replay uses the format and stride it was recorded with, then
                               // puts the current ones back, so later calls see their own.
                               const uint32_t keptFormat = vertexFormat;
                               const int keptStride = stride;
                               vertexFormat = format;
                               stride = shape->stride;
                               Prepare(shape->vertices.data());
                               if (shape->indices.empty())
                                   glDrawArrays(PrimitiveMode(shape->type), 0, shape->count);
                               else
                                   glDrawElements(PrimitiveMode(shape->type), shape->count, GL_UNSIGNED_SHORT,
                                                  shape->indices.data());
                               vertexFormat = keptFormat;
                               stride = keptStride;
                           }});
    }

    // Runs what was deferred, before anything that reads or changes what it draws with; marks the
    // frame as new when the change is one a repeated frame would not show.
    void Flush(bool changes = false)
    {
        std::vector<DeferredCall> calls;
        // Swapping the list out leaves pending empty while the calls run.
        calls.swap(pending);
        const bool inParts = !redrawing.Empty();
        // Scissor testing goes on only when parts are redrawn and something is queued; DoClear and
        // each draw then set their part's rectangle.
        if (inParts && !calls.empty())
            glEnable(GL_SCISSOR_TEST);
        for (auto& deferred : calls)
        {
            if (!deferred.draw || !inParts)
            {
                deferred.call();
                continue;
            }
            // A draw runs once in each redrawn part it reaches; one that reaches none is not sent.
            for (const Area& part : redrawing.Parts())
                if (!deferred.reach.Within(part).Empty())
                {
                    Scissor(part);
                    deferred.call();
                }
        }
        if (inParts)
            glDisable(GL_SCISSOR_TEST);
        // Changes come from texture, surface and object calls that the call hashes cannot see, so
        // the frame is marked new for a whole redraw.
        frameChanged = frameChanged || changes;
    }

    // Areas exclude their far edges, e.g. {10, 20, 50, 60} scissors 40 by 40 at 10, 20, with y
    // counted from the top.
    static void Scissor(const Area& a) { glScissor(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0); }

    bool OnBackBuffer(GpuSurface surface) const
    {
        auto it = surfaces.find(surface);
        return it != surfaces.end() && it->second.kind == SurfaceKind::BackBuffer;
    }

    // Where vertices land on the back buffer (x and y of each) under the transforms and viewport
    // recorded before their draw; none when one lies behind the eye, so the draw may reach anywhere.
    std::vector<float> Places(const uint8_t* base, size_t bytes) const
    {
        std::vector<float> places;
        // Without a stride the vertices cannot be walked.
        if (stride <= 0)
            return places;
        const Viewport& vp = recordedViewport;
        places.reserve(2 * (bytes / size_t(stride) + 1));
        // Only positions are read, the first 12 bytes of each vertex, stepping by stride.
        for (size_t at = 0; at + 12 <= bytes; at += size_t(stride))
        {
            float p[3];
            std::memcpy(p, base + at, sizeof p);
            float moved[4], clipped[4];
            for (int j = 0; j < 4; ++j)
                moved[j] = p[0] * recordedWorld[size_t(j)] + p[1] * recordedWorld[size_t(4 + j)] +
                           p[2] * recordedWorld[size_t(8 + j)] + recordedWorld[size_t(12 + j)];
            for (int j = 0; j < 4; ++j)
                clipped[j] = moved[0] * recordedProjection[size_t(j)] +
                             moved[1] * recordedProjection[size_t(4 + j)] +
                             moved[2] * recordedProjection[size_t(8 + j)] +
                             moved[3] * recordedProjection[size_t(12 + j)];
            // A w at or below 1e-6, on or behind the eye plane, or not a number, makes the draw's
            // reach unknown.
            if (!(clipped[3] > 1e-6f))
                return {};
            // Normalised x from -1 to 1 spans the viewport's width and y is flipped so +1 is the
            // top row, e.g. x/w 0 over width 800 at 0 lands on 400.
            const float x = float(vp.x) + (clipped[0] / clipped[3] + 1.0f) * 0.5f * float(vp.width);
            const float y = float(vp.y) + (1.0f - clipped[1] / clipped[3]) * 0.5f * float(vp.height);
            // Places too far out, or not finite, also leave the reach unknown.
            if (!(std::abs(x) < 1e7f && std::abs(y) < 1e7f))
                return {};
            places.push_back(x);
            places.push_back(y);
        }
        return places;
    }

    // Where this frame differs from the shown one when only draws differ; the whole back buffer when
    // a state, the number of calls, a texture or a surface other than the back buffer is involved.
    RedrawParts ChangedParts() const
    {
        const Area whole{0, 0, backWidth, backHeight};
        // Each part costs a run of every call over it, about as much as drawing a 64th of the screen
        // again with software OpenGL: parts whose joined rectangle adds less than that are joined.
        RedrawParts changed(whole.Pixels() / 64);
        // A changed object, a draw off the back buffer, or a differing call count leaves no
        // call-by-call match to trust.
        if (frameChanged || offTarget || frameCalls.size() != shownCalls.size())
        {
            changed.Add(whole);
            return changed;
        }
        for (size_t i = 0; i < frameCalls.size(); ++i)
        {
            const FrameCall& now = frameCalls[i];
            const FrameCall& shown = shownCalls[i];
            // Calls at the same index that hash alike count as unchanged.
            if (now.hash == shown.hash && now.kind == shown.kind)
                continue;
            // A differing setter can change every later draw, so the whole is redrawn.
            if (now.kind != kDrawCall || shown.kind != kDrawCall)
            {
                changed.Clear();
                changed.Add(whole);
                return changed;
            }
            // The region where the draw now and the draw shown may differ is added, judged from
            // their kept shapes.
            AddDifference(*now.shape, *shown.shape, whole, changed);
        }
        // Parts over most of the screen cost more, each running the draws over it, than one whole.
        if (changed.Pixels() * 2 > whole.Pixels())
        {
            changed.Clear();
            changed.Add(whole);
        }
        return changed;
    }

    // Counts what keeps Reset from going ahead: every buffer, each render-target texture, and each
    // surface except a texture level, back-buffer ids included.
    int DefaultPoolObjects() const
    {
        int n = int(buffers.size());
        for (const auto& [id, t] : textures)
            n += t.renderTarget ? 1 : 0;
        for (const auto& [id, s] : surfaces)
            n += s.kind == SurfaceKind::TextureLevel ? 0 : 1;
        return n;
    }

    GpuBuffer MakeBuffer(int bytes, bool index)
    {
        if (!created || bytes <= 0)
            return 0;
        GpuBuffer id = nextId++;
        // Zero-filled CPU bytes; the index flag is kept, but every buffer is stored and locked the
        // same way.
        buffers[id] = {index, std::vector<uint8_t>(size_t(bytes))};
        return id;
    }

    // Builds an RGBA8 colour texture and a 16-bit depth renderbuffer on drawFbo and checks the
    // framebuffer is complete; it is unbound afterwards, so BindTarget runs before drawing. On
    // failure the names stay for DropBackBuffer.
    bool MakeBackBuffer(int w, int h)
    {
        glGenTextures(1, &backColour);
        glBindTexture(GL_TEXTURE_2D, backColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &backDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, backDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        backWidth = w;
        backHeight = h;
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backColour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return ok;
    }

    void DropBackBuffer()
    {
        if (backColour)
            glDeleteTextures(1, &backColour);
        if (backDepth)
            glDeleteRenderbuffers(1, &backDepth);
        backColour = backDepth = 0;
    }

    // Attaches the current colour and depth surfaces to the drawing framebuffer.
    bool BindTarget()
    {
        // Resolves target and depthTarget to OpenGL names on each call, 0 for a missing or
        // released surface, which detaches that slot; returns whether a colour surface is
        // attached.
        if (!created)
            return false;
        GLuint colour = 0, depth = 0;
        auto t = surfaces.find(target);
        if (t != surfaces.end())
        {
            if (t->second.kind == SurfaceKind::BackBuffer)
                colour = backColour;
            else if (t->second.kind == SurfaceKind::TextureLevel && textures.count(t->second.texture))
                colour = textures[t->second.texture].id;
        }
        auto d = surfaces.find(depthTarget);
        if (d != surfaces.end())
            depth = d->second.kind == SurfaceKind::BackDepth ? backDepth : d->second.renderbuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        return colour != 0;
    }

    // Copies the back buffer, or a part of it, to the window's back buffer; the window's size when it
    // differs from the back buffer's scales the whole.
    void BlitToWindow(const Area& part, int* outW = nullptr, int* outH = nullptr)
    {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &ww, &wh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backColour, 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        // Parts are copied only at equal sizes; otherwise the whole image is scaled linearly to
        // the drawable, e.g. 640 by 480 stretched over 1280 by 960.
        const bool same = ww == backWidth && wh == backHeight;
        const Area from = same ? part : Area{0, 0, backWidth, backHeight};
        const Area to = same ? part : Area{0, 0, ww, wh};
        // The back buffer's first row is the top; the window's first row is the bottom.
        glBlitFramebuffer(from.x0, from.y0, from.x1, from.y1, to.x0, wh - to.y0, to.x1, wh - to.y1,
                          GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        if (outW)
            *outW = ww;
        if (outH)
            *outH = wh;
    }

    // Sends the whole CPU copy; 16-bit formats are read as packed words with blue in the low bits,
    // e.g. A4R4G4B4 through the reversed 4-4-4-4 type.
    void Upload(const Texture& t)
    {
        GLenum format = GL_BGRA, type = GL_UNSIGNED_BYTE;
        switch (t.format)
        {
        case gpufmt::A4R4G4B4:
            type = GL_UNSIGNED_SHORT_4_4_4_4_REV;
            break;
        case gpufmt::A1R5G5B5:
        case gpufmt::X1R5G5B5:
            type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
            break;
        case gpufmt::R5G6B5:
            format = GL_RGB;
            type = GL_UNSIGNED_SHORT_5_6_5;
            break;
        case gpufmt::R8G8B8:
            format = GL_BGR;
            break;
        default:
            break;
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, format, type, t.pixels.data());
        // Binding the texture here disturbs the stage bindings, so all states are sent again at
        // the next draw.
        stateDirty = true;
    }

    // Projection as the renderer gave it, then: half a pixel right and down (pixel centres lie
    // on whole coordinates for the renderer, on halves here), y mirrored into the top-first
    // rows of the framebuffer objects, and depth from 0..1 to -1..1.
    void LoadProjection()
    {
        float w = float(std::max(viewport.width, 1)), h = float(std::max(viewport.height, 1));
        // Row vectors times fix: x kept, y negated, z doubled less w, and x and y shifted by 1/w
        // and 1/h of clip space, half a pixel each, e.g. 1/640 for a 640-wide viewport.
        const float fix[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, 1.0f / w, 1.0f / h, -1, 1};
        float out[16];
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 4; ++j)
            {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k)
                    s += projection[size_t(i * 4 + k)] * fix[k * 4 + j];
                out[i * 4 + j] = s;
            }
        }
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(out);
    }

    const uint8_t* VertexData(int first, int count)
    {
        auto it = buffers.find(stream);
        // A stride shorter than a vertex is refused. The buffer must hold up to the last vertex's
        // end, e.g. first 2, count 3 and stride 28 need 4 strides plus 28, 140 bytes.
        int need = vertexFormat == gpu::FormatXyzDst2 ? 36 : 28;
        if (it == buffers.end() || first < 0 || count <= 0 || stride < need)
            return nullptr;
        size_t end = (size_t(first) + size_t(count) - 1) * size_t(stride) + size_t(need);
        if (end > it->second.bytes.size())
            return nullptr;
        return it->second.bytes.data() + size_t(first) * size_t(stride);
    }

    // Points client arrays into CPU memory: position, diffuse at 12, specular at 16, texture pairs
    // at 20 and, in the two-pair format, 28; unit 1 otherwise reads the first pair. States are
    // sent only when dirty.
    void Prepare(const uint8_t* base)
    {
        BindTarget();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, base);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + 12);
        glEnableClientState(GL_SECONDARY_COLOR_ARRAY);
        glSecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + 16);
        for (int unit = 0; unit < 2; ++unit)
        {
            glClientActiveTexture(GL_TEXTURE0 + GLenum(unit));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            bool second = unit == 1 && vertexFormat == gpu::FormatXyzDst2;
            glTexCoordPointer(2, GL_FLOAT, stride, base + (second ? 28 : 20));
        }
        if (stateDirty)
            ApplyStates();
    }

    void ApplyStages()
    {
        for (int unit = 0; unit < 2; ++unit)
        {
            const auto& st = stageStates[size_t(unit)];
            glActiveTexture(GL_TEXTURE0 + GLenum(unit));
            uint32_t colourOp = st[size_t(StageState::ColorOp)];
            // Stage 0 is always on; a stage with no texture or a released one samples the white
            // texture.
            bool enabled = unit == 0 || colourOp != gpu::OpDisable;
            if (!enabled)
            {
                glDisable(GL_TEXTURE_2D);
                glBindSampler(GLuint(unit), 0);
                continue;
            }
            glEnable(GL_TEXTURE_2D);
            auto tex = textures.find(bound[size_t(unit)]);
            glBindTexture(GL_TEXTURE_2D, tex != textures.end() ? tex->second.id : white);
            ApplySampler(unit);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            SetCombine(GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB, colourOp, st[size_t(StageState::ColorArg1)],
                       st[size_t(StageState::ColorArg2)], unit);
            SetCombine(GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, st[size_t(StageState::AlphaOp)],
                       st[size_t(StageState::AlphaArg1)], st[size_t(StageState::AlphaArg2)], unit);
        }
        // Leaves unit 0 active for the calls that follow.
        glActiveTexture(GL_TEXTURE0);
    }

    static void SetCombine(GLenum combine, GLenum src0, GLenum src1, uint32_t op, uint32_t arg1,
                           uint32_t arg2, int unit)
    {
        // Select operations replace with both sources on the chosen argument, e.g. OpSelectArg2
        // with Arg2 current passes on the previous stage's colour.
        GLenum mode = GL_REPLACE;
        GLenum a = Source(arg1), b = Source(arg2);
        switch (op)
        {
        case gpu::OpSelectArg1:
            b = a;
            break;
        case gpu::OpSelectArg2:
            a = b;
            break;
        case gpu::OpModulate:
            mode = GL_MODULATE;
            break;
        case gpu::OpAdd:
            mode = GL_ADD;
            break;
        default:
            // A disabled operation passes on what came in.
            a = b = unit == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
            break;
        }
        glTexEnvi(GL_TEXTURE_ENV, combine, GLint(mode));
        glTexEnvi(GL_TEXTURE_ENV, src0, GLint(a));
        glTexEnvi(GL_TEXTURE_ENV, src1, GLint(b));
    }

    void ApplySampler(int unit)
    {
        const auto& s = samplerStates[size_t(unit)];
        GLuint sampler = samplers[size_t(unit)];
        // Only wrap against clamp and point against linear are told apart; any other value clamps
        // or filters linearly.
        auto wrap = [](uint32_t v) { return GLint(v == gpu::AddressWrap ? GL_REPEAT : GL_CLAMP_TO_EDGE); };
        auto filter = [](uint32_t v) { return GLint(v == gpu::FilterPoint ? GL_NEAREST : GL_LINEAR); };
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap(s[size_t(SamplerState::AddressU)]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap(s[size_t(SamplerState::AddressV)]));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter(s[size_t(SamplerState::MagFilter)]));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter(s[size_t(SamplerState::MinFilter)]));
        glBindSampler(GLuint(unit), sampler);
    }

    void ApplyStates()
    {
        auto rs = [this](RenderState s) { return renderStates[size_t(s)]; };
        auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
        toggle(GL_BLEND, rs(RenderState::AlphaBlendEnable) != 0);
        glBlendFunc(BlendFactor(rs(RenderState::SrcBlend)), BlendFactor(rs(RenderState::DestBlend)));
        uint32_t mask = rs(RenderState::ColorWriteEnable);
        glColorMask(mask & 1 ? GL_TRUE : GL_FALSE, mask & 2 ? GL_TRUE : GL_FALSE,
                    mask & 4 ? GL_TRUE : GL_FALSE, mask & 8 ? GL_TRUE : GL_FALSE);
        toggle(GL_ALPHA_TEST, rs(RenderState::AlphaTestEnable) != 0);
        // The alpha reference uses its low byte, e.g. 0x80 compares against about 0.5.
        glAlphaFunc(Compare(rs(RenderState::AlphaFunc)), float(rs(RenderState::AlphaRef) & 0xFF) / 255.0f);
        toggle(GL_DEPTH_TEST, rs(RenderState::ZEnable) != 0);
        glDepthFunc(Compare(rs(RenderState::ZFunc)));
        glDepthMask(rs(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
        // ShadeMode 1 is flat; any other value is smooth.
        glShadeModel(rs(RenderState::ShadeMode) == 1 ? GL_FLAT : GL_SMOOTH);
        toggle(GL_DITHER, rs(RenderState::DitherEnable) != 0);
        // The colour sum adds the secondary, specular colour after texturing.
        toggle(GL_COLOR_SUM, rs(RenderState::SpecularEnable) != 0);
        // Lighting, fog and face culling stay off whatever the render states say.
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_CULL_FACE);
        ApplyStages();
        stateDirty = false;
    }

    bool adapterOpen = false;
    bool created = false;
    bool lost = false;
    // How many checks report Lost before they turn to NotReset.
    int lostChecks = 0;
    // The hidden window made with the context; window is the one drawn to, ownWindow when no game
    // window was given.
    SDL_Window* ownWindow = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PresentParams params;
    PresentPacer pacer;

    GLuint drawFbo = 0, readFbo = 0, backColour = 0, backDepth = 0, white = 0;
    std::array<GLuint, 2> samplers{};
    int backWidth = 0, backHeight = 0;

    // One counter for textures, surfaces and buffers, so no two objects share an id and 0 stays
    // the empty handle.
    uint32_t nextId = 1;
    // The deferred calls of the frame being drawn, the hash of them, and the last presented frame's.
    struct DeferredCall
    {
        bool draw;
        Area reach; // of a draw: the back buffer pixels it can reach
        std::function<void()> call;
    };
    std::vector<DeferredCall> pending;
    uint64_t frameHash = kHashStart;
    // Starts at 0 rather than kHashStart, so an empty first frame's hash cannot match it.
    uint64_t shownHash = 0;
    // Each deferred call of the frame and of the last drawn one: what it sets or draws, hashed, and for
    // a draw the back buffer pixels it can reach.
    static constexpr uint32_t kDrawCall = 10;
    struct FrameCall
    {
        uint32_t kind;
        uint64_t hash;
        std::shared_ptr<const DrawnShape> shape; // of a draw
    };
    std::vector<FrameCall> frameCalls, shownCalls;
    // What the calls being deferred set, for the pixels their draws reach.
    Viewport recordedViewport;
    std::array<float, 16> recordedProjection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 16> recordedWorld{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GpuSurface recordedTarget = 0;
    // The frame draws into a surface other than the back buffer.
    bool offTarget = false;
    // The parts of the back buffer a partial redraw is confined to; none while the whole frame is drawn.
    RedrawParts redrawing;
    PresentStats stats;
    // Set by Release and by flushes with changes; Present clears it, so calls are compared only
    // after a frame drawn from known objects.
    bool frameChanged = true;
    // Shows redrawn parts alone; the frames not shown whole since the last one that was.
    WindowPartCopy partCopy;
    int framesSinceWhole = 0;
    // Set by the window's events when the display may have lost the window's pixels.
    std::atomic<bool> uncovered{false};
    std::atomic<uint32_t> windowId{0};
    // The drawable size at the last drawn present; a resize forces a whole redraw.
    int shownWidth = 0, shownHeight = 0;
    std::map<GpuTexture, Texture> textures;
    std::map<GpuSurface, Surface> surfaces;
    std::map<GpuBuffer, Buffer> buffers;
    // Surfaces current in OpenGL; recordedTarget follows the recorded calls instead.
    GpuSurface target = 0, depthTarget = 0;
    std::array<GpuTexture, 2> bound{};
    GpuBuffer stream = 0, indices = 0;
    int stride = 0;
    uint32_t vertexFormat = 0;
    Viewport viewport;
    std::array<float, 16> projection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 16> world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<uint32_t, size_t(RenderState::Count)> renderStates{};
    std::array<std::array<uint32_t, size_t(StageState::Count)>, 2> stageStates{};
    std::array<std::array<uint32_t, size_t(SamplerState::Count)>, 2> samplerStates{};
    // Set by any state, texture or binding change; Prepare sends every state before the next draw.
    bool stateDirty = true;
};

} // namespace

// The device starts with no adapter; OpenAdapter and then Create must succeed before drawing.
std::unique_ptr<GpuDevice> CreateGlDevice()
{
    return std::make_unique<GlDevice>();
}

bool GetPresentStats(const GpuDevice& device, PresentStats& stats)
{
    // Only a device made by CreateGlDevice gives stats; any other returns false and leaves stats
    // untouched.
    const auto* gl = dynamic_cast<const GlDevice*>(&device);
    if (!gl)
        return false;
    stats = gl->Stats();
    return true;
}

} // namespace host
