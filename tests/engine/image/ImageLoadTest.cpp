/*
 * Checks how images are found and loaded from files in a per-test temporary folder: the alpha
 * mask's name beside a picture, the search under other extensions, pairing a picture with a mask
 * of the same size, and the results for missing or undecodable files.
 */
#include "engine/image/ImageLoad.h"

#include "testkit/ImageWriters.h"

#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

using ImageLoad = imgtest::TempFolderTest;

// Builds an 8-bit, non-interlaced PNG of w by h pixels, every byte 0x55; four channels give RGBA
// and any other count gives RGB.
std::vector<uint8_t> rgbPng(int w, int h, int channels)
{
    return imgtest::writePng({w,
                              h,
                              channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                              8,
                              false,
                              std::vector<uint8_t>(size_t(w) * h * channels, 0x55),
                              {}});
}

} // namespace

TEST_F(ImageLoad, MaskPathSitsBesideTheImage)
{
    EXPECT_EQ("data/a/_tree.tga", imgAlphaMaskPath("data/a/tree.png"));
    // Only the last separator before the base name becomes a forward slash; the earlier backslash
    // stays as it was.
    EXPECT_EQ("data\\ui/_button.tga", imgAlphaMaskPath("data\\ui\\button.png"));
    EXPECT_EQ("_x.tga", imgAlphaMaskPath("x.jpg"));
    // The dot in the folder name is not taken as an extension, so the whole base name is kept and
    // .tga appended.
    EXPECT_EQ("d.x/_noext.tga", imgAlphaMaskPath("d.x/noext"));
}

TEST_F(ImageLoad, FindsTheImageByOtherExtensionsAndPairsItWithItsMask)
{
    Write("a.jpg", imgtest::writeJpeg(4, 2, 3, std::vector<uint8_t>(24, 0x30)));
    Write("_a.tga", imgtest::writeTga(4, 2, 8, 0, std::vector<uint8_t>(8, 0xFF)));
    std::unique_ptr<cFileImage> image, alpha;
    // No a.pvr exists, so the JPEG of the same base name is loaded, and the 4 x 2 mask matches the
    // JPEG's 4 x 2 size.
    ASSERT_EQ(0, imgLoadWithAlpha(Path("a.pvr").c_str(), nullptr, image, alpha));
    ASSERT_TRUE(image && alpha);
    EXPECT_EQ(24, image->GetBitsPerPixel());
    EXPECT_EQ(8, alpha->GetBitsPerPixel());

    // A mask of another size is dropped; a 32-bit picture takes none.
    Write("b.png", rgbPng(3, 3, 3));
    Write("_b.tga", imgtest::writeTga(4, 2, 8, 0, std::vector<uint8_t>(8, 0xFF)));
    ASSERT_EQ(0, imgLoadWithAlpha(Path("b.png").c_str(), "", image, alpha));
    EXPECT_TRUE(image);
    EXPECT_FALSE(alpha);
    Write("c.png", rgbPng(4, 2, 4));
    Write("_c.tga", imgtest::writeTga(4, 2, 8, 0, std::vector<uint8_t>(8, 0xFF)));
    ASSERT_EQ(0, imgLoadWithAlpha(Path("c.png").c_str(), nullptr, image, alpha));
    EXPECT_EQ(32, image->GetBitsPerPixel());
    EXPECT_FALSE(alpha);

    // A mask alone stands for the picture; nothing at all fails.
    ASSERT_EQ(0, imgLoadWithAlpha(Path("gone.png").c_str(), Path("_a.tga").c_str(), image, alpha));
    EXPECT_FALSE(image);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(1, imgLoadWithAlpha(Path("gone.png").c_str(), nullptr, image, alpha));
    // Nothing named corrupt.png exists yet, so this first call covers the missing file.
    EXPECT_EQ(nullptr, imgLoadFile(Path("corrupt.png").c_str()));
    Write("corrupt.png", std::vector<uint8_t>(50, 0x89));
    EXPECT_EQ(nullptr, imgLoadFile(Path("corrupt.png").c_str()));
    // b.jpg was never written; the call still returns an image, which here can only be the b.png
    // written above.
    EXPECT_NE(nullptr, imgLoadFile(Path("b.jpg").c_str(), "png"));
}
