/*
 * Reads and writes uncompressed TGA. LoadFromMemory checks the 18-byte header against the buffer's
 * size, then keeps the whole buffer and points m_pixels at the pixels inside it. For 8-bit files
 * it also sets a colour-key flag. Files stored bottom-up are handled by StoredRows, which turns
 * the rows a blit asks for into stored rows before the shared blit routines read from Source.
 * Encode builds the file from the kept 12 header bytes plus new size, depth and descriptor fields,
 * and Save writes those bytes out.
 */
#include "engine/image/TgaImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr size_t kHeaderSize = 18;
// A colour map is assumed to be 256 entries of 3 bytes whenever the header says one is present.
constexpr size_t kColorMapSize = 768;

// Header fields are little-endian: bytes 0x80, 0x02 give 640.
int readU16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

} // namespace

cTGAImage::cTGAImage()
{
    imgDefaultPalette();
}

cTGAImage::~cTGAImage() = default;

int cTGAImage::Free()
{
    m_file.reset();
    m_fileSize = 0;
    m_pixels = nullptr;
    return 0;
}

int cTGAImage::Load(const char* fileName)
{
    return LoadWholeFile(fileName);
}

int cTGAImage::LoadFromMemory(imgFileBuffer data, size_t size)
{
    Free();
    if (!data || size < kHeaderSize)
        return 1;
    const uint8_t* p = data.get();
    // Header byte 1 tells whether a colour map is present.
    bool hasColorMap = p[1] != 0;
    size_t offset = kHeaderSize + (hasColorMap ? kColorMapSize : 0);
    int width = readU16(p + 12);
    int height = readU16(p + 14);
    int bits = p[16];
    // The header's sizes are only believed when the file really holds that many pixels.
    uint64_t pixelBytes = uint64_t(width) * uint64_t(height) * uint64_t((bits + 7) / 8);
    // The offset is tested first so that size - offset cannot wrap. Example: no map and a 2x2
    // image at 24 bits need 18 + 12 = 30 bytes.
    if (offset > size || pixelBytes > size - offset)
        return 1;

    std::memcpy(m_header, p, sizeof(m_header));
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bits;
    m_descriptor = p[17];
    // Ownership moves only once every check has passed; on an earlier return the buffer is freed
    // with data.
    m_file = std::move(data);
    m_fileSize = size;
    m_pixels = m_file.get() + offset;

    m_flags = 0;
    // Sets the colour-key flag when any pixel's palette entry is black (0, 0, 0). The scan stops
    // at the first such pixel.
    if (bits == 8)
    {
        const uint8_t* pal = GetPalette();
        for (uint64_t i = 0; i < pixelBytes; ++i)
        {
            // An index is at most 255, so the entry lies within the 768-byte map or the default
            // palette.
            const uint8_t* e = pal + m_pixels[i] * 3;
            if (e[0] == 0 && e[1] == 0 && e[2] == 0)
            {
                m_flags |= IMG_FLAG_COLOR_KEY;
                break;
            }
        }
    }
    if ((m_header[1] & 1) == 0)
        m_flags |= IMG_FLAG_NO_COLOR_MAP;
    return 0;
}

int cTGAImage::ReadInfo(const char* fileName)
{
    uint8_t head[16];
    if (imgReadFileHead(fileName, head, sizeof(head)) != sizeof(head))
        return 0;
    // The sizes are read as signed 16-bit values; returns 1 on success, 0 when the head is short.
    m_width = int16_t(readU16(head + 12));
    m_height = int16_t(readU16(head + 14));
    return 1;
}

int cTGAImage::Save(const char* fileName, const void* pixels, int bits, int width, int height)
{
    std::vector<uint8_t> bytes = Encode(pixels, bits, width, height);
    imgWriteWholeFile(fileName, bytes.data(), bytes.size());
    return 0;
}

std::vector<uint8_t> cTGAImage::Encode(const void* pixels, int bits, int width, int height)
{
    // A negative height asks for a top-down file and sets the descriptor to 32, bit 5. The new
    // value stays in m_descriptor for later calls.
    if (height < 0)
    {
        m_descriptor = 32;
        height = -height;
    }
    // Example: 640 x 480 at 24 bits gives 921600 pixel bytes and a 921618-byte file.
    size_t pixelBytes = size_t(std::max(0, width)) * size_t(height) * size_t(std::max(0, bits)) / 8;
    std::vector<uint8_t> out(kHeaderSize + pixelBytes);
    // Bytes 0 to 11 come from the kept header, so a loaded file saves back with its own type and
    // colour-map fields.
    std::memcpy(out.data(), m_header, sizeof(m_header));
    out[12] = uint8_t(width);
    out[13] = uint8_t(width >> 8);
    out[14] = uint8_t(height);
    out[15] = uint8_t(height >> 8);
    out[16] = uint8_t(bits);
    out[17] = m_descriptor;
    if (pixelBytes && pixels)
        std::memcpy(out.data() + kHeaderSize, pixels, pixelBytes);
    return out;
}

