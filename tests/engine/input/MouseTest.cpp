#include "engine/input/Mouse.h"

#include "testkit/CursorWriter.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using testkit::CursorFile;

// 3 by 2, two colours: rows bottom-up, each padded to four bytes; then the mask.
std::vector<std::uint8_t> twoColourCursor()
{
    std::vector<std::uint8_t> palette = {0, 0, 0, 0, 0xFF, 0x80, 0x10, 0};
    std::vector<std::uint8_t> rows = {
        0x40, 0, 0, 0, // bottom row: colour 1 in the middle pixel
        0xA0, 0, 0, 0, // top row: colour 1, 0, 1
        0x20, 0, 0, 0, // bottom mask: right pixel transparent
        0x00, 0, 0, 0, // top mask: all shown
    };
    return CursorFile(3, 2, 1, 1, 9, palette, rows);
}

} // namespace

TEST(CursorFile, TwoColourBitmapWithMask)
{
    std::vector<std::uint8_t> f = twoColourCursor();
    CursorImage img;
    ASSERT_TRUE(appDecodeCursorFile(f.data(), f.size(), img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.hotX, 1);
    EXPECT_EQ(img.hotY, 1); // outside the picture: held to its last row
    std::vector<std::uint8_t> want = {
        0x10, 0x80, 0xFF, 255, 0,    0,    0,    255, 0x10, 0x80, 0xFF, 255, // top row
        0,    0,    0,    255, 0x10, 0x80, 0xFF, 255, 0,    0,    0,    0,   // bottom row
    };
    EXPECT_EQ(img.rgba, want);
}

TEST(CursorFile, TrueColourWithItsOwnAlpha)
{
    std::vector<std::uint8_t> rows = {
        1, 2, 3, 0,   4, 5, 6, 200, // bottom row
        7, 8, 9, 255, 0, 0, 0, 0,   // top row
        0, 0, 0, 0,   0, 0, 0, 0,   // mask rows, ignored with own alpha
    };
    std::vector<std::uint8_t> f = CursorFile(2, 2, 32, 0, 0, {}, rows);
    CursorImage img;
    ASSERT_TRUE(appDecodeCursorFile(f.data(), f.size(), img));
    std::vector<std::uint8_t> want = {9, 8, 7, 255, 0, 0, 0, 0, 3, 2, 1, 0, 6, 5, 4, 200};
    EXPECT_EQ(img.rgba, want);
}

TEST(CursorFile, DamagedFilesAreRefused)
{
    std::vector<std::uint8_t> f = twoColourCursor();
    CursorImage img;
    for (std::size_t n = 0; n < f.size(); ++n)
        EXPECT_FALSE(appDecodeCursorFile(f.data(), n, img)) << n;

    std::vector<std::uint8_t> icon = f;
    icon[2] = 1; // an icon file, not a cursor
    EXPECT_FALSE(appDecodeCursorFile(icon.data(), icon.size(), img));

    std::vector<std::uint8_t> compressed = f;
    compressed[22 + 16] = 1;
    EXPECT_FALSE(appDecodeCursorFile(compressed.data(), compressed.size(), img));

    std::vector<std::uint8_t> pastEnd = f;
    pastEnd[18] = 0xF0; // picture offset beyond the file
    EXPECT_FALSE(appDecodeCursorFile(pastEnd.data(), pastEnd.size(), img));
}

TEST(CursorFile, ChangedBytesAndFieldsDecodeInsideTheFile)
{
    std::vector<std::uint8_t> rows(4 * 4 * 4 + 4 * 4, 0x5A);
    const std::vector<std::vector<std::uint8_t>> files = {twoColourCursor(),
                                                          CursorFile(4, 4, 32, 2, 3, {}, rows)};
    for (const auto& good : files)
        for (const testkit::Mutation& m : testkit::Mutations(good.size(), 3, 400))
        {
            // A copy of its own, so that the sanitizer sees any read past the end.
            const std::vector<std::uint8_t> bytes = testkit::Mutated(good, m);
            CursorImage img;
            if (appDecodeCursorFile(bytes.data(), bytes.size(), img))
            {
                EXPECT_EQ(img.rgba.size(), std::size_t(img.width) * std::size_t(img.height) * 4) << m.at;
            }
        }
    // Sizes, offsets, picture dimensions and colour counts no real cursor holds.
    const std::vector<std::size_t> counts = {14, 18, 22 + 0, 22 + 4, 22 + 8, 22 + 20, 22 + 32};
    for (const auto& good : files)
        testkit::ForEachHugeCount(good, counts,
                                  [&](const std::vector<std::uint8_t>& bytes, const std::string& what)
                                  {
                                      CursorImage img;
                                      if (appDecodeCursorFile(bytes.data(), bytes.size(), img))
                                      {
                                          EXPECT_LE(img.rgba.size(), std::size_t(256 * 256 * 4)) << what;
                                      }
                                  });
}

TEST(Cursor, NameIsRememberedUntilAnotherCursorIsSet)
{
    appLoadCursor("data\\cursors\\missing.cur");
    EXPECT_STREQ(appGetCursorFileName(), "data\\cursors\\missing.cur");
    appSetCursor(nullptr);
    EXPECT_STREQ(appGetCursorFileName(), "");
    appReleaseCursor();
}
