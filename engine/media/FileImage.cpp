/*
 * Gives every image operation a body that does nothing. Loading, saving, freeing, row copying and
 * each blit report -1, ReadInfo reports 0, GetPalette returns null and Dither changes nothing.
 * None of these bodies reads its arguments.
 */
#include "engine/media/FileImage.h"

int cFileImage::Load(const char*)
{
    return -1;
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