const uint8_t* cTGAImage::GetPalette()
{
    // The map lies right after the 18-byte header when header byte 1 is set.
    if (m_file && m_header[1] != 0)
        return m_file.get() + kHeaderSize;
    return imgDefaultPalette();
}

int cTGAImage::CopyIndexRows(uint8_t* dst, int, int dstPitch)
{
    // Only 8-bit files hold width bytes per row; a zero depth holds none at all.
    if (!m_pixels || m_bitsPerPixel != 8)
        return -1;
    for (int i = 0; i < m_height; ++i)
    {
        // Bottom-up files put file row i into destination row height - 1 - i.
        int row = TopDown() ? i : m_height - 1 - i;
        std::memcpy(dst + size_t(row) * size_t(dstPitch),
                    m_pixels + size_t(i) * size_t(m_width) * (m_bitsPerPixel / 8), size_t(m_width));
    }
    return 0;
}

imgSource cTGAImage::Source() const
{
    imgSource s;
    s.pixels = m_pixels;
    s.width = m_width;
    s.height = m_height;
    // Pitch is width times bytes per pixel, because TGA rows have no padding.
    s.layout = imgDepthLayout(m_bitsPerPixel, m_width * (m_bitsPerPixel / 8), true);
    // GetPalette is not const, hence the cast; it does not change the image.
    s.palette = const_cast<cTGAImage*>(this)->GetPalette();
    return s;
}

// Bottom-up files: the requested rows (y, h) become stored row height - y - h walked upward.
// Unscaled blits cut rows past the image first so that the flip still lands inside it.
void cTGAImage::StoredRows(int& y, int& h, bool clip) const
{
    if (TopDown() || y < 0)
        return;
    // Example with 100 rows, y 10, h 20: rows = 20, y becomes 70 and h becomes -20. With y 90 and
    // clipping, rows = 10, so y = 0. A negative h comes back positive.
    int rows = clip ? std::min(std::abs(h), std::max(0, m_height - y)) : std::abs(h);
    y = m_height - y - rows;
    h = h < 0 ? rows : -rows;
}

int cTGAImage::BlitIndexMask(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int, int bpp,
                             int pitch, int bits, int shift)
{
    StoredRows(sy, h, true);
    return imgBlitIndexMask(Source(), sx, sy, w, h, dst, dx, dy, bpp, pitch, bits, shift);
}

int cTGAImage::BlitIndexMaskScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                                   int, int bpp, int pitch, int bits, int shift)
{
    StoredRows(sy, h, false);
    return imgBlitIndexMaskScaled(Source(), sx, sy, w, h, dst, dx, dy, dw, dh, bpp, pitch, bits, shift);
}

int cTGAImage::BlitAlpha(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int, int bpp, int pitch,
                         int bits, int shift)
{
    StoredRows(sy, h, true);
    return imgBlitAlpha(Source(), sx, sy, w, h, dst, dx, dy, bpp, pitch, bits, shift);
}

int cTGAImage::BlitAlphaScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                               int, int bpp, int pitch, int bits, int shift)
{
    StoredRows(sy, h, false);
    return imgBlitAlphaScaled(Source(), sx, sy, w, h, dst, dx, dy, dw, dh, bpp, pitch, bits, shift);
}

int cTGAImage::BlitColor(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int, int bpp, int pitch,
                         int rBits, int gBits, int bBits, int aBits, int rShift, int gShift, int bShift,
                         int aShift)
{
    imgPixelLayout d{bpp, pitch, {rBits, gBits, bBits, aBits}, {rShift, gShift, bShift, aShift}};
    StoredRows(sy, h, true);
    return imgBlitColor(Source(), sx, sy, w, h, dst, dx, dy, d);
}

int cTGAImage::BlitColorScaled(int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy, int dw, int dh,
                               int, int bpp, int pitch, int rBits, int gBits, int bBits, int, int rShift,
                               int gShift, int bShift, int)
{
    imgPixelLayout d{bpp, pitch, {rBits, gBits, bBits, 0}, {rShift, gShift, bShift, 0}};
    StoredRows(sy, h, false);
    return imgBlitColorScaled(Source(), sx, sy, w, h, dst, dx, dy, dw, dh, d);
}

void cTGAImage::Dither(int bits0, int bits1, int bits2)
{
    // Works in place on the pixels inside the kept file buffer, so a later Save from those pixels
    // writes the dithered values.
    if (m_bitsPerPixel == 24 || m_bitsPerPixel == 32)
        imgDither(m_pixels, m_width, m_height, m_bitsPerPixel / 8, m_width * (m_bitsPerPixel / 8), bits0,
                  bits1, bits2);
}
