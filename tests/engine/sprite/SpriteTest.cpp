/*
 * Checks the sprite layer against a recording device and a sandbox program folder: name hashing,
 * the registry that keeps one sprite per normalised name, animation bands cut from one picture,
 * reporting of missing files, unloading when an atlas page or the whole device goes away, and
 * sprites built on render targets or a bare size. Each TEST_F gets a fresh folder from SpriteTest,
 * and files must be written with Put before they are loaded. Teardown deletes every sprite before
 * the textures, because the pieces of a frame hold texture references.
 */
#include "engine/sprite/Sprite.h"
#include "engine/render/RenderTarget.h"

#include "engine/sprite/SpriteTestSupport.h"

#include <gtest/gtest.h>

using sprtest::SpriteTest;

TEST(SpriteNameHash, MatchesMurmurHash2WithTheEngineSeedOverTheRegistryKey)
{
    // Reference values worked out separately from the published algorithm with seed 12345.
    EXPECT_EQ(0u, sprNameHash(nullptr));
    // A null name and an empty name both give 0, so neither can match a real key by accident.
    EXPECT_EQ(0u, sprNameHash(""));
    // The three short strings reach the one-, two- and three-byte tail branches of the hash, since
    // none fills a four-byte block.
    EXPECT_EQ(0xDD6EAA72u, sprNameHash("a"));   // one tail byte
    EXPECT_EQ(0x46C7E4F2u, sprNameHash("ab"));  // two
    EXPECT_EQ(0xE64E1D8Au, sprNameHash("abc")); // three
    EXPECT_EQ(0xDCA2F21Cu, sprNameHash("data\\hero.png"));
    // Case and slash direction are folded before hashing, so both spellings give one value.
    EXPECT_EQ(0xDCA2F21Cu, sprNameHash("Data/Hero.PNG"));
    // Only the first 259 characters count.
    EXPECT_EQ(0x2B4366FAu, sprNameHash(std::string(300, 'x').c_str()));
    // With only 259 characters hashed, a 260-character name collides with its 259-character
    // prefix.
    EXPECT_EQ(sprNameHash(std::string(259, 'x').c_str()), sprNameHash(std::string(260, 'x').c_str()));
}

TEST(SpriteNameHash, NextPowerOfTwo)
{
    // Zero rounds up to 1, exact powers stay as they are, and 300 goes to 512 while 513 goes to
    // 1024.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {300, 512}, {512, 512}, {513, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], nextPow2(c[0])) << c[0];
}

TEST_F(SpriteTest, OneObjectPerNormalisedNameAndCountedReleases)
{
    Put("data/hero.png", sprtest::gradientPng(32, 32));
    CBaseSprite* a = sprLoad("Data/Hero.PNG", nullptr, -1);
    ASSERT_NE(nullptr, a);
    // Another spelling of the same path finds the same object and does not load a second copy.
    EXPECT_EQ(a, sprLoad("data\\hero.png", nullptr, 0));
    EXPECT_EQ(1, a->refCount); // sprLoad adds no reference to a registered sprite
    // The stored name is the normalised key: lower case with forward slashes.
    EXPECT_STREQ("data/hero.png", a->GetName());
    EXPECT_EQ(sprNameHash("data\\hero.png"), a->nameHash);

    Put("data/b.png", sprtest::gradientPng(16, 16));
    CBaseSprite* b = sprLoadByName("data/b.png", nullptr);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(b, sprLoadByName("DATA\\B.png", nullptr));
    // Unlike sprLoad, each sprLoadByName call adds a reference, so two calls leave the count at 2.
    EXPECT_EQ(2, b->refCount);
    sprRelease(b);
    // The first release only drops the count to 1, so the sprite stays registered.
    EXPECT_EQ(b, sprFind("data/b.png"));
    sprRelease(b);
    // The second release brings the count to zero, and the sprite leaves the registry; only "a" is
    // left, hence the count of 1 below.
    EXPECT_EQ(nullptr, sprFind("data/b.png"));
    EXPECT_EQ(1, sprCount());

    // A sprite outside the registry is left alone.
    CBaseSprite loose;
    sprRelease(&loose);
    sprRelease(nullptr);
    // Releasing a sprite the registry does not know does not touch its count, and a null pointer
    // is ignored.
    EXPECT_EQ(1, loose.refCount);
    EXPECT_EQ(nullptr, sprLoad("", nullptr, 0));
    EXPECT_EQ(nullptr, sprLoadByName(nullptr, nullptr));
}

