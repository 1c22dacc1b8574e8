#pragma once

#include "engine/image/Blit.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Image flags reported by TestFlags.
enum : uint32_t
{
    IMG_FLAG_COLOR_KEY = 1,   // an 8-bit image uses a black palette entry
    IMG_FLAG_NO_COLOR_MAP = 2 // the file carries no colour map
};

// An owned buffer holding a whole image file, taken with memAlloc as the file loader does.
struct imgFileBufferFree
{
    void operator()(uint8_t* p) const;
};
using imgFileBuffer = std::unique_ptr<uint8_t, imgFileBufferFree>;
// A buffer of that many bytes (at least one).
imgFileBuffer imgAllocFileBuffer(size_t size);

// A decoded image file. Pixels stay in the file's own layout; the blits convert them into
// a caller's buffer. Results: loaders 0 on success and 1 on failure; operations a type does
// not provide answer -1 (ReadInfo 0, GetPalette null).
class cFileImage
{
public:
    cFileImage() = default;
    cFileImage(const cFileImage&) = delete;
    cFileImage& operator=(const cFileImage&) = delete;
    virtual ~cFileImage() = default;

    virtual int Load(const char* fileName);
    virtual int LoadFromMemory(imgFileBuffer data, size_t size);
    virtual int ReadInfo(const char* fileName);
    virtual int Save(const char* fileName, const void* pixels, int bits, int width, int height);
    virtual int Free();
    virtual int CopyIndexRows(uint8_t* dst, int unused, int dstPitch);
    virtual const uint8_t* GetPalette();

    virtual int BlitIndexMask(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                              int dstBytesPerPixel, int dstPitch, int bits, int shift);
    virtual int BlitIndexMaskScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw,
                                    int dh, int unused, int dstBytesPerPixel, int dstPitch, int bits,
                                    int shift);
    virtual int BlitAlpha(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                          int dstBytesPerPixel, int dstPitch, int bits, int shift);
    virtual int BlitAlphaScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                                int unused, int dstBytesPerPixel, int dstPitch, int bits, int shift);
    virtual int BlitColor(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                          int dstBytesPerPixel, int dstPitch, int redBits, int greenBits, int blueBits,
                          int alphaBits, int redShift, int greenShift, int blueShift, int alphaShift);
    virtual int BlitColorScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                                int unused, int dstBytesPerPixel, int dstPitch, int redBits, int greenBits,
                                int blueBits, int unusedAlphaBits, int redShift, int greenShift,
                                int blueShift, int unusedAlphaShift);
    virtual void Dither(int bits0, int bits1, int bits2);

    uint32_t TestFlags(uint32_t mask) const { return m_flags & mask; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }

protected:
    // Reads the whole file and hands it to LoadFromMemory; 1 when it cannot be read.
    int LoadWholeFile(const char* fileName);

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    uint32_t m_flags = 0;
};

// Reads a whole file through the file manager; false when it cannot be read.
bool imgReadWholeFile(const char* fileName, imgFileBuffer& data, size_t& size);
// Reads at most `limit` bytes from the start of a file; the count read, 0 when none.
size_t imgReadFileHead(const char* fileName, uint8_t* buffer, size_t limit);
// Writes a whole file through the file manager; false when it cannot be written.
bool imgWriteWholeFile(const char* fileName, const uint8_t* data, size_t size);

// The layout of packed pixels of a depth: 8 bits are palette indices, 16 bits 5-5-5 with red on
// top, 24 and 32 bits one byte per channel with alpha last and red first in memory unless
// `blueFirst`. Other depths get 0 bytes per pixel, which the blits refuse.
imgPixelLayout imgDepthLayout(int bitsPerPixel, int pitch, bool blueFirst);

// Pixel buffers larger than this are refused: their size in bytes must fit a signed 32-bit
// pitch times height.
constexpr int64_t kImgMaxPixelBytes = 0x7FFFFFFF;
