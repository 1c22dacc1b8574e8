/*
 * Copies a rectangle of a source image into a destination buffer of another pixel layout, as
 * colour, as one alpha field or as a mask from palette indices, either one to one or box-filtered
 * to a new size; imgDither reduces colour depth in place. Each blit checks the source depth,
 * builds a Walk that maps destination (i, j) to a source pixel and mirrors it when an extent is
 * negative, and then loops. Unscaled blits clip the rectangle to the image, while scaled ones
 * reject any rectangle that does not fit. The colour blits first try a byte-level path
 * (blitBytes8, scaleBytes8) and run the general per-pixel loop only when it declines. Every blit
 * returns 0 on success and -1 on rejected input.
 */
#include "engine/image/Blit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#include <cstdlib>

namespace
{

uint32_t maskOf(int bits)
{
    // Widths are clamped so the shift never reaches 32: 5 bits give 0x1F, and 32 or more give all
    // ones.
    if (bits <= 0)
        return 0;
    if (bits >= 32)
        return 0xFFFFFFFFu;
    return (1u << bits) - 1u;
}

// Takes the top min(s, d) bits of an s-bit value and puts them at the top of a d-bit field.
uint32_t convertChannel(uint32_t value, int s, int d)
{
    if (d <= 0)
        return 0;
    // Narrowing 0xC8 from 8 to 5 bits gives 25; widening 25 from 5 to 8 bits gives 200, with the
    // new low bits zero.
    if (s >= d)
        return value >> (s - d);
    return value << (d - s);
}

uint32_t place(uint32_t value, int shift)
{
    // A shift outside 0..31 makes the field vanish instead of shifting out of range.
    return shift >= 0 && shift < 32 ? value << shift : 0;
}

uint32_t fieldMask(int bits, int shift)
{
    return place(maskOf(bits), shift);
}

bool validDepth(const imgSource& src)
{
    int bpp = src.layout.bytesPerPixel;
    // Only 1 to 4 bytes per pixel are accepted, and a source without pixels is rejected.
    return src.pixels && bpp >= 1 && bpp <= 4;
}

const uint8_t* paletteOf(const imgSource& src)
{
    // A missing palette falls back to the grey ramp, where index i maps to (i, i, i).
    return src.palette ? src.palette : imgDefaultPalette();
}

// The walk over a source rectangle: logical (i, j) -> physical pixel, mirrored by the sign
// of the requested extents.
struct Walk
{
    int sx = 0, sy = 0, w = 0, h = 0;
    bool mirrorX = false, mirrorY = false;

