/*
 * Checks the pixel-blit routines: colour conversion between channel layouts, alpha-only and
 * palette-mask writes, scaled copies by block averaging or repetition, and dithering to fewer
 * bits. Small helpers build an imgPixelLayout from per-channel bit widths and shifts, wrap a byte
 * vector as an imgSource and read a buffer back as integers. Each test blits a tiny image and
 * compares whole pixels read through imgReadPixel, so bits written and bits kept are both checked.
 * A return of 0 means the blit ran and -1 that it was refused.
 */
#include "engine/image/Blit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Channels go in red, green, blue, alpha order; a width of zero leaves that channel out, as rgb24
// does for alpha.
imgPixelLayout layout(int bpp, int pitch, std::initializer_list<int> bits, std::initializer_list<int> shifts)
{
    imgPixelLayout l;
    l.bytesPerPixel = bpp;
    l.pitch = pitch;
    std::copy(bits.begin(), bits.end(), l.bits);
    std::copy(shifts.begin(), shifts.end(), l.shift);
    return l;
}

// Decoded-image layouts: red in the first byte.
imgPixelLayout rgba32(int w)
{
    return layout(4, w * 4, {8, 8, 8, 8}, {0, 8, 16, 24});
}
imgPixelLayout rgb24(int w)
{
    return layout(3, w * 3, {8, 8, 8, 0}, {0, 8, 16, 0});
}

// Texture layouts.
imgPixelLayout argb8888(int w)
{
    // Red at bit 16 and alpha at bit 24, so a read pixel is 0xAARRGGBB, the form the expected
    // values below take.
    return layout(4, w * 4, {8, 8, 8, 8}, {16, 8, 0, 24});
}

// The source keeps a pointer into the vector, so the vector must outlive every blit that uses it;
// the palette is optional.
imgSource source(const std::vector<uint8_t>& pixels, int w, int h, imgPixelLayout l,
                 const uint8_t* pal = nullptr)
{
    imgSource s;
    s.pixels = pixels.data();
    s.width = w;
    s.height = h;
    s.layout = l;
    s.palette = pal;
    return s;
}

// Reads consecutive bpp-byte pixels from the start; a trailing partial pixel is dropped.
std::vector<uint32_t> readAll(const std::vector<uint8_t>& buf, int bpp)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i + bpp <= buf.size(); i += bpp)
        out.push_back(imgReadPixel(buf.data() + i, bpp));
    return out;
}

} // namespace