TEST_F(SpriteTest, AnimationSplitsThePictureIntoBands)
{
    Put("anim.png", sprtest::gradientPng(64, 256));
    CBaseSprite* s = sprLoad("anim.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(1, sprGetFrameCount(s));
    CBaseTexture* texture = s->frames[0].pieces[0].texture;
    EXPECT_EQ(1, texture->GetRefCount());

    // Four frames over 1000 ms: each band is 256 / 4 = 64 rows, and each frame shows for 250 ms.
    EXPECT_EQ(1, sprSetAnimation(s, 1000, 4));
    ASSERT_EQ(4, sprGetFrameCount(s));
    EXPECT_EQ(64, s->width);
    EXPECT_EQ(64, s->height);
    // fullHeight keeps the height of the whole picture, while height becomes the height of one
    // band.
    EXPECT_EQ(256, s->fullHeight);
    EXPECT_EQ(1000, sprGetAnimTime(s));
    for (int k = 0; k < 4; ++k)
    {
        ASSERT_EQ(1u, s->frames[size_t(k)].pieces.size());
        const CSpritePiece& p = s->frames[size_t(k)].pieces[0];
        EXPECT_EQ(0, p.y);
        // Band k covers rows 64k up to 64k + 64, so band 2 spans rows 128 to 192.
        EXPECT_EQ(64 * k, p.ty0);
        EXPECT_EQ(64 * k + 64, p.ty1);
        EXPECT_EQ(64, p.tx1 - p.tx0);
    }
    EXPECT_EQ(4, texture->GetRefCount()); // one per new piece, the old one dropped
    // The time is taken modulo 1000 ms and then divided by 250: 1250 wraps to 250, which is frame
    // 1; -1250 also lands on frame 1; 999 is frame 3; 1000 wraps back to frame 0.
    const int times[][2] = {{0, 0}, {249, 0}, {250, 1}, {1250, 1}, {-1250, 1}, {999, 3}, {1000, 0}};
    for (const auto& t : times)
        EXPECT_EQ(t[1], s->GetFrameAt(t[0])) << t[0];

    // Splitting again with the same count changes nothing; after a reload the bands come back.
    s->SplitFrames(1000, 4);
    EXPECT_EQ(4u, s->frames.size());
    s->Unload();
    // After the unload, the count still reports four frames of 64 rows, so the split outlives the
    // unload.
    EXPECT_EQ(4, sprGetFrameCount(s));
    EXPECT_EQ(64, s->height);
    // A null sprite gives 0 from each of the three accessors.
    EXPECT_EQ(0, sprGetFrameCount(nullptr));
    EXPECT_EQ(0, sprGetAnimTime(nullptr));
    EXPECT_EQ(0, sprSetAnimation(nullptr, 1, 1));
}

TEST_F(SpriteTest, UnevenBandsEndAtThePictureEdge)
{
    // 100 pixels do not fit a page with a power-of-two size: the picture is packed with padding.
    Put("tall.png", sprtest::gradientPng(10, 100));
    CBaseSprite* s = sprLoad("tall.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    sprSetAnimation(s, 300, 3);
    ASSERT_EQ(3u, s->frames.size());
    // 100 rows in 3 bands gives 100 / 3 = 33 rows per band, so one row past 99 is left out.
    EXPECT_EQ(33, s->height);
    const CSpritePiece& first = s->frames[0].pieces[0];
    const CSpritePiece& last = s->frames[2].pieces[0];
    // The picture sits one pixel in from the page edge, so bands are checked against first.ty0 and
    // not against 0.
    EXPECT_EQ(1, first.padX);
    EXPECT_EQ(first.ty0 + 33, first.ty1);
    EXPECT_EQ(first.ty0 + 66, last.ty0);
    EXPECT_EQ(first.ty0 + 99, last.ty1); // the last band stops at row 99
}

TEST_F(SpriteTest, MissingImageIsReportedAndGivesNone)
{
    EXPECT_EQ(nullptr, sprLoad("data/none.png", nullptr, 0));
    // The missing file gives exactly one message, and the same text appears in the debug log.
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Sprite file was not found: data/none.png", messages[0]);
    EXPECT_NE(std::string::npos, DebugLog().find("Sprite file was not found: data/none.png"));
    EXPECT_EQ(0, sprCount());
}

TEST_F(SpriteTest, PageEvictionUnloadsItsUsersAndTheyReload)
{
    Put("a.png", sprtest::gradientPng(30, 20));
    Put("b.png", sprtest::gradientPng(64, 64));
    CBaseSprite* a = sprLoad("a.png", nullptr, 0);
    CBaseSprite* b = sprLoad("b.png", nullptr, 0);
    ASSERT_TRUE(a && b);
    CBaseTexture* page = a->frames[0].pieces[0].texture;
    // The 30x20 picture shares an atlas page, not a texture of its own.
    ASSERT_TRUE(page->IsAtlasPage());

    TexturesCleanup(1); // the least recently used texture is a's page
    EXPECT_FALSE(a->loaded);
    EXPECT_TRUE(b->loaded);
    // Asking for the frames of the unloaded sprite gives it its piece and a texture back.
    EXPECT_EQ(1, sprGetFrameCount(a));
    ASSERT_EQ(1u, a->frames[0].pieces.size());
    EXPECT_NE(nullptr, a->frames[0].pieces[0].texture);
}

TEST_F(SpriteTest, DeviceResetUnloadsAndReloadsEverySprite)
{
    Put("a.png", sprtest::gradientPng(30, 20));
    CBaseSprite* a = sprLoad("a.png", nullptr, 0);
    ASSERT_NE(nullptr, a);
    // Two bands of the 20-row picture, 10 rows each, which must survive the reset.
    sprSetAnimation(a, 200, 2);
    grReleaseResources();
    EXPECT_FALSE(a->loaded);
    // Releasing the device resources drops every texture and marks the sprite unloaded.
    EXPECT_EQ(0, grTextureCount());
    grRestoreResources();
    EXPECT_TRUE(a->loaded);
    EXPECT_EQ(2u, a->frames.size());
    EXPECT_EQ(10, a->height);
    EXPECT_GT(grTextureCount(), 0);

    // The statistics list every sprite before the textures.
    log.clear();
    grServices().dumpRegistries();
    // A sprite line gives width x band height x frame count and then the name, and the first
    // sprite line is at the very start of the log.
    EXPECT_EQ(0u, log.find("Sprite[0]: 30x10x2   a.png\n")) << log;
    EXPECT_NE(std::string::npos, log.find("TextureLib[0]"));
}

TEST_F(SpriteTest, RenderTargetSpriteShowsTheTargetAndHoldsIt)
{
    CRenderTarget* target = grCreateRenderTarget(32, 16);
    ASSERT_NE(nullptr, target);
    CBaseSprite* s = sprCreateFromRenderTarget(target);
    EXPECT_FALSE(s->IsFileSprite());
    // The sprite holds its own reference to the target, on top of the creator's.
    EXPECT_EQ(2, target->GetRefCount());
    ASSERT_EQ(1, sprGetFrameCount(s));
    EXPECT_EQ(32, s->width);
    EXPECT_EQ(16, s->height);
    // The piece draws straight from the target's device object, so whatever is rendered into the
    // target shows in the sprite.
    EXPECT_EQ(target->texture->deviceObject, s->frames[0].pieces[0].texture->deviceObject);
    sprRelease(s);
    // Releasing the sprite gives back only its own reference; the creator still holds the target.
    EXPECT_EQ(1, target->GetRefCount());
    grReleaseRenderTarget(target);
}

TEST_F(SpriteTest, SizedSpriteGetsOneUntexturedPiece)
{
    auto* s = new CBaseSprite();
    // A sized sprite is registered under a generated registryKey and gets a single piece with no
    // texture.
    sprRegisterSized(s, 24, 12);
    EXPECT_EQ(s, sprFind(s->registryKey.c_str()));
    ASSERT_EQ(1u, s->frames.size());
    const CSpritePiece& p = s->frames[0].pieces[0];
    EXPECT_EQ(24, p.tx1);
    EXPECT_EQ(12, p.ty1);
    EXPECT_EQ(nullptr, p.texture);
    EXPECT_EQ(24, s->fullWidth);
}
