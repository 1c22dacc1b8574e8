#pragma once
// Off-screen render targets and the back buffer as a target, so that drawing switches between
// them with one call.

#include "engine/render/ManagedResource.h"
#include "host/GpuDevice.h"

class CRenderTarget : public gManagedResource
{
public:
    CRenderTarget(int width, int height);
    ~CRenderTarget() override;

    int width = 0;
    int height = 0;
    grDeviceTexture* texture = nullptr; // the registered colour-texture wrapper; none while unloaded
    host::GpuSurface colour = 0; // its level 0
    host::GpuSurface depth = 0;

    void OnZeroRefs() override;
    bool Reload() override;
    void Release() override;
    const grDeviceTexture* GetTexture() override;
};

class CBackBuffer : public CRenderTarget
{
public:
    CBackBuffer(int width, int height);
    ~CBackBuffer() override;

    void OnZeroRefs() override;
    bool Reload() override;
    // Release is the target's own: the back buffer never holds a colour texture.
    const grDeviceTexture* GetTexture() override;
};

CRenderTarget* grCreateRenderTarget(int width, int height);
void grReleaseRenderTarget(CRenderTarget* target);
CRenderTarget* grSetRenderTarget(CRenderTarget* target);
CRenderTarget* grGetRenderTarget();
CRenderTarget* grGetBackBufferTarget();
void grReleaseResources();
void grRestoreResources();
void grRestoreBackBuffer(bool reloadSprites);
// Deletes the back-buffer target (graphics shut down for good).
void grDeleteBackBufferTarget();
