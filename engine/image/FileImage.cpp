/*
 * Supplies the base cFileImage behaviour and the mapping from a bit depth to a packed pixel
 * layout. Each virtual operation here gives its not-provided answer (-1, ReadInfo 0, GetPalette
 * null, Dither nothing), so an image type overrides only what it supports. LoadWholeFile is the
 * shared loader path: it reads the file and hands ownership of the bytes to the type's
 * LoadFromMemory.
 */
#include "engine/image/FileImage.h"

#include <utility>

int cFileImage::Load(const char*)
{
    return -1;
}

int cFileImage::LoadWholeFile(const char* fileName)
{
    imgFileBuffer data;
    size_t size = 0;
    // A read failure gives 1, the loader failure code, not the -1 of an absent operation;
    // otherwise the result is that of the type's LoadFromMemory.
    if (!imgReadWholeFile(fileName, data, size))
        return 1;
    return LoadFromMemory(std::move(data), size);
}

int cFileImage::LoadFromMemory(imgFileBuffer, size_t)
{
    return -1;
}

int cFileImage::ReadInfo(const char*)
{
    return 0;
}

int cFileImage::Save(const char*, const void*, int, int, int)
{
    return -1;
}

int cFileImage::Free()
{
    return -1;
}

int cFileImage::CopyIndexRows(uint8_t*, int, int)
{
    return -1;
}

const uint8_t* cFileImage::GetPalette()
{
    return nullptr;
}

int cFileImage::BlitIndexMask(int, int, int, int, uint8_t*, int, int, int, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitIndexMaskScaled(int, int, int, int, uint8_t*, int, int, int, int, int, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitAlpha(int, int, int, int, uint8_t*, int, int, int, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitAlphaScaled(int, int, int, int, uint8_t*, int, int, int, int, int, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitColor(int, int, int, int, uint8_t*, int, int, int, int, int, int, int, int, int, int, int,
                          int, int)
{
    return -1;
}

int cFileImage::BlitColorScaled(int, int, int, int, uint8_t*, int, int, int, int, int, int, int, int, int,
                                int, int, int, int, int, int)
{
    return -1;
}

void cFileImage::Dither(int, int, int) {}

imgPixelLayout imgDepthLayout(int bitsPerPixel, int pitch, bool blueFirst)
{
    imgPixelLayout l;
    l.bytesPerPixel = bitsPerPixel / 8;
    l.pitch = pitch;
    // Example: 24 bits with blueFirst false gives red shift 0, green 8 and blue 16, so in a
    // little-endian read the first byte is red.
    switch (bitsPerPixel)
    {
    case 32:
        l.bits[IMG_ALPHA] = 8;
        l.shift[IMG_ALPHA] = 24;
        // 32 bits adds alpha at shift 24, then takes the same colour channels as 24 bits.
        [[fallthrough]];
    case 24:
        l.bits[IMG_RED] = l.bits[IMG_GREEN] = l.bits[IMG_BLUE] = 8;
        l.shift[IMG_RED] = blueFirst ? 16 : 0;
        l.shift[IMG_GREEN] = 8;
        l.shift[IMG_BLUE] = blueFirst ? 0 : 16;
        break;
    case 16:
        l.bits[IMG_RED] = l.bits[IMG_GREEN] = l.bits[IMG_BLUE] = 5;
        l.shift[IMG_RED] = 10;
        // Blue keeps shift 0, so a 16-bit pixel is 0RRRRRGGGGGBBBBB with its top bit in no
        // channel.
        l.shift[IMG_GREEN] = 5;
        break;
    case 8:
        break;
    default:
        // A depth such as 15 would keep the 1 byte per pixel from the division; clearing it marks
        // the layout as one the blits refuse.
        l.bytesPerPixel = 0;
        break;
    }
    return l;
}
