/*
 * Tests how pixels get into textures. grUploadPixels packs RGBA into the page's format and copies
 * edges into the border. grCopyImageToTexture applies a mask or colour key. grDumpTexture and
 * grDumpTextureRegistry write TGA files that load back to the same pixels. texel reads one texel
 * by locking the texture for the length of the read.
 */
#include "engine/texture/TextureUpload.h"
#include "engine/image/TgaImage.h"
#include "engine/files/FileManager.h"

#include "testkit/ImageWriters.h"
#include "engine/texture/TextureTestSupport.h"

#include <filesystem>
#include <unistd.h>

using textest::kArgb4444;
using textest::kArgb8888;
using textest::kRgb565;
using textest::TextureTest;

namespace
{

uint32_t texel(CBaseTexture* t, int x, int y)
{
    int pitch = 0;
    uint8_t* bits = grLockTexture(t, &pitch);
    // The texel's byte offset is its row times pitch plus its column times the format's bytes per
    // pixel.
    uint32_t v = imgReadPixel(bits + y * pitch + x * t->m_format->bytesPerPixel, t->m_format->bytesPerPixel);
    grUnlockTexture(t);
    return v;
}

} // namespace

using TextureUpload = TextureTest;

TEST_F(TextureUpload, PixelsArePackedIntoTheFormatAndEdgesExtrudedIntoThePadding)
{
    // 2 x 2 RGBA source: distinct corners.
    const uint8_t rgba[16] = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80,
                              0x70, 0x80, 0x90, 0x00, 0xA0, 0xB0, 0xC0, 0x11};
    for (const grPixelFormat* f : {&kArgb8888, &kArgb4444, &kRgb565})
    {
        CSpriteFrames frames;
        grAddAtlasPieces(frames, 0, -1, f, {0, 0, 2, 2}, 1, 1, true);
        const CSpritePiece& p = frames[0].pieces[0];
        grUploadPixels(p.texture, p, rgba);
        // Each channel keeps its top bits: the value is shifted right by 8 minus the width, then
        // placed at the channel's shift. Channels of zero width, such as 565's alpha, are skipped.
        // For example, red 0x40 in 4444 becomes 0x4 << 8.
        auto pack = [&](int i)
        {
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                if (f->bits[c])
                    v |= uint32_t(rgba[i * 4 + c] >> (8 - f->bits[c])) << f->shifts[c];
            return v;
        };
        // The 4 x 4 block around the piece: every texel repeats the nearest source pixel.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                // In the 4 x 4 block, columns 0 and 1 (border and first pixel) take source column
                // 0, and columns 2 and 3 take source column 1; rows work the same way.
                int sx = x < 2 ? 0 : 1, sy = y < 2 ? 0 : 1;
                EXPECT_EQ(pack(sy * 2 + sx), texel(p.texture, p.tx0 - 1 + x, p.ty0 - 1 + y))
                    << f->format << " at " << x << "," << y;
            }
        // tx1 is the right border column, so tx1 + 1 lies beyond the border and keeps its zeroed
        // texel.
        EXPECT_EQ(0u, texel(p.texture, p.tx1 + 1, p.ty0)); // nothing beyond the padding
        ReleaseAll(frames);
    }
}

