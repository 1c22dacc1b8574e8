/*
 * Checks how grAddAtlasPieces packs rectangles into 512-pixel atlas pages with a one-pixel border
 * on every side, how it cuts larger images into tiles, and how pieces give their cells back. Each
 * test fills a CSpriteFrames and checks piece coordinates, cell counts and page reference counts.
 * It then releases every piece through ReleaseAll, so the fixture finds an empty registry.
 */
#include "engine/texture/TextureTestSupport.h"

using textest::kArgb4444;
using textest::kArgb8888;
using textest::TextureTest;

using AtlasPack = TextureTest;

TEST_F(AtlasPack, RectanglesGoToTheFirstFreeCellsOfAPageOfTheirFormat)
{
    CSpriteFrames frames;
    // The border grows 100 x 50 to 102 x 52 pixels, which round up to 13 x 7 cells of 8 pixels.
    // The texture rectangle therefore starts at (1, 1) inside the border and ends at (101, 51).
    grAddAtlasPieces(frames, 0, -1, &kArgb8888, {0, 0, 100, 50}, 1, 1, true);
    ASSERT_EQ(1u, frames.size());
    ASSERT_EQ(1u, frames[0].pieces.size());
    const CSpritePiece& a = frames[0].pieces[0];
    CBaseTexture* page = a.texture;
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(512, page->width);
    // A 512 page has 64 x 64 cells and loses the 13 x 7 this piece took.
    EXPECT_EQ(64 * 64 - 13 * 7, page->m_slots.GetFreeCount());
    EXPECT_EQ((std::vector<int>{1, 1, 101, 51}), (std::vector<int>{a.tx0, a.ty0, a.tx1, a.ty1}));
    EXPECT_EQ(1, page->GetRefCount());

    // The next one lands to the right of the first on the same page; another format gets its own.
    grAddAtlasPieces(frames, 2, -1, &kArgb8888, {10, 20, 110, 70}, 1, 1, true);
    const CSpritePiece& b = frames[2].pieces[0];
    EXPECT_EQ(page, b.texture);
    EXPECT_EQ(105, b.tx0);
    EXPECT_EQ(10, b.x);
    EXPECT_EQ(20, b.y);
    EXPECT_EQ(3u, frames.size());
    // The same frame gets a second piece in another format, which needs a page of its own.
    grAddAtlasPieces(frames, 0, -1, &kArgb4444, {0, 0, 8, 8}, 1, 1, true);
    EXPECT_NE(page, frames[0].pieces[1].texture);
    EXPECT_EQ(2, grTextureCount());

    // Releasing the pieces gives the cells back, once, and the last one deletes the page.
    CSpritePiece first = frames[0].pieces[0];
    grReleasePiece(frames[0].pieces[0]);
    // Two 13 x 7 pieces were on the page, so one release brings the count back to a single piece's
    // worth.
    EXPECT_EQ(64 * 64 - 13 * 7, page->m_slots.GetFreeCount());
    // Freeing the padded rectangle a second time must not raise the count again.
    page->m_slots.Free({first.tx0 - 1, first.ty0 - 1, first.tx1 + 1, first.ty1 + 1});
    EXPECT_EQ(64 * 64 - 13 * 7, page->m_slots.GetFreeCount());
    // This releases the second ARGB8888 piece and the ARGB4444 piece, the last holders of their
    // pages, so both pages go away.
    ReleaseAll(frames);
    EXPECT_EQ(0, grTextureCount());
}

