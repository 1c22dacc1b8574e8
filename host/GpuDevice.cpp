/*
 * Two lookup helpers for the device interface: the bytes one pixel of a format takes, and the
 * vertices a draw of so many primitives reads.
 */
#include "host/GpuDevice.h"

namespace host
{

int gpufmt::BytesPerPixel(int format)
{
    switch (format)
    {
    case A8R8G8B8:
    case X8R8G8B8:
        return 4;
    case R8G8B8:
        return 3;
    case R5G6B5:
    case X1R5G5B5:
    case A1R5G5B5:
    case A4R4G4B4:
    case D16:
        return 2;
    default:
        return 0;
    }
}

int gpu::VertexCount(int type, int n)
{
    switch (type)
    {
    case PrimPointList:
        return n;
    case PrimLineList:
        return 2 * n;
    case PrimLineStrip:
        return n + 1;
    case PrimTriangleList:
        return 3 * n;
    default:
        // Strips, fans and any unlisted type: n primitives share n + 2 vertices, so 4 triangles in
        // a strip read 6.
        return n + 2;
    }
}

} // namespace host
