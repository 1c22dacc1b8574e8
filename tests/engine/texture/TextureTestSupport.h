#pragma once

#include "engine/texture/AtlasPack.h"
#include "engine/texture/TextureCache.h"
#include "engine/texture/TextureRegistry.h"

#include "testkit/RecordingDeviceFixture.h"

#include <gtest/gtest.h>

namespace textest
{

inline const grPixelFormat kArgb8888{21, {8, 8, 8, 8}, {16, 8, 0, 24}, 4};
inline const grPixelFormat kXrgb8888{22, {8, 8, 8, 0}, {16, 8, 0, 0}, 4};
inline const grPixelFormat kArgb4444{26, {4, 4, 4, 4}, {8, 4, 0, 12}, 2};
inline const grPixelFormat kRgb565{23, {5, 6, 5, 0}, {11, 5, 0, 0}, 2};

// Textures on the recording device (512-pixel pages); every test ends with an empty texture
// registry and the cache settings at rest.
class TextureTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_EQ(0, Init());
        ASSERT_EQ(512, grGetTexturePageSize());
    }

    void TearDown() override
    {
        grReleaseAllTextures();
        grSetTextureCacheBudget(0);
        grSuspendTextureCache(false);
        grSetPageUsersUnloader(nullptr);
        RenderTest::TearDown();
    }

    static void ReleaseAll(CSpriteFrames& frames)
    {
        for (CSpriteFrame& f : frames)
            for (CSpritePiece& p : f.pieces)
                grReleasePiece(p);
    }
};

} // namespace textest
