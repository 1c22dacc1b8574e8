#pragma once

#include "engine/image/PngImage.h"

#include <span>

// An XPM picture held in the program's data as text lines; never read from disk. It shares
// every pixel operation with PNG images.
class cXPMImage : public cPNGImage
{
public:
    explicit cXPMImage(std::span<const char* const> lines);

    // Decodes the lines given at construction; the arguments are not used.
    int LoadFromMemory(imgFileBuffer data, size_t size) override;
    int ReadInfo(const char* fileName) override;

private:
    bool ReadHeader(int& width, int& height, int& colors) const;

    std::span<const char* const> m_lines;
};
