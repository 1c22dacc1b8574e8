// Sprites drawn on the OpenGL device, read back before and after a device reset.

#include "engine/render/Graphics.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"

#include "testkit/GlTestWindow.h"
#include "engine/sprite/SpriteTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// Builds an 8-bit RGB picture whose red grows by 40 per column, green by 40 per row, with blue
// fixed at 200.
std::vector<uint8_t> colourPng(int w, int h)
{
    std::vector<uint8_t> rows(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &rows[(size_t(y) * w + x) * 3];
            p[0] = uint8_t(40 * x);
            p[1] = uint8_t(40 * y);
            p[2] = 200;
        }
    return imgtest::writePng({w, h, PNG_COLOR_TYPE_RGB, 8, false, rows, {}});
}

} // namespace

TEST(SpriteGl, SpritesDrawTheSamePixelsAfterADeviceReset)
{
    SDL_Window* window = glTestWindow();
    ASSERT_NE(nullptr, window) << SDL_GetError();
    sprtest::ProgramFolder folder;
    folder.Create();
    // Services and device are cleared so grInit builds a fresh device on the test window.
    grResetServices();
    grSetDevice(nullptr);
    // 64 by 48, the same area ReadPixels reads back below.
    ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));

    folder.Put("own.png", colourPng(8, 8));    // a texture of its own
    folder.Put("packed.png", colourPng(6, 5)); // packed into a page
    CBaseSprite* own = sprLoad("own.png", nullptr, 0);
    CBaseSprite* packed = sprLoad("packed.png", nullptr, 0);
    ASSERT_TRUE(own && packed);

    BlendPreset point(4, 4, 1, 0x65);
    point.magFilter0 = point.minFilter0 = 0;
    auto frame = [&]
    {
        EXPECT_TRUE(grBeginScene());
        grDrawSprite(point, 2, 3, 8, 8, own, 0, 0, 8, 8, 0xFFFFFFFFu, 0);
        grDrawSprite(point, 20, 10, 6, 5, packed, 0, 0, 6, 5, 0xFFFFFFFFu, 0);
        grEndScene(nullptr, nullptr);
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px;
    };
    std::vector<uint32_t> before = frame();
    ASSERT_EQ(64u * 48u, before.size());
    auto at = [](const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 64 + x)]; };
    // Texel (0,0): red 0, green 0, blue 200 = 0xC8, read back as 0xFF0000C8.
    EXPECT_EQ(0xFF0000C8u, at(before, 2, 3));
    // Texel (3,2): red 120 = 0x78, green 80 = 0x50.
    EXPECT_EQ(0xFF7850C8u, at(before, 2 + 3, 3 + 2));
    // Packed texel (5,4): red 200 = 0xC8, green 160 = 0xA0.
    EXPECT_EQ(0xFFC8A0C8u, at(before, 20 + 5, 10 + 4));
    // Just right of the 6-wide packed sprite drawn from x 20, so only background shows.
    EXPECT_EQ(0xFF000000u, at(before, 26, 10));

    // After the loss the first begin fails; the next frame must redraw both sprites to identical
    // pixels.
    grGetDevice()->SimulateDeviceLoss();
    EXPECT_FALSE(grBeginScene());
    std::vector<uint32_t> after = frame();
    EXPECT_TRUE(own->loaded);
    EXPECT_TRUE(packed->loaded);
    EXPECT_EQ(before, after);

    // grDone(false) leaves no sprites behind.
    grDone(false);
    EXPECT_EQ(0, sprCount());
    grSetDevice(nullptr);
    folder.Destroy();
}
