#pragma once

#include <cstdint>

// A packed pixel layout: bytes per pixel, row pitch, and a bit count and shift for each of
// red, green, blue and alpha (index 0..3). A channel with 0 bits is absent.
struct imgPixelLayout
{
    int bytesPerPixel = 0;
    int pitch = 0;
    int bits[4] = {0, 0, 0, 0};
    int shift[4] = {0, 0, 0, 0};
};

// The pixels of a decoded image as the blits read them. 1-byte sources are palette indices;
// the palette holds 256 entries of blue, green, red bytes.
struct imgSource
{
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    imgPixelLayout layout;
    const uint8_t* palette = nullptr;
};

enum imgChannel
{
    IMG_RED = 0,
    IMG_GREEN = 1,
    IMG_BLUE = 2,
    IMG_ALPHA = 3
};

// The grey ramp (entry i = i, i, i) used by 8-bit images without a palette of their own.
const uint8_t* imgDefaultPalette();

// Source rectangles are (sx, sy) with extents w, h; a negative extent walks the source
// mirrored. Destinations start at dst + dy * pitch + dx * bytesPerPixel. The unscaled forms
// clip the extents to the image; the scaled forms refuse a rectangle outside it. Each returns
// 0 when it wrote, -1 when the source depth or the rectangle rules it out.
int imgBlitColor(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                 const imgPixelLayout& dstLayout);
int imgBlitColorScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                       int dw, int dh, const imgPixelLayout& dstLayout);
int imgBlitAlpha(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                 int dstBytesPerPixel, int dstPitch, int bits, int shift);
int imgBlitAlphaScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                       int dw, int dh, int dstBytesPerPixel, int dstPitch, int bits, int shift);
int imgBlitIndexMask(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                     int dstBytesPerPixel, int dstPitch, int bits, int shift);
int imgBlitIndexMaskScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                           int dw, int dh, int dstBytesPerPixel, int dstPitch, int bits, int shift);

// Error-diffusion reduction of bytes 0, 1 and 2 of every pixel to the given numbers of top bits.
void imgDither(uint8_t* pixels, int width, int height, int bytesPerPixel, int pitch, int bits0, int bits1,
               int bits2);

// Little-endian pixel access shared with the texture code.
uint32_t imgReadPixel(const uint8_t* p, int bytesPerPixel);
void imgWritePixel(uint8_t* p, int bytesPerPixel, uint32_t value);