TEST_F(AtlasPack, LargeImagesAreCutIntoTilesOfTheUsablePageSize)
{
    CSpriteFrames frames;
    // The usable page width is 512 - 2 = 510, so 1100 pixels become columns of 510, 510 and 80.
    // Every tile is shorter than a page and still gets a cell map.
    grAddAtlasPieces(frames, 0, -1, &kArgb8888, {0, 0, 1100, 300}, 1, 1, true);
    ASSERT_EQ(3u, frames[0].pieces.size());
    int x = 0;
    for (const CSpritePiece& p : frames[0].pieces)
    {
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(0, p.y);
        EXPECT_EQ(300, p.ty1 - p.ty0);
        EXPECT_TRUE(p.texture->m_slots.HasBitmap());
        // Each tile's x is the sum of the widths before it: 0, 510, 1020.
        x += p.tx1 - p.tx0;
    }
    EXPECT_EQ(510, frames[0].pieces[0].tx1 - frames[0].pieces[0].tx0);
    EXPECT_EQ(510, frames[0].pieces[1].tx1 - frames[0].pieces[1].tx0);
    EXPECT_EQ(80, frames[0].pieces[2].tx1 - frames[0].pieces[2].tx0);

    // A tile of exactly the usable size fills a page of its own, without a cell map.
    CSpriteFrames big;
    // 1020 x 600 splits into columns 510, 510 and rows 510, 90, giving four tiles in row order.
    // The tile at index 2 starts the second row, at y 510.
    grAddAtlasPieces(big, 0, -1, &kArgb8888, {0, 0, 1020, 600}, 1, 1, true);
    ASSERT_EQ(4u, big[0].pieces.size());
    const CSpritePiece& full = big[0].pieces[0];
    EXPECT_FALSE(full.texture->m_slots.HasBitmap());
    // A 510 x 510 tile plus its border is exactly 512 x 512, so the page keeps no cell map.
    EXPECT_EQ((std::vector<int>{1, 1, 511, 511}), (std::vector<int>{full.tx0, full.ty0, full.tx1, full.ty1}));
    EXPECT_FALSE(big[0].pieces[1].texture->m_slots.HasBitmap());
    EXPECT_TRUE(big[0].pieces[2].texture->m_slots.HasBitmap()); // 510 x 90
    EXPECT_EQ(510, big[0].pieces[2].y);
    ReleaseAll(frames);
    ReleaseAll(big);
    EXPECT_EQ(0, grTextureCount());
}

TEST_F(AtlasPack, PlacingOverAPieceMovesItsReference)
{
    CSpriteFrames frames;
    grAddAtlasPieces(frames, 0, -1, &kArgb8888, {0, 0, 16, 16}, 1, 1, true);
    CBaseTexture* first = frames[0].pieces[0].texture;
    CSoftwareAtlasTexture* other = grCreateAtlasTexture(512, 512, &kArgb8888);
    // Placing onto another page for frame 0 piece 0 puts the new page in the piece and drops the
    // reference to the old one.
    ASSERT_TRUE(grPlacePiece(other, frames, 0, 0, &kArgb8888, {0, 0, 16, 16}, 0, 0, false));
    EXPECT_EQ(other, frames[0].pieces[0].texture);
    EXPECT_EQ(1, other->GetRefCount());
    // The page is deleted because the piece was the only holder of the first page.
    EXPECT_EQ(1, grTextureCount()); // the first page lost its only holder
    EXPECT_NE(first, frames[0].pieces[0].texture);
    ReleaseAll(frames);
}

TEST_F(AtlasPack, PagesAreTheSmallerOfTheDeviceLimitAndFiveHundredTwelve)
{
    // The page size is chosen at Init, so the device is shut down, given a 256 limit and started
    // again.
    grDone(false);
    device.config.caps.maxTextureWidth = 256;
    device.config.caps.maxTextureHeight = 256;
    ASSERT_EQ(0, Init());
    ASSERT_EQ(256, grGetTexturePageSize());
    // 512 is above the device limit, so the request yields no device object.
    EXPECT_EQ(0u, grCreateTexture(512, 512, &kArgb8888));

    CSpriteFrames frames;
    // With 256 - 2 = 254 usable pixels, 300 splits into 254 and 46.
    grAddAtlasPieces(frames, 0, -1, &kArgb8888, {0, 0, 300, 50}, 1, 1, true);
    ASSERT_EQ(2u, frames[0].pieces.size());
    EXPECT_EQ(254, frames[0].pieces[0].tx1 - frames[0].pieces[0].tx0);
    EXPECT_EQ(46, frames[0].pieces[1].tx1 - frames[0].pieces[1].tx0);
    EXPECT_EQ(256, frames[0].pieces[0].texture->width);
    ReleaseAll(frames);
}
