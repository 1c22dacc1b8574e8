/*
 * Tests the texture cache: the recency list that runs from head along m_next, the byte count, the
 * budget and shrinking, and reloading a regular texture from its file and alpha mask. cacheOrder
 * reads the list from the least recently touched texture to the most recent. g_unloadedPages
 * records the pages that shrinking hands to the page-users hook.
 */
#include "engine/image/ImageLoad.h"
#include "engine/texture/TextureUpload.h"

#include "testkit/ImageWriters.h"
#include "engine/texture/TextureTestSupport.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using textest::kArgb8888;
using textest::kXrgb8888;
using textest::TextureTest;

namespace
{

// Touching moves a texture to the tail, so this vector lists the oldest texture first.
std::vector<CCachedTexture*> cacheOrder()
{
    std::vector<CCachedTexture*> out;
    for (CCachedTexture* t = grTextureCache().head; t; t = t->m_next)
        out.push_back(t);
    return out;
}

// It is global because the hook is a plain lambda with no capture. The shrink test clears it
// before use.
std::vector<CBaseTexture*> g_unloadedPages;

} // namespace

using TextureCache = TextureTest;

TEST_F(TextureCache, KeepsTouchOrderAndCountsBytesByFormatAndLoadedState)
{
    // The last argument marks the texture as loaded: a is counted in bytes, while b counts 0 until
    // SetLoaded.
    auto* a = static_cast<CCachedTexture*>(grGetRegularTexture("a.png", 64, 64, &kArgb8888, true));
    auto* b = static_cast<CCachedTexture*>(grGetRegularTexture("b.png", 64, 64, &kXrgb8888, false));
    CSoftwareAtlasTexture* page = grCreateAtlasTexture(128, 128, &kXrgb8888);
    // Bitmap textures stay out of the recency list, so the expected order has only a, b and page.
    grCreateBitmapTexture(16, 16); // not cached
    EXPECT_EQ((std::vector<CCachedTexture*>{a, b, page}), cacheOrder());

    grTouchTexture(a);
    EXPECT_EQ((std::vector<CCachedTexture*>{b, page, a}), cacheOrder());
    page->Load(); // a page's Load is a touch
    EXPECT_EQ((std::vector<CCachedTexture*>{b, a, page}), cacheOrder());

    // Loaded regular textures count 4 bytes a texel with alpha, 3 without; unloaded count 0.
    EXPECT_EQ(64 * 64 * 4 + 0 + 128 * 128 * 3, grTextureCacheBytes());
    b->SetLoaded();
    EXPECT_EQ(64 * 64 * 4 + 64 * 64 * 3 + 128 * 128 * 3, grTextureCacheBytes());

    // A released texture leaves the list.
    grReleaseTexture(b);
    EXPECT_EQ((std::vector<CCachedTexture*>{a, page}), cacheOrder());
    // A budget of 0 means no budget; a suspended cache also ignores a set budget.
    EXPECT_FALSE(grTextureCacheBudgetApplies());
    grSetTextureCacheBudget(1);
    EXPECT_TRUE(grTextureCacheBudgetApplies());
    grSuspendTextureCache(true);
    EXPECT_FALSE(grTextureCacheBudgetApplies());
}

