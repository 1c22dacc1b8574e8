#pragma once

#include "engine/image/ImagePixels.h"

// JPEG through libjpeg, decoded from memory.
class cJPGImage : public cPixelImage
{
public:
    int Load(const char* fileName) override;
    int LoadFromMemory(imgFileBuffer data, size_t size) override;
    void Dither(int bits0, int bits1, int bits2) override;
};
