#pragma once

#include "engine/image/FileImage.h"

// The decoded-pixel images (PNG, JPEG, XPM): rows top-down with a pitch, bytes red, green,
// blue (and alpha) in memory order, an optional blue-green-red palette for 8-bit pixels.
class cPixelImage : public cFileImage
{
    struct FreeBytes
    {
        void operator()(uint8_t* p) const;
    };

public:
    int Free() override;
    int BlitColor(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                  int dstBytesPerPixel, int dstPitch, int redBits, int greenBits, int blueBits, int alphaBits,
                  int redShift, int greenShift, int blueShift, int alphaShift) override;
    int BlitColorScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                        int unused, int dstBytesPerPixel, int dstPitch, int redBits, int greenBits,
                        int blueBits, int unusedAlphaBits, int redShift, int greenShift, int blueShift,
                        int unusedAlphaShift) override;

    const uint8_t* GetPixels() const { return m_pixels.get(); }
    int GetPitch() const { return m_pitch; }

protected:
    imgSource Source() const;
    // A pixel buffer of that size, or false when it is too large; sets size, depth and pitch.
    bool Allocate(int width, int height, int channels);
    // Takes over a malloc'd buffer of width x height x channels bytes.
    void Adopt(uint8_t* pixels, int width, int height, int channels);
    void DitherFrom(int minBits, int maxBits, int bits0, int bits1, int bits2);

    std::unique_ptr<uint8_t, FreeBytes> m_pixels;
    std::unique_ptr<uint8_t[]> m_palette;
    int m_pitch = 0;
};
