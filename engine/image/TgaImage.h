/*
 * Loads uncompressed TGA files by keeping the whole file buffer and reading pixels where they lie
 * in it. The 12 leading header bytes are kept for writing files back, and the descriptor byte
 * decides whether rows are stored top-down. Each Blit override first turns the requested rows into
 * stored rows, then passes them to the shared blit routines.
 */
#pragma once

#include "engine/image/FileImage.h"

#include <vector>

// Truevision TGA, uncompressed, read and written by the engine itself. The file buffer is
// kept whole and the pixels are used where they lie in it.
class cTGAImage : public cFileImage
{
public:
    cTGAImage();
    ~cTGAImage() override;

    int Load(const char* fileName) override;
    int LoadFromMemory(imgFileBuffer data, size_t size) override;
    int ReadInfo(const char* fileName) override;
    int Save(const char* fileName, const void* pixels, int bits, int width, int height) override;
    int Free() override;
    int CopyIndexRows(uint8_t* dst, int unused, int dstPitch) override;
    const uint8_t* GetPalette() override;

    int BlitIndexMask(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                      int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    int BlitIndexMaskScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                            int unused, int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    int BlitAlpha(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                  int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    int BlitAlphaScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                        int unused, int dstBytesPerPixel, int dstPitch, int bits, int shift) override;
    int BlitColor(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int unused,
                  int dstBytesPerPixel, int dstPitch, int redBits, int greenBits, int blueBits, int alphaBits,
                  int redShift, int greenShift, int blueShift, int alphaShift) override;
    int BlitColorScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                        int unused, int dstBytesPerPixel, int dstPitch, int redBits, int greenBits,
                        int blueBits, int unusedAlphaBits, int redShift, int greenShift, int blueShift,
                        int unusedAlphaShift) override;
    void Dither(int bits0, int bits1, int bits2) override;

    uint8_t GetDescriptor() const { return m_descriptor; }

    // The bytes Save writes, built in memory.
    std::vector<uint8_t> Encode(const void* pixels, int bits, int width, int height);

private:
    // Bit 5 of the descriptor is set for files stored top-down; without it, row 0 is the bottom
    // row.
    bool TopDown() const { return (m_descriptor & 0x20) != 0; }
    // The source as stored and the request's rows turned into stored rows.
    imgSource Source() const;
    void StoredRows(int& y, int& h, bool clip) const;

    // Owns the loaded file; m_pixels and the palette from GetPalette point into it, so they are
    // invalid once it is reset.
    imgFileBuffer m_file;
    size_t m_fileSize = 0;
    // Null until a load succeeds and again after Free.
    uint8_t* m_pixels = nullptr;
    // Default header for a new file: image type 2 in byte 2 and no colour map.
    uint8_t m_header[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Default descriptor: 8 alpha bits, bottom-up.
    uint8_t m_descriptor = 8;
    uint8_t m_spare = 255;
};