TEST(BlitColor, ConvertsChannelWidthsAndFillsAlphaAsEachDepthRequires)
{
    // The palette holds three bytes per entry in blue, green, red order, so entry 1 is the same
    // colour as the 24-bit cases.
    std::vector<uint8_t> palette(768, 0);
    palette[3] = 0x56; // entry 1: blue, green, red
    palette[4] = 0x34;
    palette[5] = 0x12;
    // Red 0x12, green 0x34, blue 0x56 keep their top five bits 2, 6, 10, giving (2<<10)|(6<<5)|10
    // = 0x08CA; with six green bits green is 13 and shifts 11, 5, 0 give 0x11AA. A 24-bit or
    // palette source fills a destination alpha field with ones (the F of 0x135F), a 16-bit source
    // leaves it zero, and widening fills no low bits, so 31 becomes 0xF8.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> src;
        imgPixelLayout srcLayout;
        imgPixelLayout dst;
        uint32_t expected;
    } cases[] = {
        {"24 to ARGB8888 is opaque", {0x12, 0x34, 0x56}, rgb24(1), argb8888(1), 0xFF123456},
        {"24 to X1R5G5B5 sets no alpha",
         {0x12, 0x34, 0x56},
         rgb24(1),
         layout(2, 2, {5, 5, 5, 0}, {10, 5, 0, 0}),
         0x08CA},
        {"24 to R5G6B5 keeps the top bits",
         {0x12, 0x34, 0x56},
         rgb24(1),
         layout(2, 2, {5, 6, 5, 0}, {11, 5, 0, 0}),
         0x11AA},
        {"24 to 16 with blue shifted fills the low nibble",
         {0x12, 0x34, 0x56},
         rgb24(1),
         layout(2, 2, {4, 4, 4, 4}, {12, 8, 4, 0}),
         0x135F},
        {"32 to A4R4G4B4 converts alpha",
         {0x12, 0x34, 0x56, 0x78},
         rgba32(1),
         layout(2, 2, {4, 4, 4, 4}, {8, 4, 0, 12}),
         0x7135},
        {"16 (5-5-5) to ARGB8888 widens without alpha",
         {0xFF, 0x7F},
         layout(2, 2, {5, 5, 5, 0}, {10, 5, 0, 0}),
         argb8888(1),
         0x00F8F8F8},
        {"16 bits widened into 10-bit fields",
         {0x00, 0x7C},
         layout(2, 2, {5, 5, 5, 0}, {10, 5, 0, 0}),
         layout(4, 4, {10, 10, 10, 2}, {20, 10, 0, 30}),
         0x3E000000},
        {"palette index is opaque", {1}, layout(1, 1, {}, {}), argb8888(1), 0xFF123456},
        {"palette index into 16 bits",
         {1},
         layout(1, 1, {}, {}),
         layout(2, 2, {5, 5, 5, 0}, {10, 5, 0, 0}),
         0x08CA},
    };
    for (const Case& c : cases)
    {
        // Prefilled with 0xEE so a skipped byte would show; the expected values prove the whole
        // pixel is rewritten, unused bits included.
        std::vector<uint8_t> dst(c.dst.bytesPerPixel, 0xEE);
        ASSERT_EQ(0, imgBlitColor(source(c.src, 1, 1, c.srcLayout, palette.data()), 0, 0, 1, 1, dst.data(), 0,
                                  0, c.dst))
            << c.name;
        EXPECT_EQ(c.expected, imgReadPixel(dst.data(), c.dst.bytesPerPixel)) << c.name;
    }
}

TEST(BlitColor, NegativeExtentsMirrorTheWalk)
{
    // 3 x 2 pixels whose value is their index, in a layout the destination shares.
    std::vector<uint8_t> px;
    px.reserve(24);
    for (uint8_t i = 0; i < 6; ++i)
        px.insert(px.end(), {i, 0, 0, 0xFF});
    imgSource src = source(px, 3, 2, rgba32(3));
    std::vector<uint8_t> dst(24);
    // Only the red byte carries the index, so the other bytes are masked off.
    auto reds = [&]
    {
        std::vector<uint32_t> r;
        for (uint32_t v : readAll(dst, 4))
            r.push_back(v & 0xFF);
        return r;
    };
    // A negative width reads each row right to left, so 0, 1, 2 lands as 2, 1, 0.
    ASSERT_EQ(0, imgBlitColor(src, 0, 0, -3, 2, dst.data(), 0, 0, rgba32(3)));
    EXPECT_EQ((std::vector<uint32_t>{2, 1, 0, 5, 4, 3}), reds());
    // A negative height reads the rows bottom first, swapping the two rows.
    ASSERT_EQ(0, imgBlitColor(src, 0, 0, 3, -2, dst.data(), 0, 0, rgba32(3)));
    EXPECT_EQ((std::vector<uint32_t>{3, 4, 5, 0, 1, 2}), reds());
    // From column 1 with width -2, columns 2 then 1 are read, bottom row first, so the first two
    // destination columns get 5, 4 and 2, 1 while column 2 keeps 5 and 2 from the previous blit.
    ASSERT_EQ(0, imgBlitColor(src, 1, 0, -2, -2, dst.data(), 0, 0, rgba32(3)));
    EXPECT_EQ((std::vector<uint32_t>{5, 4, 5, 2, 1, 2}), reds()); // third column kept
}

