/*
 * Checks the JPEG decoder on files made by the testkit writer: colour and grey pictures within a
 * tolerance, every truncation and random corruption ending in 0 or 1, a segment length that runs
 * past the data, and frame sizes too large to allocate.
 */
#include "engine/image/JpegImage.h"

#include "testkit/ImageWriters.h"

#include <gtest/gtest.h>

#include <cstdlib>

using imgtest::toBuffer;
using imgtest::writeJpeg;

namespace
{

// Three bytes a pixel: red x * 8 and green y * 8, both below 256 for the 32 x 16 picture here, and
// blue fixed at 128.
std::vector<uint8_t> gradient(int w, int h)
{
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {uint8_t(x * 8), uint8_t(y * 8), uint8_t(128)});
    return px;
}

} // namespace

TEST(JpegImage, DecodesColourAndGreyWithinASmallTolerance)
{
    const int w = 32, h = 16;
    std::vector<uint8_t> px = gradient(w, h);
    auto file = writeJpeg(w, h, 3, px);
    cJPGImage img;
    ASSERT_EQ(0, img.LoadFromMemory(toBuffer(file), file.size()));
    ASSERT_EQ(w, img.GetWidth());
    ASSERT_EQ(h, img.GetHeight());
    ASSERT_EQ(24, img.GetBitsPerPixel());
    std::vector<uint8_t> dst(w * h * 4);
    ASSERT_EQ(0, img.BlitColor(0, 0, w, h, dst.data(), 0, 0, 0, 4, w * 4, 8, 8, 8, 8, 16, 8, 0, 24));
    // The blit writes 32-bit pixels with red at bit 16, green at 8, blue at 0 and alpha at 24;
    // JPEG is lossy, so each channel may be off by 6.
    for (int i = 0; i < w * h; ++i)
    {
        uint32_t v = imgReadPixel(dst.data() + i * 4, 4);
        EXPECT_NEAR(px[i * 3], int(v >> 16 & 0xFF), 6) << i;
        EXPECT_NEAR(px[i * 3 + 1], int(v >> 8 & 0xFF), 6) << i;
        EXPECT_NEAR(px[i * 3 + 2], int(v & 0xFF), 6) << i;
        EXPECT_EQ(0xFFu, v >> 24);
    }
    // A JPEG carries no alpha, so the alpha blit reports -1.
    EXPECT_EQ(-1, img.BlitAlpha(0, 0, w, h, dst.data(), 0, 0, 0, 4, w * 4, 8, 24));

    std::vector<uint8_t> grey(8 * 8, 0x70);
    auto greyFile = writeJpeg(8, 8, 1, grey);
    cJPGImage g;
    ASSERT_EQ(0, g.LoadFromMemory(toBuffer(greyFile), greyFile.size()));
    EXPECT_EQ(8, g.GetBitsPerPixel());
    std::vector<uint8_t> one(4);
    // A 1 x 1 blit at (3, 3); on the flat 0x70 picture its lowest byte comes back within 2 of the
    // grey level.
    ASSERT_EQ(0, g.BlitColor(3, 3, 1, 1, one.data(), 0, 0, 0, 4, 4, 8, 8, 8, 8, 16, 8, 0, 24));
    EXPECT_NEAR(0x70, int(one[0]), 2);
}

TEST(JpegImage, TruncatedAndCorruptFilesNeverReadPastTheBuffer)
{
    const int w = 32, h = 16;
    auto file = writeJpeg(w, h, 3, gradient(w, h));
    for (size_t cut = 0; cut < file.size(); ++cut)
    {
        cJPGImage img;
        int r = img.LoadFromMemory(toBuffer(file, cut), cut);
        // Once the header is whole, the missing rest reads as the end of the image.
        if (r == 0)
            EXPECT_EQ(w, img.GetWidth());
        else
            EXPECT_EQ(1, r);
    }
    std::srand(7);
    // The fixed seed makes every run use the same 200 corruptions; the first 2 bytes, the
    // start-of-image marker, are never touched, so each file still begins as a JPEG.
    for (int n = 0; n < 200; ++n)
    {
        std::vector<uint8_t> bad = file;
        for (int k = 0; k < 4; ++k)
            bad[2 + std::rand() % (bad.size() - 2)] = uint8_t(std::rand());
        cJPGImage img;
        int r = img.LoadFromMemory(toBuffer(bad), bad.size());
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

TEST(JpegImage, OversizedSkipEndsTheImageInsteadOfRunningOn)
{
    // Start of image, then an APP1 segment claiming 65,533 bytes that are not there.
    std::vector<uint8_t> file = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 1, 2, 3};
    cJPGImage img;
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(file), file.size()));
    std::vector<uint8_t> junk(40, 0x55);
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(junk), junk.size()));
    // An empty or null buffer fails the same way.
    EXPECT_EQ(1, img.LoadFromMemory(nullptr, 0));
}

TEST(JpegImage, SizesWhosePixelsWouldOverflowAreRefused)
{
    auto file = writeJpeg(16, 16, 3, gradient(16, 16));
    // The frame header: FF C0, length, precision, then height and width.
    size_t sof = 0;
    // Searching from index 2 skips the start-of-image marker; the frame header must be found for
    // the offsets below to mean anything.
    for (size_t i = 2; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0)
        {
            sof = i;
            break;
        }
    ASSERT_NE(0u, sof);
    // Offsets 5 and 7 from the marker are past its 2 marker bytes, 2 length bytes and 1 precision
    // byte; 0xFDE8 written to both sets height and width to 65000, over 12 GB at 3 bytes a pixel.
    for (size_t k : {size_t(5), size_t(7)})
    {
        file[sof + k] = 0xFD;
        file[sof + k + 1] = 0xE8; // 65000
    }
    cJPGImage img;
    EXPECT_EQ(1, img.LoadFromMemory(toBuffer(file), file.size()));
    EXPECT_EQ(nullptr, img.GetPixels());
}
