/*
 * Checks the TGA decoder and encoder: row order from the descriptor byte, mirrored and scaled
 * blits, index rows, 8-bit pictures with a colour map or the grey ramp, the colour key flag and
 * its mask, files written by Encode read back, short or oversized files, a zero depth and Dither.
 * toArgb gives 0xAARRGGBB; TGA stores blue first, so the first byte of each 24-bit pixel here
 * lands in the lowest byte.
 */
#include "engine/image/TgaImage.h"

#include "testkit/ImageWriters.h"

#include <gtest/gtest.h>

using imgtest::toArgb;
using imgtest::toBuffer;
using imgtest::writeTga;

namespace
{

// 2 x 2, 24 bits, stored rows A B / C D in file order.
std::vector<uint8_t> twoByTwo(uint8_t descriptor)
{
    // Only the blue byte of each pixel is set, so A to D read as 0xFF00000A to 0xFF00000D.
    return writeTga(2, 2, 24, descriptor, {0x0A, 0, 0, 0x0B, 0, 0, 0x0C, 0, 0, 0x0D, 0, 0});
}

} // namespace

TEST(TgaImage, BottomUpRowsAreFlippedUnlessTheDescriptorSaysTopDown)
{
    cTGAImage up;
    ASSERT_EQ(0, up.LoadFromMemory(toBuffer(twoByTwo(8)), twoByTwo(8).size()));
    // Descriptor 8 leaves bit 0x20 clear: the rows are stored bottom-up, so the second stored row,
    // C D, comes out first.
    EXPECT_EQ((std::vector<uint32_t>{0xFF00000C, 0xFF00000D, 0xFF00000A, 0xFF00000B}), toArgb(up));

    cTGAImage down;
    ASSERT_EQ(0, down.LoadFromMemory(toBuffer(twoByTwo(0x28)), twoByTwo(0x28).size()));
    // 0x28 sets bit 0x20, so the rows keep file order.
    EXPECT_EQ((std::vector<uint32_t>{0xFF00000A, 0xFF00000B, 0xFF00000C, 0xFF00000D}), toArgb(down));

    // One logical row of the bottom-up image, mirrored, and a scaled copy of it.
    std::vector<uint8_t> dst(8, 0);
    // The width -2 mirrors the copy: logical row 1 of the flipped picture is A B, and it lands as
    // B then A.
    ASSERT_EQ(0, up.BlitColor(0, 1, -2, 1, dst.data(), 0, 0, 0, 4, 8, 8, 8, 8, 8, 16, 8, 0, 24));
    EXPECT_EQ(0xFF00000Bu, imgReadPixel(dst.data(), 4));
    EXPECT_EQ(0xFF00000Au, imgReadPixel(dst.data() + 4, 4));
    std::vector<uint8_t> one(4, 0);
    ASSERT_EQ(0, up.BlitColorScaled(0, 0, 2, 2, one.data(), 0, 0, 1, 1, 0, 4, 4, 8, 8, 8, 0, 16, 8, 0, 0));
    EXPECT_EQ(0x0Bu, imgReadPixel(one.data(), 4)); // (0x0C + 0x0D + 0x0A + 0x0B) / 4

    std::vector<uint8_t> rows(4, 0);
    cTGAImage idx;
    auto bytes = writeTga(2, 2, 8, 0, {1, 2, 3, 4});
    ASSERT_EQ(0, idx.LoadFromMemory(toBuffer(bytes), bytes.size()));
    ASSERT_EQ(0, idx.CopyIndexRows(rows.data(), 0, 2));
    // The 8-bit file with descriptor 0 is bottom-up too, so the rows 1 2 / 3 4 are copied as 3 4 /
    // 1 2.
    EXPECT_EQ((std::vector<uint8_t>{3, 4, 1, 2}), rows);
}

TEST(TgaImage, EightBitImagesUseTheirColourMapOrTheGreyRamp)
{
    cTGAImage grey;
    auto plain = writeTga(2, 1, 8, 0x20, {0x40, 0x41});
    ASSERT_EQ(0, grey.LoadFromMemory(toBuffer(plain), plain.size()));
    // Without a colour map, an index v becomes the grey 0xFFvvvvvv.
    EXPECT_EQ((std::vector<uint32_t>{0xFF404040, 0xFF414141}), toArgb(grey));
    EXPECT_EQ(unsigned(IMG_FLAG_NO_COLOR_MAP), grey.TestFlags(3));

    std::vector<uint8_t> map(768, 0);
    map[5 * 3] = 0x30; // entry 5: blue, green, red
    map[5 * 3 + 1] = 0x20;
    map[5 * 3 + 2] = 0x10;
    map[6 * 3] = 1;
    cTGAImage mapped;
    auto withMap = writeTga(2, 1, 8, 0x20, {5, 6}, &map);
    ASSERT_EQ(0, mapped.LoadFromMemory(toBuffer(withMap), withMap.size()));
    // Entry 5 is stored as blue 0x30, green 0x20, red 0x10, giving 0xFF102030; entry 6 has only
    // its blue byte set to 1.
    EXPECT_EQ((std::vector<uint32_t>{0xFF102030, 0xFF000001}), toArgb(mapped));
    EXPECT_EQ(0u, mapped.TestFlags(3));
}

