#pragma once

#include "engine/image/ImagePixels.h"

// PNG through libpng. Every file is normalised to 8-bit grey, palette indices, RGB or RGBA.
class cPNGImage : public cPixelImage
{
public:
    cPNGImage();

    int LoadFromMemory(imgFileBuffer data, size_t size) override;
    int ReadInfo(const char* fileName) override;
    int Save(const char* fileName, const void* pixels, int bits, int width, int height) override;

    int BlitAlpha(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                  int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    int BlitAlphaScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                        int unused, int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    void Dither(int bits0, int bits1, int bits2) override;
};

// Reads the width and height of a PNG from its first bytes without decoding it.
bool imgPngInfoFromHead(const uint8_t* head, size_t size, int& width, int& height);
