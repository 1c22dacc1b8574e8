// Text drawn on the OpenGL device and read back: a described font and the debug font.

#include "engine/font/BuiltInFont.h"
#include "engine/font/FontManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "engine/image/XpmBuiltIn.h"

#include "testkit/GlTestWindow.h"
#include "engine/sprite/SpriteTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// 16 x 16: white opaque in the glyph rectangles (0, 0)-(4, 6) and (4, 0)-(7, 6), clear elsewhere.
std::vector<uint8_t> glyphPng()
{
    // Rows 0-5, columns 0-6 are set to 0xFF in all four channels; the two glyph rectangles touch,
    // so together they form one 7 by 6 block.
    std::vector<uint8_t> rows(16 * 16 * 4, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 4; ++c)
                rows[size_t((y * 16 + x) * 4 + c)] = 0xFF;
    return imgtest::writePng({16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
}

// X is 4 wide with 1 to its right and Y is 3 wide with none; spacing 0 makes each advance left +
// width + right, so 5 for X and 3 for Y.
const char* kFont = R"(<font name="gl" biggest="90" lineSpacing="8" spacing="0">
<textures><t name="gl.png" width="16" height="16"/></textures>
<symbols>
<s code="88" tex="0" x="0" y="0" left="0" width="4" right="1" height="6" yOffset="0"/>
<s code="89" tex="0" x="4" y="0" left="0" width="3" right="0" height="6" yOffset="0"/>
</symbols>
</font>)";

class FontGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = glTestWindow();
        ASSERT_NE(nullptr, window) << SDL_GetError();
        folder.Create();
        grResetServices();
        grSetDevice(nullptr);
        // Each test starts a 64 by 48, 32-bit windowed device on the test window.
        ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));
    }
    void TearDown() override
    {
        // Singletons are released before grDone shuts the device down.
        cSingletonBase::ReleaseAll();
        grDone(false);
        grSetDevice(nullptr);
        folder.Destroy();
    }
    // Draws one scene and reads back the whole 64 by 48 frame; At indexes it row by row.
    std::vector<uint32_t> Frame(const std::function<void()>& draw)
    {
        EXPECT_TRUE(grBeginScene());
        draw();
        grEndScene(nullptr, nullptr);
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px;
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 64 + x)]; }

    SDL_Window* window = nullptr;
    sprtest::ProgramFolder folder;
};

} // namespace

TEST_F(FontGl, DescribedFontGlyphsLandWhereMeasured)
{
    folder.Put("fonts/gl.fxml", std::string(kFont));
    folder.Put("fonts/gl.png", glyphPng());
    CGraphFont* font = fontLoad("fonts/gl", nullptr, nullptr);
    ASSERT_NE(nullptr, font);
    BlendPreset point(4, 4, 1, 0x65);
    // Both filters are set to 0 on the preset, and the checks below compare single pixels against
    // exact colours.
    point.magFilter0 = point.minFilter0 = 0;
    auto px = Frame([&] { fontDrawText(point, font, 10, 10, 1, 1, u"XYX", 0xFFFF0000u, 1, -1, -1); });
    // X: 4 wide and 1 after, Y: 3 wide: lit columns 10-13, 15-17, 18-21.
    for (int x = 8; x < 24; ++x)
    {
        // X covers 10-13, column 14 is X's right gap, Y covers 15-17 and the second X covers
        // 18-21.
        bool lit = (x >= 10 && x <= 13) || (x >= 15 && x <= 21);
        EXPECT_EQ(lit ? 0xFFFF0000u : 0xFF000000u, At(px, x, 12)) << x;
    }
    // Glyphs are 6 high from y 10: row 15 is lit, rows 16 and 9 are dark.
    EXPECT_EQ(0xFFFF0000u, At(px, 10, 15));
    EXPECT_EQ(0xFF000000u, At(px, 10, 16));
    EXPECT_EQ(0xFF000000u, At(px, 10, 9));
    fontRelease(font);
}

TEST_F(FontGl, DebugFontShowsItsPictureGlyphs)
{
    auto px = Frame([&] { appDrawDebugText("H", 30, 12, 0xFFFFFFFFu, -1, -1); });
    CBuiltInFont* font = CBuiltInFont::GetInstance();
    // H's cell in the picture; ink tests its 12 by 25 area, where a space character marks ink.
    int gx = font->GetGlyphX('H'), gy = font->GetGlyphY('H');
    auto lines = imgBuiltInFontPicture();
    // The text sits half a pixel off and is filtered: ink shows, pixels away from ink stay dark.
    auto ink = [&](int i, int j)
    { return i >= 0 && i < 12 && j >= 0 && j < 25 && lines[3 + size_t(gy + j)][gx + i] == ' '; };
    int lit = 0;
    for (int j = 0; j < 25; ++j)
        for (int i = 0; i < 12; ++i)
        {
            // The green channel, bits 8-15 of the read pixel.
            uint32_t green = (At(px, 30 + i, 12 + j) >> 8) & 0xFF;
            bool near = false;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di)
                    near = near || ink(i + di, j + dj);
            // Ink pixels must show some green; pixels with no ink in their 3 by 3 neighbourhood
            // must show none, and pixels next to ink are left unchecked.
            if (ink(i, j))
            {
                ++lit;
                EXPECT_GT(green, 0u) << i << "," << j;
            }
            else if (!near)
            {
                EXPECT_EQ(0u, green) << i << "," << j;
            }
        }
    // More than 20 ink pixels are required, so the checks above cannot pass on an empty cell.
    EXPECT_GT(lit, 20);
}