    // Mirrored, the walk starts at the far edge: with sx 10 and w 4, i = 0 reads column 13.
    int col(int i) const { return mirrorX ? sx + w - 1 - i : sx + i; }
    int row(int j) const { return mirrorY ? sy + h - 1 - j : sy + j; }
};

// Unscaled blits may be asked for more than the image holds (a texture grown past its
// picture): the extents are cut to the image so nothing outside it is read.
bool clippedWalk(const imgSource& src, int sx, int sy, int w, int h, Walk& walk)
{
    // A negative origin is rejected, but an origin past the image is not; its extent becomes 0 and
    // the loops do nothing.
    if (sx < 0 || sy < 0)
        return false;
    walk.sx = sx;
    walk.sy = sy;
    walk.mirrorX = w < 0;
    walk.mirrorY = h < 0;
    // With an image 100 wide, sx 90 and w 20 (or -20), only 10 columns are walked.
    walk.w = std::min<long long>(std::llabs(w), std::max(0, src.width - sx));
    walk.h = std::min<long long>(std::llabs(h), std::max(0, src.height - sy));
    return true;
}

bool exactWalk(const imgSource& src, int sx, int sy, int w, int h, Walk& walk)
{
    long long aw = std::llabs(w), ah = std::llabs(h);
    // The whole rectangle must lie inside the image and have a nonzero size; nothing is clipped.
    if (sx < 0 || sy < 0 || aw == 0 || ah == 0 || sx + aw > src.width || sy + ah > src.height)
        return false;
    walk = Walk{sx, sy, int(aw), int(ah), w < 0, h < 0};
    return true;
}

const uint8_t* sourcePixel(const imgSource& src, int x, int y)
{
    // Offsets are computed in size_t so large rows and pitches do not overflow int.
    return src.pixels + size_t(y) * size_t(src.layout.pitch) + size_t(x) * size_t(src.layout.bytesPerPixel);
}

uint8_t* destPixel(uint8_t* dst, int dx, int dy, int pitch, int bpp, int i, int j)
{
    // Computed in long long; a negative pitch walks rows upward.
    return dst + (long long)(dy + j) * pitch + (long long)(dx + i) * bpp;
}

// The 8-bit value the alpha blits take from a source pixel; 16-bit sources give 0.
uint32_t alphaSource(const imgSource& src, const uint8_t* p)
{
    switch (src.layout.bytesPerPixel)
    {
    case 4:
        return p[3];
    case 3:
        return p[0];
    case 1:
        // A paletted source takes the first byte of its palette entry.
        return paletteOf(src)[p[0] * 3];
    default:
        return 0;
    }
}

void writeChannel(uint8_t* d, int bpp, int bits, int shift, uint32_t value)
{
    // Read-modify-write: only the bits of the field change; 8 bits at shift 24 in a 4-byte pixel
    // touch only 0xFF000000.
    uint32_t mask = fieldMask(bits, shift);
    uint32_t old = imgReadPixel(d, bpp);
    imgWritePixel(d, bpp, (old & ~mask) | (place(value, shift) & mask));
}

struct Scale
{
    long long stepX = 0, stepY = 0;
    int bx = 1, by = 1;
    long long weight = 0;
};

Scale scaleFor(const Walk& walk, int dw, int dh)
{
    Scale s;
    // Steps are source pixels per destination pixel in 16.16 fixed point. Halving 256 to 128 gives
    // stepX 131072, bx 2, and with by 2 a weight of 16384, a quarter. Enlarging 64 to 128 gives
    // stepX 32768 and bx 1, so each source pixel is repeated. A ratio of 2.5 gives bx 2, the whole
    // part.
    s.stepX = (long long)walk.w * 65536 / dw;
    s.stepY = (long long)walk.h * 65536 / dh;
    s.bx = s.stepX >= 65536 ? int(s.stepX >> 16) : 1;
    s.by = s.stepY >= 65536 ? int(s.stepY >> 16) : 1;
    s.weight = 65536 / ((long long)s.bx * s.by);
    return s;
}

// Sum of a block scaled to 8 bits, weighted and brought to d bits.
uint32_t scaledAverage(long long sum, int sourceBits, long long weight, int d)
{
    if (d <= 0)
        return 0;
    // The sum is brought to 8-bit units and multiplied by the 16.16 weight, leaving the average
    // with 16 fractional bits, then cut to d bits. Four pixels of 200 at weight 16384 give
    // 13107200, shifted by 19 for 5 bits to 25.
    long long v = (sourceBits <= 8 ? sum << (8 - sourceBits) : sum >> (sourceBits - 8)) * weight;
    int shift = 24 - d;
    v = shift >= 0 ? v >> shift : v << -shift;
    return uint32_t(v) & maskOf(d);
}

// Walks the bx x by block of destination pixel (i, j) and hands each source pixel to f.
template <class F> void forBlock(const imgSource& src, const Walk& walk, const Scale& s, int i, int j, F&& f)
{
    // The block starts at the floor of i times the step and is cut at the walk's edges.
    int c0 = int((i * s.stepX) >> 16);
    int r0 = int((j * s.stepY) >> 16);
    int c1 = std::min(c0 + s.bx, walk.w);
    int r1 = std::min(r0 + s.by, walk.h);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            f(sourcePixel(src, walk.col(c), walk.row(r)));
}

bool resolveScaledSize(const Walk& walk, int& dw, int& dh)
{
    // A negative destination size means the source size, so that axis is not scaled.
    if (dw < 0)
        dw = walk.w;
    if (dh < 0)
        dh = walk.h;
    // Zero sizes are rejected here, before scaleFor divides by them.
    return dw > 0 && dh > 0;
}

} // namespace

