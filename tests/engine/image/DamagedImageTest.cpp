/*
 * Feeds the PNG, JPEG and TGA readers damaged files and checks that each load either succeeds or
 * fails with 1, and that a loaded image's reported size is backed by its pixels. An intact file
 * per format is written with the test-kit writers, loaded and kept as ARGB pixels. Then every
 * variant from testkit::ForEachDamaged is loaded into a fresh reader and, on success, blitted
 * whole. A second test forges well-formed headers that declare huge sizes.
 */
#include "engine/image/JpegImage.h"
#include "engine/image/PngImage.h"
#include "engine/image/TgaImage.h"

#include "testkit/ImageWriters.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <png.h>
#include <zlib.h>

using imgtest::toArgb;
using imgtest::toBuffer;

namespace
{

// make builds a new reader, so every load starts from a fresh object.
struct Format
{
    const char* name;
    std::function<std::unique_ptr<cFileImage>()> make;
    std::vector<uint8_t> good;
    std::vector<uint32_t> pixels; // what the intact file shows, top-down
};

// Byte i is i*step modulo 256; Ramp(48, 5) runs 0, 5, 10, 15 and wraps past 255.
std::vector<uint8_t> Ramp(size_t n, int step)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * size_t(step));
    return v;
}

// A loaded image is blitted whole, as the texture upload does: the sizes it reports must be
// backed by its pixels.
void BlitWhole(cFileImage& img, const std::string& what)
{
    const int w = img.GetWidth(), h = img.GetHeight();
    // Empty images and those above 1<<22 (4194304) pixels are skipped, keeping the destination
    // bounded.
    if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 22))
        return;
    std::vector<uint8_t> dst(size_t(w) * size_t(h) * 4);
    // The destination is exactly w*h*4 bytes, so any write past the reported size leaves the
    // vector.
    img.BlitColor(0, 0, w, h, dst.data(), 0, 0, 0, 4, w * 4, 8, 8, 8, 8, 16, 8, 0, 24);
    std::vector<uint8_t> rows(size_t(w) * size_t(h));
    img.CopyIndexRows(rows.data(), 0, w);
    // Reaching here is the pass; the message only names the variant.
    SUCCEED() << what;
}

} // namespace

TEST(DamagedImages, EveryCutAndChangedFieldLoadsOrFailsAndBlitsInsideThePixels)
{
    std::vector<uint8_t> colourMap = Ramp(768, 1);
    const std::vector<uint8_t> indices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<Format> formats = {
        {"png",
         [] { return std::make_unique<cPNGImage>(); },
         imgtest::writePng({4, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Ramp(48, 5), {}}),
         {}},
        {"png palette",
         [] { return std::make_unique<cPNGImage>(); },
         imgtest::writePng({4, 3, PNG_COLOR_TYPE_PALETTE, 8, false, indices, Ramp(36, 7)}),
         {}},
        {"jpeg",
         [] { return std::make_unique<cJPGImage>(); },
         imgtest::writeJpeg(16, 8, 3, Ramp(16 * 8 * 3, 1)),
         {}},
        {"tga", [] { return std::make_unique<cTGAImage>(); }, imgtest::writeTga(4, 3, 32, 0x28, Ramp(48, 5)), {}},
        {"tga colour map",
         [] { return std::make_unique<cTGAImage>(); },
         imgtest::writeTga(4, 3, 8, 0, indices, &colourMap),
         {}},
    };
    for (Format& f : formats)
    {
        auto intact = f.make();
        ASSERT_EQ(0, intact->LoadFromMemory(toBuffer(f.good), f.good.size())) << f.name;
        f.pixels = toArgb(*intact);
        ASSERT_FALSE(f.pixels.empty()) << f.name;
    }
    // The intact pictures as written.
    EXPECT_EQ(0x0F00050Au, formats[0].pixels[0]);
    // Index 0 maps to palette bytes 0, 7, 14 as red, green, blue, and the pixel is opaque.
    EXPECT_EQ(0xFF00070Eu, formats[1].pixels[0]);
    // TGA stores blue, green, red, alpha: pixel 2's bytes 0x28, 0x2D, 0x32, 0x37 give 0x37322D28,
    // and descriptor 0x28 keeps rows top-down.
    EXPECT_EQ(0x37322D28u, formats[3].pixels[2]);
    // Pixel 3 is index 11, colour-map bytes 0x21, 0x22, 0x23 in blue, green, red order.
    EXPECT_EQ(0xFF232221u, formats[4].pixels[3]); // bottom-up: the last stored row shows first

    for (const Format& f : formats)
    {
        testkit::ForEachDamaged(f.good, 3, 300,
                                [&](const std::vector<uint8_t>& bytes, const std::string& what)
                                {
                                    auto img = f.make();
                                    const int r = img->LoadFromMemory(toBuffer(bytes), bytes.size());
                                    // Any code but 0 or 1 fails the test.
                                    ASSERT_TRUE(r == 0 || r == 1) << f.name << ", " << what;
                                    if (r == 0)
                                        BlitWhole(*img, std::string(f.name) + ", " + what);
                                });
        // A failed load leaves the reader usable for the intact file.
        auto img = f.make();
        std::vector<uint8_t> cut(f.good.begin(), f.good.begin() + long(f.good.size() / 2));
        // The half file's result is ignored; only the reader's state afterwards matters.
        img->LoadFromMemory(toBuffer(cut), cut.size());
        ASSERT_EQ(0, img->LoadFromMemory(toBuffer(f.good), f.good.size())) << f.name;
        EXPECT_EQ(f.pixels, toArgb(*img)) << f.name;
    }
}