TEST_F(TextureUpload, ImagesAreCopiedWithTheirMaskOrColourKey)
{
    CBaseTexture* t = grGetRegularTexture("copy.png", 4, 2, &kArgb8888, true);
    ASSERT_NE(nullptr, t);
    auto picture = imgtest::writeTga(2, 1, 24, 0x20, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    auto mask = imgtest::writeTga(2, 1, 8, 0x20, {0x80, 0x00});
    auto keyed = imgtest::writeTga(2, 1, 8, 0x20, {0x00, 0x90});
    cTGAImage image, alpha, key;
    ASSERT_EQ(0, image.LoadFromMemory(imgtest::toBuffer(picture), picture.size()));
    ASSERT_EQ(0, alpha.LoadFromMemory(imgtest::toBuffer(mask), mask.size()));
    ASSERT_EQ(0, key.LoadFromMemory(imgtest::toBuffer(keyed), keyed.size()));

    int pitch = 0;
    uint8_t* bits = grLockTexture(t, &pitch);
    // The fourth and fifth arguments place the copy, at (0, 0), (2, 1) and (0, 1) in turn, as the
    // checks below show.
    grCopyImageToTexture(&kArgb8888, &image, &alpha, 0, 0, 2, 1, bits, 0, 0, 4, pitch);
    grCopyImageToTexture(&kArgb8888, &key, nullptr, 2, 1, 2, 1, bits, 0, 0, 4, pitch);
    grCopyImageToTexture(&kArgb8888, &image, nullptr, 0, 1, 2, 1, bits, 0, 0, 4, pitch);
    grUnlockTexture(t);
    // TGA stores 24-bit pixels as blue, green, red, so bytes 01 02 03 read as 0x030201. The mask
    // byte 0x80 becomes the alpha.
    EXPECT_EQ(0x80030201u, texel(t, 0, 0));
    EXPECT_EQ(0x00060504u, texel(t, 1, 0));
    // In the 8-bit key image, 0x00 becomes fully transparent and 0x90 becomes opaque grey.
    EXPECT_EQ(0x00000000u, texel(t, 2, 1)); // black key entry: transparent
    EXPECT_EQ(0xFF909090u, texel(t, 3, 1));
    EXPECT_EQ(0xFF030201u, texel(t, 0, 1)); // no mask, no key: opaque
}

TEST_F(TextureUpload, DumpWritesATgaThatReadsBackEqual)
{
    char tmpl[] = "/tmp/vgdumpXXXXXX";
    std::string dir = mkdtemp(tmpl);
    for (const grPixelFormat* f : {&kArgb8888, &kArgb4444, &kRgb565})
    {
        CSoftwareAtlasTexture* page = grCreateAtlasTexture(8, 4, f);
        ASSERT_NE(nullptr, page);
        int pitch = 0;
        uint8_t* bits = grLockTexture(page, &pitch);
        // Every byte of all four rows is filled, padding included, with a pattern so the round
        // trip checks each one.
        for (int i = 0; i < 4 * pitch; ++i)
            bits[i] = uint8_t(i * 37 + 11);
        grUnlockTexture(page);
        std::string path = dir + "/" + std::to_string(f->format) + ".tga";
        grDumpTexture(page, path.c_str());

        cTGAImage back;
        ASSERT_EQ(0, back.Load(path.c_str())) << f->format;
        // Formats with alpha bits dump as 32-bit TGA; the others dump as 24-bit.
        EXPECT_EQ(f->bits[3] ? 32 : 24, back.GetBitsPerPixel());
        // Blitting the dump into the texture's own format gives the texture's pixels again.
        std::vector<uint8_t> again(size_t(4) * pitch, 0);
        // The loaded dump is packed back into the texture's own format, with its bit widths and
        // shifts, and compared byte for byte.
        ASSERT_EQ(0, back.BlitColor(0, 0, 8, 4, again.data(), 0, 0, 0, f->bytesPerPixel, pitch, f->bits[0],
                                    f->bits[1], f->bits[2], f->bits[3], f->shifts[0], f->shifts[1],
                                    f->shifts[2], f->shifts[3]));
        bits = grLockTexture(page, &pitch);
        EXPECT_EQ(0, std::memcmp(bits, again.data(), again.size())) << f->format;
        grUnlockTexture(page);
    }
    // A bitmap texture carries no pixel format, so the dump only logs a refusal.
    CBitmapTexture* noFormat = grCreateBitmapTexture(4, 4);
    grDumpTexture(noFormat, (dir + "/none.tga").c_str());
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.tga"));
    EXPECT_EQ("File " + dir + "/none.tga: unable to dump the file, because format is unknown!\n", log);

    // The statistics dump lists every texture and writes each where the file manager puts
    // relative names.
    log.clear();
    grDumpTextureRegistry();
    EXPECT_NE(std::string::npos, log.find("TextureLib[0]: 8x4 RGBA\n"));
    EXPECT_NE(std::string::npos, log.find("TextureLib[3]: 4x4 UNK\n"));
    // The three formatted pages are written as 000 to 002; the formatless texture at index 3
    // writes no file.
    for (const char* name : {"000.tga", "001.tga", "002.tga"})
    {
        gString where;
        fileResolvePath(where, name);
        EXPECT_TRUE(std::filesystem::remove(where.c_str())) << where.c_str();
    }
    std::filesystem::remove_all(dir);
}
