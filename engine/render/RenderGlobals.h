#pragma once
// Renderer state shared by the device, state cache, batch, transform and target modules.

#include "engine/render/BlendPreset.h"
#include "engine/render/Graphics.h"
#include "host/GpuDevice.h"

#include <array>
#include <memory>

class CBackBuffer;

struct grRenderer
{
    host::GpuDevice* device = nullptr;
    std::unique_ptr<host::GpuDevice> ownedDevice;
    void* deviceWindow = nullptr;
    host::GpuCaps caps;
    host::PresentParams present;
    int expectedClientW = 0;
    int expectedClientH = 0;

    int modeBpp = 0;
    bool fullScreen = false;
    grLetterBox box;
    int sceneDepth = 0;
    int texturePageSize = 0;
    int atlasRowShift = 0;
    int frameParity = 0;
    std::array<int, 8> statistics{};

    // Render-state cache: the last value sent of every state (0xEFEFEFEF: unknown).
    std::array<uint32_t, size_t(host::RenderState::Count)> renderStates{};
    std::array<std::array<uint32_t, size_t(host::StageState::Count)>, 2> stageStates{};
    std::array<std::array<uint32_t, size_t(host::SamplerState::Count)>, 2> samplerStates{};
    uint32_t lastVertexFormat = 0;
    host::GpuBuffer lastStream = 0;
    std::array<host::GpuTexture, 2> lastTextures{};
    BlendPreset cachedPreset;
};

grRenderer& grR();

// Device is created and usable.
inline bool grHasDevice()
{
    return grR().device && grR().device->IsCreated();
}

constexpr uint32_t grUnknownState = 0xEFEFEFEFu;

void grCacheInvalidate();
void grSetRenderStateCached(host::RenderState state, uint32_t value);
void grSetStageStateCached(int stage, host::StageState state, uint32_t value);
void grSetSamplerStateCached(int sampler, host::SamplerState state, uint32_t value);

// Device status as the renderer's result codes (0 success).
int grStatusCode(host::DeviceStatus status);
constexpr int grErrDeviceLost = int(0x88760868u);
constexpr int grErrDeviceNotReset = int(0x88760869u);