namespace
{
// Writes the low width bytes of value, most significant first.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * (width - 1 - i)));
}
} // namespace

// Well-formed headers that declare pictures no real file holds: each loads or fails at once,
// without taking memory for the declared size (the sanitizer refuses gigabyte allocations).
TEST(DamagedImages, HugeDeclaredSizesFailWithoutTheirMemory)
{
    struct Case
    {
        std::string what;
        std::function<std::unique_ptr<cFileImage>()> make;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    const std::vector<uint8_t> png = imgtest::writePng({4, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Ramp(48, 5), {}});
    // Offsets 16 and 20 are IHDR's width and height, after the 8-byte signature and the chunk's
    // length and type.
    for (uint32_t count : testkit::HugeCounts())
        for (size_t field : {16u, 20u})
        {
            // IHDR's width or height, with the chunk's check sum made right again.
            std::vector<uint8_t> bytes = png;
            PutBigEndian(bytes, field, count, 4);
            // The CRC covers the type and 13 data bytes from offset 12 (17 bytes) and sits at 29,
            // so the chunk stays valid and the reader must judge the size itself.
            PutBigEndian(bytes, 29, uint32_t(crc32(0, bytes.data() + 12, 17)), 4);
            cases.push_back({"png field " + std::to_string(field) + " = " + std::to_string(count),
                             [] { return std::make_unique<cPNGImage>(); }, bytes});
        }
    const std::vector<uint8_t> jpeg = imgtest::writeJpeg(16, 8, 3, Ramp(16 * 8 * 3, 1));
    // Finds SOF0 or SOF2 markers; height and width follow at marker+5 and marker+7, and at+9 <
    // size keeps both writes inside the file.
    for (size_t at = 0; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2))
            for (size_t field : {at + 5, at + 7})
            {
                std::vector<uint8_t> bytes = jpeg;
                PutBigEndian(bytes, field, 0xFFFF, 2);
                cases.push_back({"jpeg size field " + std::to_string(field),
                                 [] { return std::make_unique<cJPGImage>(); }, bytes});
            }
    const std::vector<uint8_t> tga = imgtest::writeTga(4, 3, 32, 0x28, Ramp(48, 5));
    // TGA width and height are the two-byte fields at 12 and 14.
    for (size_t field : {12u, 14u})
        cases.push_back({"tga size field " + std::to_string(field),
                         [] { return std::make_unique<cTGAImage>(); },
                         testkit::Mutated(tga, testkit::Mutation{field, 2, 0xFFFF})});
    // Ensures the marker search and count list produced cases, so the loop cannot pass on nothing.
    ASSERT_GE(cases.size(), 16u);
    for (const Case& c : cases)
    {
        
            // The lambda, called at once, lets a failed ASSERT end only this case; the loop goes
            // on.
            [&]
            {
                auto img = c.make();
                const int r = img->LoadFromMemory(toBuffer(c.bytes), c.bytes.size());
                ASSERT_TRUE(r == 0 || r == 1) << c.what;
                if (r == 0)
                    BlitWhole(*img, c.what);
            }();
    }
}
