#pragma once
// What the presents of the OpenGL device have cost since it was made, for benchmarks and checks of
// how much a screen draws.

#include <cstdint>

namespace host
{
class GpuDevice;

struct PresentStats
{
    int64_t presented = 0;
    // Frames whose calls ran: a frame that repeats the shown one does not.
    int64_t drawn = 0;
    // The back buffer pixels those runs drew in.
    int64_t pixelsDrawn = 0;
    // Drawn frames shown by copying only their redrawn part to the window.
    int64_t shownInPart = 0;
};

// False for a device that is not the OpenGL one.
bool GetPresentStats(const GpuDevice& device, PresentStats& stats);
} // namespace host