TEST_F(TextureCache, ShrinkingUnloadsTheLeastRecentlyUsedAndEmptiesQueuedPages)
{
    // Four loaded 512 x 512 textures of 1 MB each and one page of 768 KB, oldest first.
    std::vector<CRegularTexture*> regular;
    // Each texture is 512*512*4 = 1 MB and loaded. The XRGB page is 512*512*3 = 768 KB.
    for (int i = 0; i < 4; ++i)
        regular.push_back(static_cast<CRegularTexture*>(grGetRegularTexture(
            std::string("t").append(std::to_string(i)).append(".png").c_str(), 512, 512, &kArgb8888, true)));
    CSoftwareAtlasTexture* page = grCreateAtlasTexture(512, 512, &kXrgb8888);
    grTouchTexture(regular[3]);
    grTouchTexture(page);
    grTouchTexture(regular[0]);
    // Order now: 1, 2, 3, page, 0.
    g_unloadedPages.clear();
    grSetPageUsersUnloader([](CBaseTexture* p) { g_unloadedPages.push_back(p); });

    const int64_t mb = 1 << 20;
    grSetTextureCacheBudget(4 * mb);
    // Textures are unloaded from the head of the list: 1, 2 and 3 go. The walk stops before the
    // page and texture 0.
    grShrinkTextureCache(); // 4.75 MB: must free 2.75 MB, from the oldest
    EXPECT_FALSE(regular[1]->IsLoaded());
    EXPECT_FALSE(regular[2]->IsLoaded());
    EXPECT_FALSE(regular[3]->IsLoaded());
    EXPECT_TRUE(regular[0]->IsLoaded());
    EXPECT_TRUE(g_unloadedPages.empty());

    for (CRegularTexture* t : regular)
        t->SetLoaded();
    // 4 MB + 1 is more than the 3.75 MB held by 1, 2, 3 and the page together, so the walk reaches
    // texture 0 too. The page is reported through the hook.
    TexturesCleanup(4 * mb + 1); // reaches past the page
    EXPECT_EQ(std::vector<CBaseTexture*>{page}, g_unloadedPages);
    EXPECT_FALSE(regular[0]->IsLoaded());

    // Under budget nothing happens.
    for (CRegularTexture* t : regular)
        t->SetLoaded();
    // 64 MB is above the 4.75 MB total, so shrinking has nothing to do.
    grSetTextureCacheBudget(64 * mb);
    grShrinkTextureCache();
    for (CRegularTexture* t : regular)
        EXPECT_TRUE(t->IsLoaded());
}

TEST_F(TextureCache, RegularTexturesReloadFromTheirFileAndMask)
{
    char tmpl[] = "/tmp/vgtexXXXXXX";
    std::string dir = mkdtemp(tmpl);
    // A 2 x 2 RGB picture with a mask beside it.
    imgtest::PngPicture rgb{2, 2, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}};
    auto png = imgtest::writePng(rgb);
    std::ofstream(dir + "/tree.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    auto mask = imgtest::writeTga(2, 2, 8, 0x20, {0x10, 0x20, 0x30, 0x40});
    // The mask sits beside the picture with an underscore prefix and a .tga extension, which is
    // where imgAlphaMaskPath looks.
    std::ofstream(dir + "/_tree.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(mask.data()), mask.size());

    std::string path = dir + "/tree.png";
    auto* t = static_cast<CRegularTexture*>(grGetRegularTexture(path.c_str(), 2, 2, &kArgb8888, false));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(dir + "/_tree.tga", imgAlphaMaskPath(path.c_str()));
    CCachedTexture* other = static_cast<CCachedTexture*>(grCreateAtlasTexture(8, 8, &kArgb8888));
    // Loading touches t, moving it behind the page, so the page becomes the oldest.
    t->Load();
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(other, cacheOrder().front()); // loading touched it
    int pitch = 0;
    uint8_t* bits = grLockTexture(t, &pitch);
    // The first pixel is RGB 01 02 03 with mask byte 0x10, so it reads as 0x10010203. Pixel (1, 1)
    // is 0A 0B 0C with mask 0x40.
    EXPECT_EQ(0x10010203u, imgReadPixel(bits, 4));
    EXPECT_EQ(0x400A0B0Cu, imgReadPixel(bits + pitch + 4, 4));
    grUnlockTexture(t);

    // A missing file leaves the pixels and the flag as they were.
    auto* missing = static_cast<CRegularTexture*>(
        grGetRegularTexture((dir + "/none.png").c_str(), 2, 2, &kArgb8888, false));
    // The file cannot be found, so the texture stays unloaded and a message is logged.
    missing->Load();
    EXPECT_FALSE(missing->IsLoaded());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("file not found: " + dir + "/none.png", messages.back());
    std::filesystem::remove_all(dir);
}
