/*
 * Owns the single renderer object and a shadow copy of the device's render, stage and sampler
 * states, so that each setter calls the device only when a value differs from the last one sent.
 * grCacheInvalidate fills every slot with grUnknownState, which forces the next set of each state
 * through to the device; it must run whenever the device's real state may no longer match the
 * cache. grStatusCode maps device status to the renderer's return codes, treating anything other
 * than Ok or Lost as not reset.
 */
#include "engine/render/RenderGlobals.h"

grRenderer& grR()
{
    static grRenderer renderer;
    return renderer;
}

void grCacheInvalidate()
{
    grRenderer& r = grR();
    r.renderStates.fill(grUnknownState);
    for (auto& s : r.stageStates)
        s.fill(grUnknownState);
    for (auto& s : r.samplerStates)
        s.fill(grUnknownState);
}

void grSetRenderStateCached(host::RenderState state, uint32_t value)
{
    uint32_t& cached = grR().renderStates[size_t(state)];
    if (cached == value)
        return;
    cached = value;
    grR().device->SetRenderState(state, value);
}

void grSetStageStateCached(int stage, host::StageState state, uint32_t value)
{
    uint32_t& cached = grR().stageStates[size_t(stage)][size_t(state)];
    if (cached == value)
        return;
    cached = value;
    grR().device->SetStageState(stage, state, value);
}

void grSetSamplerStateCached(int sampler, host::SamplerState state, uint32_t value)
{
    uint32_t& cached = grR().samplerStates[size_t(sampler)][size_t(state)];
    if (cached == value)
        return;
    cached = value;
    grR().device->SetSamplerState(sampler, state, value);
}

int grStatusCode(host::DeviceStatus status)
{
    switch (status)
    {
    case host::DeviceStatus::Ok:
        return 0;
    case host::DeviceStatus::Lost:
        return grErrDeviceLost;
    default:
        return grErrDeviceNotReset;
    }
}
