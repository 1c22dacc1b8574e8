/*
 * Tests for image resources loaded through the presentation test fixture, which writes files into
 * a test folder and counts live resource records, sprites and managed render resources. The cases
 * cover four things: how the mask file name is derived, when a mask file is read, how the
 * power-of-two flag is set, and that failed loads leave nothing behind. Render-target images are
 * also checked: their sprite and target must be rebuilt after device resources are released, and
 * every record must be freed when the last reference goes.
 */
#include "game/presentation/ImageResource.h"

#include "engine/render/ManagedResource.h"
#include "engine/render/RenderTarget.h"
#include "engine/sprite/Sprite.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using prestest::PresentationTest;

namespace
{

using prestest::LoadTestImage;

class ImageResourceTest : public PresentationTest
{
};

// The mask name cuts at the last dot anywhere in the path, even one inside a folder name, so
// "data\\im.ages\\tree" becomes "data\\im.alpha".
TEST(ImageMaskPath, CutsBeforeTheLastDotWhereverItIs)
{
    const struct
    {
        const char* path;
        const char* mask;
    } cases[] = {
        {"data\\images\\tree.png", "data\\images\\tree.alpha"},
        {"data\\images\\tree", "data\\images\\tree.alpha"},
        {"data\\im.ages\\tree", "data\\im.alpha"},
        {"data\\a.b\\tree.png", "data\\a.b\\tree.alpha"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ImageMaskPath(PoolString(c.path)).CStr(), c.mask) << c.path;
}

// A 10 x 3 image needs 30 mask bits, rounded up to 4 bytes. Three bytes are too few and no mask is
// kept, while extra bytes are accepted.
TEST_F(ImageResourceTest, ReadsTheMaskOnlyWhenTheFileHoldsEnoughBytes)
{
    const struct
    {
        const char* name;
        std::string bytes;
        bool hasMask;
    } cases[] = {
        {"exact", "\x01\x02\x03\x04", true},
        {"short", "\x01\x02\x03", false},
        {"long", "\x01\x02\x03\x04\x05", true},
        {"none", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string base = std::string("data\\images\\") + c.name;
        Put("data/images/" + std::string(c.name) + ".png", prestest::SolidPng(10, 3));
        // The "none" case writes no mask file at all.
        if (!c.bytes.empty())
            folder.Put("data/images/" + std::string(c.name) + ".alpha", c.bytes);
        fileForgetListings();
        ImageRef image = LoadTestImage((base + ".png").c_str());
        EXPECT_EQ(image->width, 10);
        EXPECT_EQ(image->height, 3);
        EXPECT_EQ(image->powerOfTwo, 0);
        ASSERT_EQ(image->mask != nullptr, c.hasMask);
        if (c.hasMask)
        {
            // 30 bits in 4 bytes; bit p of the mask is pixel (p mod 10, p div 10).
            EXPECT_EQ(0, std::memcmp(image->mask.get(), "\x01\x02\x03\x04", 4));
            // Pixel (0, 0) is bit 0 of byte 0x01, which is set; pixel (1, 0) is bit 1 of that
            // byte, which is clear.
            EXPECT_TRUE(image->MaskBit(0, 0));
            EXPECT_FALSE(image->MaskBit(1, 0));
            EXPECT_TRUE(image->MaskBit(9, 0)); // byte 1, bit 1
            EXPECT_TRUE(image->MaskBit(6, 2)); // p = 26: byte 3, bit 2
        }
    }
}

// Both sides must be powers of two: 256 x 64 qualifies, but 256 x 100 does not because 100 is not
// a power of two.
TEST_F(ImageResourceTest, PowerOfTwoFlagLooksAtBothSides)
{
    Put("a.png", prestest::SolidPng(256, 64));
    Put("b.png", prestest::SolidPng(256, 100));
    ImageRef a = LoadTestImage("a.png");
    ImageRef b = LoadTestImage("b.png");
    EXPECT_EQ(a->powerOfTwo, 1);
    EXPECT_EQ(b->powerOfTwo, 0);
    EXPECT_EQ(a->isRenderTarget, 0);
    EXPECT_EQ(a->renderTarget, nullptr);
    EXPECT_EQ(a->uvScaleX, 1.0f);
    // Images made as render targets get the flag from their size in the same way.
    ImageRef page = CreateRenderTargetImage(2048, 2048);
    EXPECT_EQ(page->powerOfTwo, 1);
}

TEST_F(ImageResourceTest, AnImageThatCannotBeLoadedThrowsAndLeavesNoSlot)
{
    Put("data/ok.png", prestest::SolidPng(4, 4));
    // The three names are a missing file, an absolute path and a path that climbs out of the
    // folder. Each load throws the int 0 and frees its record before the next attempt.
    for (const char* name : {"data\\missing.png", "/tmp/x.png", "data\\..\\..\\ok.png"})
    {
        SCOPED_TRACE(name);
        try
        {
            LoadTestImage(name);
            FAIL() << "no throw";
        }
        catch (int e)
        {
            EXPECT_EQ(e, 0);
        }
        EXPECT_EQ(LiveRecords(), 0);
    }
    // A name outside the folder reaches no loader.
    EXPECT_EQ(sprCount(), 0);
}

TEST_F(ImageResourceTest, RenderTargetImagesAreMadeAgainWhenTheirSpriteIsLost)
{
    // The managed count is taken before the image is created, so later checks compare against this
    // baseline.
    const int managed = gResman::Instance().Count();
    ImageRef image = CreateRenderTargetImage(64, 32);
    EXPECT_EQ(LiveRecords(), 1);
    EXPECT_EQ(image->isRenderTarget, 1);
    EXPECT_EQ(image->mask, nullptr);
    CRenderTarget* target = image->renderTarget;
    CBaseSprite* sprite = image->sprite;
    ASSERT_TRUE(target && sprite);
    EXPECT_EQ(image->GetSprite(), sprite); // usable: kept

    // The device cannot make the target again: its sprite has no frame.
    grReleaseResources();
    device.config.caps.maxTextureWidth = 16;
    CBaseSprite* fresh = image->GetSprite();
    EXPECT_NE(image->renderTarget, nullptr);
    EXPECT_EQ(image->sprite, fresh);
    EXPECT_EQ(image->renderTarget->width, 64);
    EXPECT_EQ(image->renderTarget->height, 32);
    EXPECT_EQ(gResman::Instance().Count(), managed + 1); // the lost target is gone, only the new one is left
    // The capability is restored so that the rest of the test runs with the usual limit.
    device.config.caps.maxTextureWidth = 2048;
    EXPECT_EQ(sprGetFrameCount(fresh), 1);

    // The slot is read before Reset, because after Reset the image can no longer be reached to see
    // which table entry must now be empty.
    const int32_t slot = image->resourceSlot;
    image.Reset();
    EXPECT_EQ(gResourceTable->entries[slot].record, nullptr);
    EXPECT_EQ(LiveRecords(), 0);
    EXPECT_EQ(sprCount(), 0);
    EXPECT_EQ(gResman::Instance().Count(), managed);
}

} // namespace
