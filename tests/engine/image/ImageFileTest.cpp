/*
 * Checks the image readers against files in the temporary folder from imgtest::TempFolderTest: a
 * TGA round trip through Save and Load, header-only size probing with imgReadSize, and which
 * formats load by file name.
 */
#include "engine/image/Image.h"
#include "engine/image/JpegImage.h"
#include "engine/image/PngImage.h"
#include "engine/image/TgaImage.h"

#include "testkit/ImageWriters.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

using ImageFile = imgtest::TempFolderTest;

} // namespace

TEST_F(ImageFile, TgaSavesAndLoadsThroughTheFileManager)
{
    std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string path = dir + "/shot.tga";
    cTGAImage writer;
    // Save is given height -2; the loaded descriptor 0x20 marks top-down rows.
    EXPECT_EQ(0, writer.Save(path.c_str(), pixels.data(), 24, 2, -2));

    cTGAImage reader;
    ASSERT_EQ(0, reader.Load(path.c_str()));
    EXPECT_EQ(0x20, reader.GetDescriptor());
    std::vector<uint8_t> out(4 * 4);
    // Red at bit 16, green at 8, blue at 0 and no alpha, so each stored triple returns with its
    // first byte lowest, as the check builds it.
    ASSERT_EQ(0, reader.BlitColor(0, 0, 2, 2, out.data(), 0, 0, 0, 4, 8, 8, 8, 8, 0, 16, 8, 0, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint32_t(pixels[i * 3] | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2] << 16),
                  imgReadPixel(out.data() + i * 4, 4) & 0xFFFFFF);

    cTGAImage info;
    // ReadInfo returns nonzero on success.
    ASSERT_NE(0, info.ReadInfo(path.c_str()));
    EXPECT_EQ(2, info.GetWidth());
    EXPECT_EQ(2, info.GetHeight());

    std::string cut = Write("cut.tga", std::vector<uint8_t>(15, 0));
    cTGAImage none;
    // Fifteen bytes are shorter than the 18-byte TGA header, so ReadInfo gives 0.
    EXPECT_EQ(0, none.ReadInfo(cut.c_str()));
    // A missing file makes Load return 1.
    EXPECT_EQ(1, none.Load((dir + "/missing.tga").c_str()));
}

TEST_F(ImageFile, SizesAreReadFromHeadersWithoutDecoding)
{
    imgtest::PngPicture picture{40, 3000, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(40 * 3000), {}};
    for (size_t i = 0; i < picture.rows.size(); ++i)
        picture.rows[i] = uint8_t(i * 2654435761u >> 24);
    std::string png = Write("Tall.PNG", imgtest::writePng(picture));
    std::string tga = Write("t.tga", imgtest::writeTga(7, 5, 8, 0, std::vector<uint8_t>(35, 1)));
    std::vector<uint8_t> negative = imgtest::writeTga(1, 1, 8, 0, {1});
    // Bytes 12 and 13 hold the width low byte first: 0xFF01 is -255 signed, reported as 255.
    negative[13] = 0xFF; // width -255 as a signed word
    negative[12] = 0x01;
    std::string neg = Write("n.tga", negative);

    int w = -1, h = -1;
    ASSERT_TRUE(imgReadSize(png.c_str(), w, h));
    EXPECT_EQ(40, w);
    EXPECT_EQ(3000, h);
    ASSERT_TRUE(imgReadSize(tga.c_str(), w, h));
    EXPECT_EQ(7, w);
    EXPECT_EQ(5, h);
    ASSERT_TRUE(imgReadSize(neg.c_str(), w, h));
    EXPECT_EQ(255, w);
    // A failed probe sets both sizes to 0.
    EXPECT_FALSE(imgReadSize((dir + "/none.png").c_str(), w, h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_FALSE(imgReadSize((dir + "/a.jpg").c_str(), w, h)); // JPEG sizes are not probed

    // PNG images are only loaded from memory; JPEG files load by name.
    cPNGImage p;
    // Loading a PNG by name gives -1.
    EXPECT_EQ(-1, p.Load(png.c_str()));
    std::vector<uint8_t> rgb(8 * 8 * 3, 0x40);
    std::string jpg = Write("a.jpg", imgtest::writeJpeg(8, 8, 3, rgb));
    cJPGImage j;
    ASSERT_EQ(0, j.Load(jpg.c_str()));
    EXPECT_EQ(8, j.GetWidth());
}
