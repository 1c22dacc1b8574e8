// A line of a generated game font drawn by the render queue on the OpenGL device, read back.

#include "game/presentation/FormattedText.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "game/app/VideoMode.h"
#include "game/presentation/PresentationTestSupport.h"

#include "testkit/GameFontWriter.h"
#include "testkit/GlTestWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// True when each of the four 8-bit channels differs from the wanted value by at most 2.
bool Near(uint32_t got, uint32_t want)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

TEST(TextGl, ALineOfGlyphsReadsBackWhereItsGlyphsStand)
{
    SDL_Window* window = glTestWindow();
    ASSERT_NE(nullptr, window) << SDL_GetError();
    EngineFolder folder;
    folder.Create();
    MemoryManager::ResetForTests();
    grResetServices();
    grSetDevice(nullptr);
    // A 64 x 48, 32-bit device on the test window; 0 is success.
    ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));
    WideScreenFlag = 0;
    WideScreenOffset = 0;
    {
        // Glyphs 10 x 20, opaque but for their last column; the space advances 20 / 3 = 6.
        folder.Put("fonts/latin.font", testkit::GameFontXml(127, testkit::LatinGameFont(10, 20)));
        const std::vector<unsigned char> page = testkit::LatinGameFontPage(10, 20);
        folder.Put("fonts/latin.png", std::string(page.begin(), page.end()));
        FontRef font(new FontResource(PoolString("fonts\\latin.font")));

        RenderQueue queue;
        gRenderQueue = &queue;
        Handle<Game::FormattedText> text = CreateFormattedText(PoolWString(u"a b"), font);
        ASSERT_TRUE(queue.BeginFrame());
        Matrix4 m = MultiplyMatrix4(Matrix4::ScaleXYZ(2.0f / 1024, 2.0f / 768, 1.0f), Matrix4::TranslationXYZ(-1, -1, 0));
        // The y scale of -1 flips the vertical axis, and the pixels checked below read text
        // coordinates as device pixels, running top down.
        queue.SetTransform(MultiplyMatrix4(m, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f)));
        // Trace: "a" starts at x 4 and covers columns 4 to 13, with 13 transparent; the blank
        // advances 6 to x 20, where "b" covers 20 to 29; rows run from 4 to 23, so row 30 lies
        // below the line.
        queue.DrawTextAt(text, Game::IntPoint{4, 4}, Color{{255, 0, 0, 255}});
        queue.EndFrame();
        // The scene is ended before the pixels are read back.
        grEndScene(nullptr, nullptr);

        std::vector<uint32_t> px;
        ASSERT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        ASSERT_EQ(px.size(), 64u * 48u);
        // Row-major, 64 pixels to a row.
        auto at = [&](int x, int y) { return px[size_t(y * 64 + x)]; };
        EXPECT_PRED2(Near, at(6, 10), 0xFFFF0000u);  // "a"
        EXPECT_PRED2(Near, at(13, 10), 0xFF000000u); // its transparent last column
        EXPECT_PRED2(Near, at(17, 10), 0xFF000000u); // the blank
        EXPECT_PRED2(Near, at(22, 20), 0xFFFF0000u); // "b", from x 20
        EXPECT_PRED2(Near, at(22, 30), 0xFF000000u); // below the line
        // The text, font and image table are released while the device still exists, before the
        // teardown below releases textures and shuts the device down.
        text = Handle<Game::FormattedText>();
        font = FontRef();
        ClearImageTable();
        gRenderQueue = nullptr;
    }
    sprDeleteAll();
    grReleaseAllTextures();
    grDone(false);
    grSetDevice(nullptr);
    MemoryManager::ResetForTests();
    folder.Destroy();
}
} // namespace
