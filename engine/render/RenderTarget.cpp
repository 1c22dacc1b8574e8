/*
 * Manages off-screen render targets and one back-buffer target as reference-counted managed
 * resources, and tracks which one is bound. A target creates its device colour texture, that
 * texture's surface and a depth surface in Reload, and gives them back in Release. The colour
 * texture is owned through a wrapper obtained from the render services. grSetRenderTarget flushes
 * batched drawing, binds a target (null meaning the back buffer), resets the viewport to the
 * target's full size and recreates the batch buffers. grReleaseResources and grRestoreBackBuffer
 * form a pair: the first unloads the batch, resources, back buffer, sprites and textures, and the
 * second loads them again.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/RenderBatch.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderServices.h"
#include "engine/render/Transform.h"

namespace
{

CRenderTarget* g_current = nullptr;
CBackBuffer* g_backBuffer = nullptr;

void Bind(CRenderTarget* target)
{
    // Flushes first so that batched geometry lands in the target it was recorded for.
    grFlush();
    target->Load();
    // When loading fails or there is no device, the device binding is left as it was.
    if (!grHasDevice() || !target->loaded)
        return;
    grR().device->SetRenderTarget(target->colour);
    grR().device->SetDepthSurface(target->depth);
}

} // namespace

CRenderTarget::CRenderTarget(int w, int h) : width(w), height(h) {}

CRenderTarget::~CRenderTarget()
{
    // Derived parts are gone by now; only our own device objects are released here.
    if (loaded)
    {
        CRenderTarget::Release();
        loaded = false;
    }
}

void CRenderTarget::OnZeroRefs()
{
    Release();
    loaded = false;
    // Releases the device objects and deletes the target once the last reference goes; CBackBuffer
    // overrides this to keep its object alive.
    delete this;
}

bool CRenderTarget::Reload()
{
    if (!grHasDevice())
        return false;
    host::GpuDevice* dev = grR().device;
    host::GpuTexture tex = dev->CreateTexture(width, height, host::gpufmt::A8R8G8B8, true);
    // The surface is asked for only when the texture exists; any missing piece releases whatever
    // was made and reports failure, leaving the fields untouched.
    host::GpuSurface surface = tex ? dev->GetTextureSurface(tex) : 0;
    host::GpuSurface depthSurface = dev->CreateDepthSurface(width, height);
    if (!tex || !surface || !depthSurface)
    {
        if (surface)
            dev->ReleaseSurface(surface);
        if (depthSurface)
            dev->ReleaseSurface(depthSurface);
        if (tex)
            dev->ReleaseTexture(tex);
        return false;
    }
    // The wrapper takes ownership of the texture, while the two surfaces stay held by this target.
    texture = grServices().wrapTargetTexture(tex, width, height);
    colour = surface;
    depth = depthSurface;
    return true;
}

void CRenderTarget::Release()
{
    host::GpuDevice* dev = grR().device;
    if (dev)
    {
        if (colour)
            dev->ReleaseSurface(colour);
        if (depth)
            dev->ReleaseSurface(depth);
    }
    // The wrapper's last reference releases the device texture and leaves the registry.
    if (texture)
        grServices().dropTargetTexture(texture);
    colour = depth = 0;
    texture = nullptr;
}

const grDeviceTexture* CRenderTarget::GetTexture()
{
    Load();
    // Null when the target could not be loaded.
    return loaded ? texture : nullptr;
}

CBackBuffer::CBackBuffer(int w, int h) : CRenderTarget(w, h) {}

CBackBuffer::~CBackBuffer()
{
    Unload();
}

void CBackBuffer::OnZeroRefs()
{
    // Unlike a plain target, the back buffer is not deleted on zero references, so
    // grRestoreBackBuffer can load it again.
    Release();
    loaded = false;
}

bool CBackBuffer::Reload()
{
    // Takes the size from the device's back buffer and reports success even without a device,
    // leaving colour and depth as they were.
    grGetBackBufferSize(&width, &height);
    if (!grHasDevice())
        return true;
    colour = grR().device->GetBackBuffer();
    depth = grR().device->GetDepthSurface();
    return true;
}

const grDeviceTexture* CBackBuffer::GetTexture()
{
    return nullptr;
}

CRenderTarget* grCreateRenderTarget(int width, int height)
{
    auto* target = new CRenderTarget(width, height);
    target->Load();
    gResman::Instance().Add(target);
    return target;
}

void grReleaseRenderTarget(CRenderTarget* target)
{
    if (target == g_current && target)
    {
        // A released target must not stay bound: drawing goes back to the screen.
        if (gResman::Instance().Contains(target) && target->GetRefCount() <= 1)
            grSetRenderTarget(nullptr);
    }
    gResman::Instance().Remove(target);
}

CRenderTarget* grSetRenderTarget(CRenderTarget* target)
{
    CRenderTarget* previous = g_current;
    if (!target)
        target = g_backBuffer;
    if (!target)
    {
        // No screen target (a device without a back buffer): nothing stays bound, so that a target
        // released afterwards is not left current.
        g_current = nullptr;
        return previous;
    }
    Bind(target);
    g_current = target;
    // The back buffer uses the display mode size, and other targets use their own size;
    // grSetViewport clamps to these.
    if (target == g_backBuffer)
    {
        int w = 0, h = 0;
        grGetMode(&w, &h, nullptr, nullptr);
        grSetViewport(0, 0, w, h);
    }
    else
        grSetViewport(0, 0, target->width, target->height);
    grBatch().CreateBuffers();
    return previous;
}

CRenderTarget* grGetRenderTarget()
{
    return g_current;
}

CRenderTarget* grGetBackBufferTarget()
{
    return g_backBuffer;
}

void grReleaseResources()
{
    grBatch().Reset();
    gResman::Instance().UnloadAllResources(false);
    if (g_backBuffer)
        g_backBuffer->Unload();
    grServices().unloadAllSprites();
    grServices().releaseAllTextures();
    grBatch().ReleaseBuffers();
}

void grRestoreBackBuffer(bool reloadSprites)
{
    if (!g_backBuffer)
    {
        int w = 0, h = 0;
        grGetBackBufferSize(&w, &h);
        // Created once with the current back-buffer size; later calls reuse it and only reload it.
        g_backBuffer = new CBackBuffer(w, h);
    }
    g_backBuffer->Load();
    // Bound before the managed resources reload, so drawing resumes on the screen.
    grSetRenderTarget(g_backBuffer);
    gResman::Instance().LoadAllResources();
    if (reloadSprites)
        grServices().reloadAllSprites();
    grBatch().CreateBuffers();
}

void grRestoreResources()
{
    grRestoreBackBuffer(true);
}

void grDeleteBackBufferTarget()
{
    // Clears the current pointer first so that it never refers to the deleted object.
    if (g_current == g_backBuffer)
        g_current = nullptr;
    delete g_backBuffer;
    g_backBuffer = nullptr;
}
