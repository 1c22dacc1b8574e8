#pragma once
// What the renderer reads of a texture when it draws: the device object and the size. Texture
// wrappers derive from it; the device object may change between frames (reloads, resets), so
// the batch reads it only when it sends the texture.

#include "host/GpuDevice.h"

#include <cstdint>

struct grDeviceTexture
{
    host::GpuTexture deviceObject = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};