const uint8_t* imgDefaultPalette()
{
    // Built once on first use: 256 entries of three equal bytes.
    static const auto ramp = []
    {
        struct Ramp
        {
            uint8_t bytes[768];
        } r{};
        for (int i = 0; i < 256; ++i)
            r.bytes[i * 3] = r.bytes[i * 3 + 1] = r.bytes[i * 3 + 2] = uint8_t(i);
        return r;
    }();
    return ramp.bytes;
}

uint32_t imgReadPixel(const uint8_t* p, int bytesPerPixel)
{
    switch (bytesPerPixel)
    {
    case 4:
        // Little-endian: byte 0 is the lowest byte of the value.
        return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    case 3:
        return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    case 2:
        return p[0] | (uint32_t(p[1]) << 8);
    case 1:
        return p[0];
    default:
        return 0;
    }
}

void imgWritePixel(uint8_t* p, int bytesPerPixel, uint32_t value)
{
    // Writes the low bytes first and never more than four.
    for (int k = 0; k < bytesPerPixel && k < 4; ++k)
        p[k] = uint8_t(value >> (8 * k));
}

namespace
{
// The common case of loading: 8-bit channels in 3- or 4-byte source pixels into a 4-byte format
// of 8-bit (or absent) channels. Whole rows at a time; the same values as the general loop.
bool blitBytes8(const imgSource& src, const Walk& walk, uint8_t* dst, int dx, int dy, const imgPixelLayout& d,
                uint32_t fill)
{
    const imgPixelLayout& s = src.layout;
    // The paths below move whole 32-bit words with memcpy, which match imgWritePixel's byte order
    // only on little-endian hosts.
    if (std::endian::native != std::endian::little || (s.bytesPerPixel != 3 && s.bytesPerPixel != 4) ||
        d.bytesPerPixel != 4)
        return false;
    const int channels = s.bytesPerPixel == 4 ? 4 : 3;
    int from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
    bool used[4] = {false, false, false, false};
    for (int c = 0; c < channels; ++c)
    {
        // Each source channel must be 8 bits at shift 0..24, and each destination channel 8 bits
        // or absent; a channel with 0 bits, or a shift out of range, is dropped.
        if (s.bits[c] != 8 || s.shift[c] < 0 || s.shift[c] > 24 || (d.bits[c] != 0 && d.bits[c] != 8))
            return false;
        used[c] = d.bits[c] == 8 && d.shift[c] >= 0 && d.shift[c] <= 24;
        from[c] = s.shift[c];
        to[c] = d.shift[c];
    }
    const int bpp = s.bytesPerPixel;
    // A negative step walks mirrored rows backward from walk.col(0), which is then the rightmost
    // column.
    const long long step = walk.mirrorX ? -bpp : bpp;
    // Decoded pictures hold R, G, B (, A) bytes and textures want them as B, G, R (, A): red and
    // blue change places, the rest stays.
    const bool swapRedBlue = from[0] == 0 && from[1] == 8 && from[2] == 16 && to[0] == 16 && to[1] == 8 &&
                             to[2] == 0 && used[0] && used[1] && used[2] &&
                             (channels == 3 || (from[3] == 24 && to[3] == 24 && used[3]));
    if (swapRedBlue && bpp == 4 && !walk.mirrorX)
    {
        // Whole pixels at a time: the same bytes as the loop below, in a form the compiler
        // turns into vector code.
        for (int j = 0; j < walk.h; ++j)
        {
            const uint8_t* p = sourcePixel(src, walk.col(0), walk.row(j));
            uint8_t* out = destPixel(dst, dx, dy, d.pitch, 4, 0, j);
            for (int i = 0; i < walk.w; ++i)
            {
                uint32_t v;
                std::memcpy(&v, p + 4 * size_t(i), 4);
                // Swaps bytes 0 and 2 of each word: 0xAABBCCDD becomes 0xAADDCCBB.
                v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
                std::memcpy(out + 4 * size_t(i), &v, 4);
            }
        }
        return true;
    }
    if (swapRedBlue)
    {
        for (int j = 0; j < walk.h; ++j)
        {
            const uint8_t* p = sourcePixel(src, walk.col(0), walk.row(j));
            uint8_t* out = destPixel(dst, dx, dy, d.pitch, 4, 0, j);
            for (int i = 0; i < walk.w; ++i, p += step, out += 4)
            {
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                // A 3-byte source has no fourth byte, so byte 3 comes from the top byte of fill.
                out[3] = bpp == 4 ? p[3] : uint8_t(fill >> 24);
            }
        }
        return true;
    }
    // Any other byte arrangement: each used channel is moved from its source shift to its
    // destination shift.
    for (int j = 0; j < walk.h; ++j)
    {
        const uint8_t* p = sourcePixel(src, walk.col(0), walk.row(j));
        uint8_t* out = destPixel(dst, dx, dy, d.pitch, 4, 0, j);
        for (int i = 0; i < walk.w; ++i, p += step, out += 4)
        {
            uint32_t px = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
            if (bpp == 4)
                px |= uint32_t(p[3]) << 24;
            // Starting from fill gives channels with no source, such as alpha from a 3-byte
            // source, the fill's bits.
            uint32_t v = fill;
            for (int c = 0; c < channels; ++c)
                if (used[c])
                    v |= ((px >> from[c]) & 0xFFu) << to[c];
            std::memcpy(out, &v, 4);
        }
    }
    return true;
}
} // namespace

