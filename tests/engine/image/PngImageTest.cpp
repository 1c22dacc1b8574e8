/*
 * Checks the PNG decoder: RGBA, RGB and palette files, other depths and colour types turned into
 * 8-bit samples, interlaced rows, truncated and corrupt files, reading the size from the head of a
 * file alone, an alpha blit, Dither on a palette picture and a header too large to allocate. Files
 * are built with the testkit writer, and toArgb gives each pixel as 0xAARRGGBB.
 */
#include "engine/image/PngImage.h"

#include "testkit/ImageWriters.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

using imgtest::PngPicture;
using imgtest::toArgb;
using imgtest::toBuffer;
using imgtest::writePng;

namespace
{

// Pixel i holds (i, 2i, 3i, 255 - i), so no two of the 64 pixels are alike and a row in the wrong
// place shows up.
PngPicture rgba8x8(bool interlaced)
{
    PngPicture s{8, 8, PNG_COLOR_TYPE_RGB_ALPHA, 8, interlaced, {}, {}};
    for (int i = 0; i < 64; ++i)
        s.rows.insert(s.rows.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3), uint8_t(255 - i)});
    return s;
}

} // namespace

TEST(PngImage, DecodesRgbaRgbAndPaletteImages)
{
    auto rgba = writePng({2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}});
    cPNGImage a;
    ASSERT_EQ(0, a.LoadFromMemory(toBuffer(rgba), rgba.size()));
    EXPECT_EQ(32, a.GetBitsPerPixel());
    // Bytes 1, 2, 3, 4 of the first pixel read as red, green, blue, alpha, giving 0x04010203.
    EXPECT_EQ((std::vector<uint32_t>{0x04010203, 0x08050607}), toArgb(a));

    auto rgb = writePng({1, 2, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}});
    cPNGImage b;
    ASSERT_EQ(0, b.LoadFromMemory(toBuffer(rgb), rgb.size()));
    EXPECT_EQ(24, b.GetBitsPerPixel());
    EXPECT_EQ((std::vector<uint32_t>{0xFF010203, 0xFF040506}), toArgb(b));

    auto pal = writePng({2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {1, 0}, {0, 0, 0, 0x11, 0x22, 0x33}});
    cPNGImage c;
    ASSERT_EQ(0, c.LoadFromMemory(toBuffer(pal), pal.size()));
    EXPECT_EQ(8, c.GetBitsPerPixel());
    // The 8 bits a pixel keep the indices; index 1 gives the second palette entry 0x112233 and
    // index 0 the first, black.
    EXPECT_EQ((std::vector<uint32_t>{0xFF112233, 0xFF000000}), toArgb(c));
}

TEST(PngImage, OtherSampleLayoutsArriveAsEightBitPixels)
{
    struct Case
    {
        const char* name;
        PngPicture picture;
        int bits;
        std::vector<uint32_t> argb;
    } cases[] = {
        {"16-bit RGB",
         {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0xFF, 0x34, 0, 0x56, 0, 0xAB, 0, 0, 0, 0xFF, 0xFF}, {}},
         24,
         {0xFF123456, 0xFFAB00FF}},
        {"16-bit grey",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x80, 0x11, 0x20, 0}, {}},
         8,
         {0xFF808080, 0xFF202020}},
        {"grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {0x40, 0x10, 0xC0, 0xFF}, {}},
         32,
         {0x10404040, 0xFFC0C0C0}},
        {"2-bit grey",
         {4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0x1B}, {}},
         8,
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"1-bit palette",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 1, false, {0x40}, {9, 9, 9, 0x10, 0x20, 0x30}},
         8,
         {0xFF090909, 0xFF102030, 0xFF090909}},
    };
    for (Case& c : cases)
    {
        auto bytes = writePng(c.picture);
        cPNGImage img;
        ASSERT_EQ(0, img.LoadFromMemory(toBuffer(bytes), bytes.size())) << c.name;
        EXPECT_EQ(c.bits, img.GetBitsPerPixel()) << c.name;
        EXPECT_EQ(c.argb, toArgb(img)) << c.name;
    }

    PngPicture plain = rgba8x8(false);
    auto interlaced = writePng(rgba8x8(true));
    cPNGImage img;
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(interlaced), interlaced.size()));
    ASSERT_EQ(8, img.GetWidth());
    // The interlaced file must decode to exactly the bytes of the plain row order.
    EXPECT_EQ(0, std::memcmp(plain.rows.data(), img.GetPixels(), plain.rows.size()));
}