TEST(TgaImage, ColourKeyFlagMarksPixelsOnABlackPaletteEntry)
{
    std::vector<uint8_t> map(768, 0x11);
    map[9 * 3] = map[9 * 3 + 1] = map[9 * 3 + 2] = 0;
    struct Case
    {
        std::vector<uint8_t> pixels;
        bool withMap;
        uint32_t key;
    } cases[] = {
        {{1, 2, 3}, false, 0},
        {{1, 0, 3}, false, IMG_FLAG_COLOR_KEY},
        {{0, 1, 2}, true, 0},
        {{1, 9, 2}, true, IMG_FLAG_COLOR_KEY},
    };
    for (const Case& c : cases)
    {
        auto bytes = writeTga(3, 1, 8, 0, c.pixels, c.withMap ? &map : nullptr);
        cTGAImage img;
        ASSERT_EQ(0, img.LoadFromMemory(toBuffer(bytes), bytes.size()));
        EXPECT_EQ(c.key, img.TestFlags(IMG_FLAG_COLOR_KEY));
    }

    // The mask of a keyed image: opaque where the palette's blue byte is nonzero.
    auto bytes = writeTga(2, 1, 8, 0x20, {0, 1});
    cTGAImage img;
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(bytes), bytes.size()));
    std::vector<uint8_t> dst(8, 0);
    ASSERT_EQ(0, img.BlitIndexMask(0, 0, 2, 1, dst.data(), 0, 0, 0, 4, 8, 8, 24));
    // Index 0 on the grey ramp has a zero blue byte, so it is transparent; index 1 is opaque.
    EXPECT_EQ(0u, imgReadPixel(dst.data(), 4));
    EXPECT_EQ(0xFF000000u, imgReadPixel(dst.data() + 4, 4));
}

TEST(TgaImage, SavedBytesLoadBackAndNegativeHeightMeansTopDown)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(24);
    for (uint8_t i = 0; i < 6; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 10), uint8_t(i * 20), uint8_t(i * 30), uint8_t(200 + i)});
    cTGAImage writer;
    // A negative height asks for top-down rows; the file is an 18-byte header followed by the
    // pixel bytes unchanged.
    std::vector<uint8_t> file = writer.Encode(pixels.data(), 32, 3, -2);
    ASSERT_EQ(18u + pixels.size(), file.size());
    EXPECT_EQ(32, file[17]);
    EXPECT_EQ(2, file[14] | (file[15] << 8));
    // The descriptor byte is 32, the height field holds 2 rather than -2, and the image type byte
    // is 2.
    EXPECT_EQ(2, file[2]);

    cTGAImage reader;
    ASSERT_EQ(0, reader.LoadFromMemory(toBuffer(file), file.size()));
    EXPECT_EQ(3, reader.GetWidth());
    EXPECT_EQ(2, reader.GetHeight());
    EXPECT_EQ(32, reader.GetBitsPerPixel());
    std::vector<uint32_t> got = toArgb(reader);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(imgReadPixel(pixels.data() + i * 4, 4), got[i]) << i;

    cTGAImage upright;
    // A positive height gives the descriptor 8 instead of 32.
    EXPECT_EQ(8, upright.Encode(pixels.data(), 32, 3, 2)[17]);
}

TEST(TgaImage, FilesShorterThanTheirHeaderSaysAreRefused)
{
    std::vector<uint8_t> map(768, 7);
    for (const std::vector<uint8_t>& full : {writeTga(4, 3, 8, 0, std::vector<uint8_t>(12, 1), &map),
                                             writeTga(3, 2, 32, 0, std::vector<uint8_t>(24, 9))})
    {
        for (size_t cut = 0; cut < full.size(); ++cut)
        {
            cTGAImage img;
            EXPECT_EQ(1, img.LoadFromMemory(toBuffer(full, cut), cut)) << cut;
            std::vector<uint8_t> dst(64, 0);
            // After a failed load the blit reports -1 instead of reading pixels.
            EXPECT_EQ(-1, img.BlitColor(0, 0, 4, 3, dst.data(), 0, 0, 0, 4, 16, 8, 8, 8, 8, 16, 8, 0, 24));
        }
        cTGAImage img;
        EXPECT_EQ(0, img.LoadFromMemory(toBuffer(full), full.size()));
    }
    // A 65535 x 65535 32-bit header with only 100 bytes of data must be refused.
    auto huge = writeTga(65535, 65535, 32, 0, std::vector<uint8_t>(100, 0));
    cTGAImage img;
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(huge), huge.size()));
    EXPECT_EQ(1, img.LoadFromMemory(nullptr, 0));

    // A zero depth needs no pixel bytes, so the index rows must not be read from the file.
    auto noDepth = writeTga(200, 2, 0, 0, {});
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(noDepth), noDepth.size()));
    std::vector<uint8_t> rows(400, 0);
    EXPECT_EQ(-1, img.CopyIndexRows(rows.data(), 0, 200));
}

// After Dither(5, 5, 5) on the 24-bit picture, the low 3 bits of each channel (8 - 5) are zero;
// the 8-bit picture keeps its values.
TEST(TgaImage, DitherWorksOnTrueColourOnly)
{
    auto bytes = writeTga(2, 1, 24, 0x20, {101, 101, 101, 101, 101, 101});
    cTGAImage img;
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(bytes), bytes.size()));
    img.Dither(5, 5, 5);
    for (uint32_t v : toArgb(img))
        EXPECT_EQ(0u, v & 0x070707) << std::hex << v;

    auto idx = writeTga(2, 1, 8, 0x20, {101, 103});
    cTGAImage indexed;
    ASSERT_EQ(0, indexed.LoadFromMemory(toBuffer(idx), idx.size()));
    indexed.Dither(5, 5, 5);
    EXPECT_EQ((std::vector<uint32_t>{0xFF656565, 0xFF676767}), toArgb(indexed));
}