int imgBlitColor(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                 const imgPixelLayout& d)
{
    Walk walk;
    if (!validDepth(src) || !clippedWalk(src, sx, sy, w, h, walk))
        return -1;
    const imgPixelLayout& s = src.layout;
    const uint8_t* pal = paletteOf(src);
    uint32_t sourceMask[4];
    for (int c = 0; c < 4; ++c)
        sourceMask[c] = maskOf(s.bits[c]);
    // Only 3-byte sources get a fill: 0xFF000000 for 3- or 4-byte destinations, where a 3-byte
    // write drops the top byte, and 0xF for 2-byte ones whose blue field is not at shift 0.
    uint32_t noAlphaFill = 0;
    if (s.bytesPerPixel == 3)
    {
        if (d.bytesPerPixel == 3 || d.bytesPerPixel == 4)
            noAlphaFill = 0xFF000000u;
        else if (d.bytesPerPixel == 2 && d.shift[IMG_BLUE] != 0)
            noAlphaFill = 0xFu;
    }
    if (blitBytes8(src, walk, dst, dx, dy, d, noAlphaFill))
        return 0;
    for (int j = 0; j < walk.h; ++j)
    {
        for (int i = 0; i < walk.w; ++i)
        {
            const uint8_t* p = sourcePixel(src, walk.col(i), walk.row(j));
            uint32_t v = 0;
            if (s.bytesPerPixel == 1)
            {
                // Palette bytes are taken in reverse order, the third to red and the first to
                // blue. 0xFF000000 is added for every layout; imgWritePixel drops what lies beyond
                // the destination's bytes.
                const uint8_t* e = pal + p[0] * 3;
                v = place(convertChannel(e[2], 8, d.bits[IMG_RED]), d.shift[IMG_RED]) |
                    place(convertChannel(e[1], 8, d.bits[IMG_GREEN]), d.shift[IMG_GREEN]) |
                    place(convertChannel(e[0], 8, d.bits[IMG_BLUE]), d.shift[IMG_BLUE]) | 0xFF000000u;
            }
            else
            {
                uint32_t px = imgReadPixel(p, s.bytesPerPixel);
                int channels = s.bytesPerPixel == 4 ? 4 : 3;
                for (int c = 0; c < channels; ++c)
                {
                    uint32_t field = (px >> s.shift[c]) & sourceMask[c];
                    v |= place(convertChannel(field, s.bits[c], d.bits[c]), d.shift[c]);
                }
                v |= noAlphaFill;
            }
            // The unscaled colour blit overwrites the whole destination pixel, unlike the scaled
            // one.
            imgWritePixel(destPixel(dst, dx, dy, d.pitch, d.bytesPerPixel, i, j), d.bytesPerPixel, v);
        }
    }
    return 0;
}

