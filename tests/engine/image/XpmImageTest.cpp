/*
 * Checks the XPM image, built from an array of text lines rather than bytes: ReadInfo reads only
 * the header, LoadFromMemory ignores its buffer and decodes the lines to 32-bit pixels, and a bad
 * header or colour line fails without pixels. Pixels are compared as 32-bit values read by
 * imgReadPixel.
 */
#include "engine/image/XpmImage.h"

#include <gtest/gtest.h>

namespace
{

// Reads width x height 4-byte pixels in row order from the decoded buffer.
std::vector<uint32_t> pixelsOf(const cXPMImage& img)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < img.GetWidth() * img.GetHeight(); ++i)
        out.push_back(imgReadPixel(img.GetPixels() + i * 4, 4));
    return out;
}

} // namespace

TEST(XpmImage, ColoursComeFromTheTableAndNoneIsTransparentBlack)
{
    static const char* const lines[] = {
        "3 2 3 1", ". c None", "# c #102030", "  c #FFFFFF", ".# ", " x",
    };
    cXPMImage img(lines);
    ASSERT_EQ(1, img.ReadInfo(nullptr));
    EXPECT_EQ(3, img.GetWidth());
    EXPECT_EQ(nullptr, img.GetPixels());

    ASSERT_EQ(0, img.LoadFromMemory(nullptr, 0));
    EXPECT_EQ(32, img.GetBitsPerPixel());
    // 3 pixels x 4 bytes = 12.
    EXPECT_EQ(12, img.GetPitch());
    // 'x' has no colour and the short row's missing pixel reads as none either.
    EXPECT_EQ((std::vector<uint32_t>{0, 0xFF102030, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0}), pixelsOf(img));

    // It blits as the other decoded images do: the first byte is taken as red.
    std::vector<uint8_t> dst(4);
    ASSERT_EQ(0, img.BlitColor(1, 0, 1, 1, dst.data(), 0, 0, 0, 4, 4, 8, 8, 8, 8, 16, 8, 0, 24));
    // The stored 0xFF102030 starts with the byte 0x30, which the blit takes as red, giving
    // 0xFF302010.
    EXPECT_EQ(0xFF302010u, imgReadPixel(dst.data(), 4));
}

TEST(XpmImage, BadHeaderOrColourLineFailsWithoutPixels)
{
    // The short header has three numbers instead of four; the bad colour line "#" has no colour
    // after its key.
    static const char* const shortHeader[] = {"3 2 3", ". c None"};
    static const char* const badColour[] = {"1 1 2 1", ". c None", "#", "."};
    // The header promises 2 colours but only one line follows.
    static const char* const missingColour[] = {"1 1 2 1", ". c None"};
    static const char* const lateRedefinition[] = {"1 1 2 1", ". c #000001", ". c #000002", "."};
    for (std::span<const char* const> lines :
         {std::span<const char* const>(shortHeader), std::span<const char* const>(badColour),
          std::span<const char* const>(missingColour)})
    {
        cXPMImage img(lines);
        EXPECT_EQ(1, img.LoadFromMemory(nullptr, 0));
        EXPECT_EQ(nullptr, img.GetPixels());
    }
    cXPMImage noHeader(shortHeader);
    // ReadInfo gives 0 for the bad header, where a good one gave 1.
    EXPECT_EQ(0, noHeader.ReadInfo(nullptr));
    cXPMImage redefined(lateRedefinition);
    ASSERT_EQ(0, redefined.LoadFromMemory(nullptr, 0));
    // Both colour lines define '.', and the later one wins.
    EXPECT_EQ(0xFF000002u, imgReadPixel(redefined.GetPixels(), 4));
}