TEST(BlitColor, RequestsBeyondTheImageAreCutAtItsEdge)
{
    std::vector<uint8_t> px(2 * 2 * 3, 0x80);
    std::vector<uint8_t> dst(4 * 4 * 4, 0);
    // A 4 x 4 request over a 2 x 2 image still returns 0 but writes only the 2 x 2 corner; the
    // rest stays 0.
    ASSERT_EQ(0, imgBlitColor(source(px, 2, 2, rgb24(2)), 0, 0, 4, 4, dst.data(), 0, 0, argb8888(4)));
    std::vector<uint32_t> got = readAll(dst, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(x < 2 && y < 2 ? 0xFF808080u : 0u, got[y * 4 + x]) << x << "," << y;
    // A start outside the image is refused rather than cut.
    EXPECT_EQ(-1, imgBlitColor(source(px, 2, 2, rgb24(2)), -1, 0, 1, 1, dst.data(), 0, 0, argb8888(4)));
    imgPixelLayout odd = rgb24(2);
    // Five bytes per pixel is refused the same way.
    odd.bytesPerPixel = 5;
    EXPECT_EQ(-1, imgBlitColor(source(px, 2, 2, odd), 0, 0, 1, 1, dst.data(), 0, 0, argb8888(4)));
}

TEST(BlitAlpha, WritesOneChannelAndKeepsTheOthers)
{
    std::vector<uint8_t> palette(768, 0);
    palette[3 * 7] = 0x90;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> src;
        imgPixelLayout srcLayout;
        uint32_t expected;
    } cases[] = {
        {"alpha byte of 32-bit", {1, 2, 3, 0x40}, rgba32(1), 0x40AABBCC},
        {"first byte of 24-bit", {0x80, 2, 3}, rgb24(1), 0x80AABBCC},
        {"first palette byte", {7}, layout(1, 1, {}, {}), 0x90AABBCC},
        {"16-bit sources give nothing", {0xFF, 0xFF}, layout(2, 2, {5, 5, 5, 0}, {10, 5, 0, 0}), 0x00AABBCC},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> dst(4);
        // The other channels are preset so the results show that only the byte at bit 24 changes.
        imgWritePixel(dst.data(), 4, 0x11AABBCC);
        // The byte comes from byte 3 of a 32-bit source, byte 0 of a 24-bit one or the first byte
        // of the palette entry; a 16-bit source writes zero.
        ASSERT_EQ(0, imgBlitAlpha(source(c.src, 1, 1, c.srcLayout, palette.data()), 0, 0, 1, 1, dst.data(), 0,
                                  0, 4, 4, 8, 24))
            << c.name;
        EXPECT_EQ(c.expected, imgReadPixel(dst.data(), 4)) << c.name;
    }
}

TEST(BlitIndexMask, SetsTheChannelWherePaletteBlueIsNonzero)
{
    std::vector<uint8_t> palette(768, 0);
    palette[3] = 1; // entry 1 has blue 1; entry 0 is black
    std::vector<uint8_t> px = {0, 1};
    std::vector<uint8_t> dst(4);
    // Both 16-bit pixels are preset so only bit 15 changes: index 0 (blue 0) clears it, 0xFFFF to
    // 0x7FFF, and index 1 (blue 1) sets it, 0x0123 to 0x8123.
    imgWritePixel(dst.data(), 2, 0xFFFF);
    imgWritePixel(dst.data() + 2, 2, 0x0123);
    ASSERT_EQ(0, imgBlitIndexMask(source(px, 2, 1, layout(1, 2, {}, {}), palette.data()), 0, 0, 2, 1,
                                  dst.data(), 0, 0, 2, 4, 1, 15));
    EXPECT_EQ(0x7FFFu, imgReadPixel(dst.data(), 2));
    EXPECT_EQ(0x8123u, imgReadPixel(dst.data() + 2, 2));
    std::vector<uint8_t> rgb = {1, 2, 3};
    // Without indices there is no mask: a 24-bit source is refused.
    EXPECT_EQ(-1, imgBlitIndexMask(source(rgb, 1, 1, rgb24(1)), 0, 0, 1, 1, dst.data(), 0, 0, 2, 4, 1, 15));
}