int imgBlitAlpha(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                 int dstBytesPerPixel, int dstPitch, int bits, int shift)
{
    Walk walk;
    if (!validDepth(src) || !clippedWalk(src, sx, sy, w, h, walk))
        return -1;
    for (int j = 0; j < walk.h; ++j)
        for (int i = 0; i < walk.w; ++i)
        {
            uint32_t a = alphaSource(src, sourcePixel(src, walk.col(i), walk.row(j)));
            // Only the alpha field is written; the destination's other bits keep their values.
            writeChannel(destPixel(dst, dx, dy, dstPitch, dstBytesPerPixel, i, j), dstBytesPerPixel, bits,
                         shift, convertChannel(a, 8, bits));
        }
    return 0;
}

int imgBlitIndexMask(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                     int dstBytesPerPixel, int dstPitch, int bits, int shift)
{
    Walk walk;
    if (!validDepth(src) || src.layout.bytesPerPixel != 1 || !clippedWalk(src, sx, sy, w, h, walk))
        return -1;
    const uint8_t* pal = paletteOf(src);
    for (int j = 0; j < walk.h; ++j)
        for (int i = 0; i < walk.w; ++i)
        {
            uint8_t index = *sourcePixel(src, walk.col(i), walk.row(j));
            // An index whose palette entry has a nonzero first byte sets the whole field,
            // otherwise it is cleared; with the grey ramp only index 0 clears.
            writeChannel(destPixel(dst, dx, dy, dstPitch, dstBytesPerPixel, i, j), dstBytesPerPixel, bits,
                         shift, pal[index * 3] ? maskOf(bits) : 0);
        }
    return 0;
}

namespace
{
// The scaled blit for 8-bit colour channels in 3- or 4-byte pixels on both sides, channels on
// byte boundaries: the block sums read bytes straight from each source row, and only the colour
// bytes of the destination are written, as the general loop's mask keeps the others.
bool scaleBytes8(const imgSource& src, const Walk& walk, const Scale& sc, uint8_t* dst, int dx, int dy, int dw,
                 int dh, const imgPixelLayout& d)
{
    const imgPixelLayout& s = src.layout;
    if ((s.bytesPerPixel != 3 && s.bytesPerPixel != 4) || (d.bytesPerPixel != 3 && d.bytesPerPixel != 4))
        return false;
    int from[3], to[3];
    for (int c = 0; c < 3; ++c)
    {
        // Each of the three colour channels must be 8 bits on a byte boundary inside the pixel on
        // both sides; shifts 0, 8 and 16 give bytes 0, 1 and 2. A fourth channel is never read or
        // written.
        if (s.bits[c] != 8 || d.bits[c] != 8 || s.shift[c] % 8 != 0 || d.shift[c] % 8 != 0 || s.shift[c] < 0 ||
            d.shift[c] < 0 || s.shift[c] / 8 >= s.bytesPerPixel || d.shift[c] / 8 >= d.bytesPerPixel)
            return false;
        from[c] = s.shift[c] / 8;
        to[c] = d.shift[c] / 8;
    }
    const int bpp = s.bytesPerPixel;
    const long long step = walk.mirrorX ? -bpp : bpp;
    // Where each destination column's block starts in a source row, and how wide it is.
    std::vector<long long> start(static_cast<size_t>(dw));
    std::vector<int> width(static_cast<size_t>(dw));
    // A block never spans more than by rows, so by pointers are enough.
    std::vector<const uint8_t*> rows(static_cast<size_t>(std::max(1, sc.by)));
    for (int i = 0; i < dw; ++i)
    {
        const int c0 = int((i * sc.stepX) >> 16);
        // The block's first column as a byte offset within a row; mirrored, this is its rightmost
        // column and step walks left.
        start[size_t(i)] = (long long)walk.col(c0) * bpp;
        // Blocks touching the right edge are narrower than bx.
        width[size_t(i)] = std::min(c0 + sc.bx, walk.w) - c0;
    }
    for (int j = 0; j < dh; ++j)
    {
        const int r0 = int((j * sc.stepY) >> 16);
        const int r1 = std::min(r0 + sc.by, walk.h);
        const int rowCount = r1 - r0;
        for (int r = 0; r < rowCount; ++r)
            rows[size_t(r)] = sourcePixel(src, 0, walk.row(r0 + r));
        uint8_t* out = destPixel(dst, dx, dy, d.pitch, d.bytesPerPixel, 0, j);
        for (int i = 0; i < dw; ++i, out += d.bytesPerPixel)
        {
            long long sum0 = 0, sum1 = 0, sum2 = 0;
            const long long at = start[size_t(i)];
            const int n = width[size_t(i)];
            if (n == 2 && rowCount == 2)
            {
                // The halving blit: four pixels, summed without the loops.
                const uint8_t* a = rows[0] + at;
                const uint8_t* b = rows[1] + at;
                sum0 = a[from[0]] + a[step + from[0]] + b[from[0]] + b[step + from[0]];
                sum1 = a[from[1]] + a[step + from[1]] + b[from[1]] + b[step + from[1]];
                sum2 = a[from[2]] + a[step + from[2]] + b[from[2]] + b[step + from[2]];
            }
            else
            {
                for (int r = 0; r < rowCount; ++r)
                {
                    const uint8_t* p = rows[size_t(r)] + at;
                    for (int c = 0; c < n; ++c, p += step)
                    {
                        sum0 += p[from[0]];
                        sum1 += p[from[1]];
                        sum2 += p[from[2]];
                    }
                }
            }
            // Equal to scaledAverage with 8 destination bits: 200, 200, 100 and 100 at weight
            // 16384 sum to 600 and give 150.
            out[to[0]] = uint8_t((sum0 * sc.weight) >> 16);
            out[to[1]] = uint8_t((sum1 * sc.weight) >> 16);
            out[to[2]] = uint8_t((sum2 * sc.weight) >> 16);
        }
    }
    return true;
}
} // namespace

int imgBlitColorScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                       int dw, int dh, const imgPixelLayout& d)
{
    Walk walk;
    if (!validDepth(src) || !exactWalk(src, sx, sy, w, h, walk) || !resolveScaledSize(walk, dw, dh))
        return -1;
    const imgPixelLayout& s = src.layout;
    const uint8_t* pal = paletteOf(src);
    Scale sc = scaleFor(walk, dw, dh);
    int sourceBits[3];
    uint32_t sourceMask[3];
    for (int c = 0; c < 3; ++c)
    {
        // Paletted sources sum 8-bit palette bytes whatever the layout's bit counts say.
        sourceBits[c] = s.bytesPerPixel == 1 ? 8 : s.bits[c];
        sourceMask[c] = maskOf(s.bits[c]);
    }
    // Bits outside the three colour fields, such as alpha, are kept from the destination.
    uint32_t keep =
        ~(fieldMask(d.bits[IMG_RED], d.shift[IMG_RED]) | fieldMask(d.bits[IMG_GREEN], d.shift[IMG_GREEN]) |
          fieldMask(d.bits[IMG_BLUE], d.shift[IMG_BLUE]));
    if (scaleBytes8(src, walk, sc, dst, dx, dy, dw, dh, d))
        return 0;
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i)
        {
            long long sum[3] = {0, 0, 0};
            forBlock(src, walk, sc, i, j,
                     [&](const uint8_t* p)
                     {
                         if (s.bytesPerPixel == 1)
                         {
                             const uint8_t* e = pal + p[0] * 3;
                             // Palette entries are read in reverse order here as well.
                             sum[IMG_RED] += e[2];
                             sum[IMG_GREEN] += e[1];
                             sum[IMG_BLUE] += e[0];
                             return;
                         }
                         uint32_t px = imgReadPixel(p, s.bytesPerPixel);
                         sum[0] += (px >> s.shift[0]) & sourceMask[0];
                         sum[1] += (px >> s.shift[1]) & sourceMask[1];
                         sum[2] += (px >> s.shift[2]) & sourceMask[2];
                     });
            uint32_t v = 0;
            for (int c = 0; c < 3; ++c)
                v |= place(scaledAverage(sum[c], sourceBits[c], sc.weight, d.bits[c]), d.shift[c]);
            uint8_t* out = destPixel(dst, dx, dy, d.pitch, d.bytesPerPixel, i, j);
            imgWritePixel(out, d.bytesPerPixel, (imgReadPixel(out, d.bytesPerPixel) & keep) | v);
        }
    return 0;
}

int imgBlitAlphaScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                       int dw, int dh, int dstBytesPerPixel, int dstPitch, int bits, int shift)
{
    Walk walk;
    if (!validDepth(src) || !exactWalk(src, sx, sy, w, h, walk) || !resolveScaledSize(walk, dw, dh))
        return -1;
    Scale sc = scaleFor(walk, dw, dh);
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i)
        {
            long long sum = 0;
            forBlock(src, walk, sc, i, j, [&](const uint8_t* p) { sum += alphaSource(src, p); });
            writeChannel(destPixel(dst, dx, dy, dstPitch, dstBytesPerPixel, i, j), dstBytesPerPixel, bits,
                         shift, scaledAverage(sum, 8, sc.weight, bits));
        }
    return 0;
}

int imgBlitIndexMaskScaled(const imgSource& src, int sx, int sy, int w, int h, uint8_t* dst, int dx, int dy,
                           int dw, int dh, int dstBytesPerPixel, int dstPitch, int bits, int shift)
{
    Walk walk;
    if (!validDepth(src) || src.layout.bytesPerPixel != 1 || !exactWalk(src, sx, sy, w, h, walk) ||
        !resolveScaledSize(walk, dw, dh))
        return -1;
    const uint8_t* pal = paletteOf(src);
    Scale sc = scaleFor(walk, dw, dh);
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i)
        {
            long long sum[3] = {0, 0, 0};
            forBlock(src, walk, sc, i, j,
                     [&](const uint8_t* p)
                     {
                         // All three palette bytes are summed, not only the first as in the
                         // unscaled mask.
                         for (int c = 0; c < 3; ++c)
                             sum[c] += pal[p[0] * 3 + c];
                     });
            bool any = false;
            for (int c = 0; c < 3; ++c)
                any = any || scaledAverage(sum[c], 8, sc.weight, bits) != 0;
            writeChannel(destPixel(dst, dx, dy, dstPitch, dstBytesPerPixel, i, j), dstBytesPerPixel, bits,
                         shift, any ? maskOf(bits) : 0);
        }
    return 0;
}

void imgDither(uint8_t* pixels, int width, int height, int bytesPerPixel, int pitch, int bits0, int bits1,
               int bits2)
{
    int bits[3] = {bits0, bits1, bits2};
    // Needs at least 3 bytes per pixel; when every channel keeps 8 bits there is nothing to
    // reduce.
    if (!pixels || bytesPerPixel < 3 || (bits0 >= 8 && bits1 >= 8 && bits2 >= 8))
        return;
    int mask[3], half[3];
    for (int c = 0; c < 3; ++c)
    {
        bits[c] = std::max(0, bits[c]);
        // A channel keeping all 8 bits is left as it is.
        mask[c] = bits[c] < 8 ? -(1 << (8 - bits[c])) : -1;
        half[c] = bits[c] < 8 ? 1 << (7 - bits[c]) : 0;
    }
    // One error per channel runs through the whole image, from each row into the next; even rows
    // are walked right to left and odd rows left to right.
    int err[3] = {0, 0, 0};
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = pixels + size_t(y) * size_t(pitch);
        bool backwards = (y % 2) == 0;
        for (int n = 0; n < width; ++n)
        {
            uint8_t* p = row + size_t(backwards ? width - 1 - n : n) * size_t(bytesPerPixel);
            for (int c = 0; c < 3; ++c)
            {
                if (bits[c] >= 8)
                    continue;
                int v = p[c];
                int& e = err[c];
                // The carried error shrinks by one toward zero at each pixel before use.
                if (e > 0)
                    --e;
                else if (e < 0)
                    ++e;
                int t = v + e + half[c];
                int q = t & mask[c];
                // Rounding up past 255 writes the channel's highest level, 248 for 5 bits. With v
                // 254 and error 4 after decay, t is 262, 248 is written and the error becomes 3.
                if (q >= 256)
                {
                    p[c] = uint8_t(256 + mask[c]);
                    e = e - 255 + v;
                }
                else if (t < 0)
                {
                    p[c] = 0;
                    e += v;
                }
                else
                {
                    // With v 203, no error and 5 bits, t is 207, 200 is written and the error
                    // becomes 3 for the next pixel.
                    p[c] = uint8_t(q);
                    e += v - q;
                }
            }
        }
    }
}
