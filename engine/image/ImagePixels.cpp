/*
 * Gives the PNG, JPEG and XPM images one shared store: a malloc'd pixel buffer, an optional
 * 768-byte palette, and the size, depth and pitch fields that describe them. Decoders either fill
 * a buffer from Allocate or hand over their own buffer through Adopt. Source bundles that state
 * for the shared blit and dither routines, and the Blit overrides only repack their loose format
 * arguments for them.
 */
#include "engine/image/ImagePixels.h"

#include <algorithm>
#include <cstdlib>

// Matches the std::malloc used by Allocate and by the decoders whose buffers Adopt takes over.
void cPixelImage::FreeBytes::operator()(uint8_t* p) const
{
    std::free(p);
}

int cPixelImage::Free()
{
    m_pixels.reset();
    m_palette.reset();
    return 0;
}

bool cPixelImage::Allocate(int width, int height, int channels)
{
    // The byte count is worked out in 64 bits so that a huge width times height cannot wrap before
    // it is compared with the limit.
    if (width < 0 || height < 0 || int64_t(width) * int64_t(height) * channels > kImgMaxPixelBytes)
        return false;
    // A zero-sized image still gets one byte, so the buffer is never null after a successful
    // Allocate.
    auto* pixels = static_cast<uint8_t*>(std::malloc(std::max<size_t>(1, size_t(width) * height * channels)));
    if (!pixels)
        return false;
    Adopt(pixels, width, height, channels);
    return true;
}

void cPixelImage::Adopt(uint8_t* pixels, int width, int height, int channels)
{
    m_pixels.reset(pixels);
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 8 * channels;
    // Rows are packed with no padding: 100 pixels of 3 channels give 24 bits per pixel and a pitch
    // of 300.
    m_pitch = width * channels;
}

imgSource cPixelImage::Source() const
{
    imgSource s;
    s.pixels = m_pixels.get();
    s.width = m_width;
    s.height = m_height;
    s.palette = m_palette.get();
    s.layout = imgDepthLayout(m_bitsPerPixel, m_pitch, false);
    return s;
}

int cPixelImage::BlitColor(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int, int bpp,
                           int pitch, int rBits, int gBits, int bBits, int aBits, int rShift, int gShift,
                           int bShift, int aShift)
{
    imgPixelLayout d{bpp, pitch, {rBits, gBits, bBits, aBits}, {rShift, gShift, bShift, aShift}};
    return imgBlitColor(Source(), sx, sy, w, h, dst, dx, dy, d);
}

int cPixelImage::BlitColorScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                                 int, int bpp, int pitch, int rBits, int gBits, int bBits, int, int rShift,
                                 int gShift, int bShift, int)
{
    // The scaled blit carries no alpha, so the destination's alpha bits and shift are zero
    // whatever the caller passed.
    imgPixelLayout d{bpp, pitch, {rBits, gBits, bBits, 0}, {rShift, gShift, bShift, 0}};
    return imgBlitColorScaled(Source(), sx, sy, w, h, dst, dx, dy, dw, dh, d);
}

void cPixelImage::DitherFrom(int minBits, int maxBits, int bits0, int bits1, int bits2)
{
    // Only whole-byte depths inside the caller's range are dithered, in place.
    if (m_bitsPerPixel >= minBits && m_bitsPerPixel <= maxBits && m_bitsPerPixel % 8 == 0)
        imgDither(m_pixels.get(), m_width, m_height, m_bitsPerPixel / 8, m_pitch, bits0, bits1, bits2);
}