TEST(PngImage, CorruptOrTruncatedFilesFailTheLoad)
{
    auto good = writePng(rgba8x8(false));
    // Unlike JPEG, every prefix shorter than the whole file fails and leaves no pixels.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        cPNGImage img;
        EXPECT_EQ(1, img.LoadFromMemory(toBuffer(good, cut), cut)) << cut;
        EXPECT_EQ(nullptr, img.GetPixels());
    }
    // Starting at 8 skips the signature; each flipped byte may be caught or still decode, but the
    // result must be 0 or 1.
    for (size_t at = 8; at < good.size(); at += 3)
    {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x5A;
        cPNGImage img;
        int r = img.LoadFromMemory(toBuffer(bad), bad.size());
        EXPECT_TRUE(r == 0 || r == 1);
    }
    cPNGImage img;
    EXPECT_EQ(1, img.LoadFromMemory(nullptr, 10));
    std::vector<uint8_t> notPng(100, 'x');
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(notPng), notPng.size()));
    // The object that failed three loads still loads a good file.
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(good), good.size()));
}

TEST(PngImage, SizeIsReadFromTheFirstBytesAlone)
{
    PngPicture big{300, 200, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(300 * 200 * 3), {}};
    for (size_t i = 0; i < big.rows.size(); ++i)
        big.rows[i] = uint8_t(i * 2654435761u >> 24);
    auto bytes = writePng(big);
    ASSERT_GT(bytes.size(), 2048u);
    int w = 0, h = 0;
    ASSERT_TRUE(imgPngInfoFromHead(bytes.data(), 2048, w, h));
    EXPECT_EQ(300, w);
    EXPECT_EQ(200, h);
    EXPECT_FALSE(imgPngInfoFromHead(bytes.data(), 0, w, h));
    std::vector<uint8_t> junk(64, 0x33);
    EXPECT_FALSE(imgPngInfoFromHead(junk.data(), junk.size(), w, h));
    // The failed calls left w as set by the successful one.
    EXPECT_EQ(300, w);
}

TEST(PngImage, AlphaBlitsAndDitherFollowTheDepth)
{
    auto rgba = writePng({2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 0x40, 5, 6, 7, 0x80}, {}});
    cPNGImage img;
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(rgba), rgba.size()));
    std::vector<uint8_t> dst(4, 0);
    ASSERT_EQ(0, img.BlitAlphaScaled(0, 0, 2, 1, dst.data(), 0, 0, 1, 1, 0, 4, 4, 8, 24));
    // Scaling two pixels to one averages their alpha, (0x40 + 0x80) / 2 = 0x60, into the top byte.
    EXPECT_EQ(0x60000000u, imgReadPixel(dst.data(), 4));

    auto pal = writePng({2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {0, 0, 0, 0x11, 0x22, 0x33}});
    cPNGImage p;
    ASSERT_EQ(0, p.LoadFromMemory(toBuffer(pal), pal.size()));
    p.Dither(1, 1, 1); // palette images are left alone
    EXPECT_EQ((std::vector<uint8_t>{0, 1}), std::vector<uint8_t>(p.GetPixels(), p.GetPixels() + 2));
}

TEST(PngImage, SizesWhosePixelsWouldOverflowAreRefused)
{
    // A valid file whose header is rewritten to 60000 x 60000 RGBA (over 13 GB of pixels).
    auto bytes = writePng({2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}});
    // The IHDR type follows the 8-byte signature and its 4-byte length; width and height are its
    // first two big-endian fields.
    const size_t ihdr = 8 + 4; // signature, chunk length
    ASSERT_EQ(0, std::memcmp(bytes.data() + ihdr, "IHDR", 4));
    for (int k : {0, 4})
    {
        bytes[ihdr + 4 + k] = 0;
        bytes[ihdr + 4 + k + 1] = 0;
        // 0x0000EA60 is 60000.
        bytes[ihdr + 4 + k + 2] = 0xEA;
        bytes[ihdr + 4 + k + 3] = 0x60;
    }
    // The chunk CRC covers the 4 type bytes and the 13 data bytes; rewriting it keeps the file
    // valid, so only the size can be refused.
    uLong crc = crc32(0, bytes.data() + ihdr, 4 + 13);
    for (int k = 0; k < 4; ++k)
        bytes[ihdr + 4 + 13 + k] = uint8_t(crc >> (24 - 8 * k));
    cPNGImage img;
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(bytes), bytes.size()));
    EXPECT_EQ(nullptr, img.GetPixels());
}