TEST(BlitScaled, HalvingAveragesBlocksAndDoublingRepeatsPixels)
{
    // 4 x 2 red values; the two 2 x 2 blocks average to 25 and 100.
    uint8_t reds[8] = {10, 20, 90, 110, 30, 40, 100, 100};
    std::vector<uint8_t> px;
    for (uint8_t r : reds)
        px.insert(px.end(), {r, 0, 0, r});
    imgSource src = source(px, 4, 2, rgba32(4));

    std::vector<uint8_t> half(2 * 4, 0);
    // Halving to 2 x 1 averages each 2 x 2 block: (10+20+30+40)/4 = 25 = 0x19 and
    // (90+110+100+100)/4 = 100 = 0x64, written at bit 16 with the alpha byte left 0.
    ASSERT_EQ(0, imgBlitColorScaled(src, 0, 0, 4, 2, half.data(), 0, 0, 2, 1, argb8888(2)));
    EXPECT_EQ((std::vector<uint32_t>{0x190000, 0x640000}), readAll(half, 4));
    // The alpha blit averages the same blocks into bit 24 and keeps the red already written,
    // giving 0x19190000.
    ASSERT_EQ(0, imgBlitAlphaScaled(src, 0, 0, 4, 2, half.data(), 0, 0, 2, 1, 4, 8, 8, 24));
    EXPECT_EQ((std::vector<uint32_t>{0x19190000, 0x64640000}), readAll(half, 4));

    std::vector<uint8_t> twice(8 * 4 * 4, 0);
    // Doubling to 8 x 4 repeats each source pixel over a 2 x 2 block, hence reds[(y/2)*4 + x/2].
    ASSERT_EQ(0, imgBlitColorScaled(src, 0, 0, 4, 2, twice.data(), 0, 0, 8, 4, argb8888(8)));
    std::vector<uint32_t> got = readAll(twice, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(uint32_t(reds[(y / 2) * 4 + x / 2]) << 16, got[y * 8 + x]);

    std::vector<uint8_t> same(4 * 2 * 4, 0);
    // Destination extents of -1 give a copy at the source size, pixel for pixel.
    ASSERT_EQ(0, imgBlitColorScaled(src, 0, 0, 4, 2, same.data(), 0, 0, -1, -1, argb8888(4)));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(uint32_t(reds[i]) << 16, readAll(same, 4)[i]);
}

TEST(BlitScaled, HalvingAMirroredPictureAveragesTheMirroredBlocks)
{
    // 6 x 4 pixels of varied bytes, both axes mirrored, halved: each output pixel is the floor of its
    // 2 x 2 block's average, the block taken from the mirrored side.
    const int w = 6, h = 4;
    std::vector<uint8_t> px(size_t(w * h * 3));
    for (size_t k = 0; k < px.size(); ++k)
        px[k] = uint8_t(k * 37 + 11);
    std::vector<uint8_t> dst(size_t(w / 2 * h / 2 * 4), 0);
    ASSERT_EQ(0, imgBlitColorScaled(source(px, w, h, rgb24(w)), 0, 0, -w, -h, dst.data(), 0, 0, w / 2, h / 2,
                                    argb8888(w / 2)));
    const std::vector<uint32_t> got = readAll(dst, 4);
    for (int j = 0; j < h / 2; ++j)
        for (int i = 0; i < w / 2; ++i)
        {
            uint32_t want = 0;
            for (int c = 0; c < 3; ++c)
            {
                int sum = 0;
                // Output (i, j) takes rows h-1-2j, h-2-2j and columns w-1-2i, w-2-2i; for (0, 0)
                // that is rows 3, 2 and columns 5, 4.
                for (int y : {h - 1 - 2 * j, h - 2 - 2 * j})
                    for (int x : {w - 1 - 2 * i, w - 2 - 2 * i})
                        sum += px[size_t((y * w + x) * 3 + c)];
                // Channel 0 is red, the first 24-bit byte, and goes to bit 16; integer division
                // gives the floor.
                want |= uint32_t(sum / 4) << (16 - 8 * c);
            }
            EXPECT_EQ(want, got[size_t(j * (w / 2) + i)]) << i << "," << j;
        }
}

TEST(BlitScaled, KeepsOtherBitsMirrorsAndRefusesRectanglesOutsideTheImage)
{
    std::vector<uint8_t> px = {10, 0, 0, 20, 0, 0}; // two 24-bit pixels
    imgSource src = source(px, 2, 1, rgb24(2));
    std::vector<uint8_t> dst(8);
    imgWritePixel(dst.data(), 4, 0xAB000000);
    imgWritePixel(dst.data() + 4, 4, 0xCD000000);
    // Mirrored, the pixels land as 20 (0x14) then 10 (0x0A), and the preset bytes 0xAB and 0xCD
    // survive because the 24-bit source has no alpha.
    ASSERT_EQ(0, imgBlitColorScaled(src, 0, 0, -2, 1, dst.data(), 0, 0, 2, 1, argb8888(2)));
    EXPECT_EQ((std::vector<uint32_t>{0xAB140000, 0xCD0A0000}), readAll(dst, 4));

    std::vector<uint8_t> untouched = dst;
    // Unlike the unscaled blit, a rectangle crossing the image edge is refused, as is a zero
    // destination width, and the buffer stays as it was.
    EXPECT_EQ(-1, imgBlitColorScaled(src, 1, 0, 2, 1, dst.data(), 0, 0, 1, 1, argb8888(2)));
    EXPECT_EQ(-1, imgBlitColorScaled(src, 0, 0, 2, 1, dst.data(), 0, 0, 0, 1, argb8888(2)));
    EXPECT_EQ(untouched, dst);
}

TEST(BlitScaled, IndexMaskIsSetWhereAnyAverageIsNonzero)
{
    std::vector<uint8_t> palette(768, 0);
    palette[3 * 1 + 2] = 0xFF; // entry 1: red only
    std::vector<uint8_t> px = {0, 0, 0, 1};
    std::vector<uint8_t> dst(2, 0);
    // Four indices halve to two pixels: the first block is all black, the second includes entry 1,
    // whose red average is nonzero, so that destination byte becomes 0xFF.
    ASSERT_EQ(0, imgBlitIndexMaskScaled(source(px, 4, 1, layout(1, 4, {}, {}), palette.data()), 0, 0, 4, 1,
                                        dst.data(), 0, 0, 2, 1, 1, 2, 8, 0));
    EXPECT_EQ(0x00, dst[0]);
    EXPECT_EQ(0xFF, dst[1]);
}

TEST(Dither, KeepsOnlyTheTopBitsAndTheAverageBrightness)
{
    const int w = 16, h = 8;
    std::vector<uint8_t> px(w * h * 3);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = uint8_t(100 + (i % 3));
    std::vector<uint8_t> original = px;
    // Eight bits per channel lose nothing, so the buffer is unchanged.
    imgDither(px.data(), w, h, 3, w * 3, 8, 8, 8);
    EXPECT_EQ(original, px);

    // Five, six and five bits clear the low three, two and three bits, yet each channel's mean
    // stays within 1.5 of 100, 101 and 102.
    imgDither(px.data(), w, h, 3, w * 3, 5, 6, 5);
    long long sum[3] = {0, 0, 0};
    for (size_t i = 0; i < px.size(); i += 3)
    {
        EXPECT_EQ(0, px[i] & 7);
        EXPECT_EQ(0, px[i + 1] & 3);
        EXPECT_EQ(0, px[i + 2] & 7);
        for (int c = 0; c < 3; ++c)
            sum[c] += px[i + c];
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(100 + c, double(sum[c]) / (w * h), 1.5) << c;
}

TEST(Dither, SaturatesAtTheTopAndBottom)
{
    std::vector<uint8_t> px = {255, 0, 255, 255, 0, 255};
    // 255 becomes 248, the largest value with five top bits, and 0 stays 0: neither wraps.
    imgDither(px.data(), 2, 1, 3, 6, 5, 5, 5);
    EXPECT_EQ((std::vector<uint8_t>{248, 0, 248, 248, 0, 248}), px);
}
