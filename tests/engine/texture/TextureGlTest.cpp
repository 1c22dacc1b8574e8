// An atlas page drawn on the OpenGL device and read back from the window.

#include "testkit/GlTestWindow.h"

#include "engine/texture/AtlasPack.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderSprite.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// A sprite of one piece showing a rectangle of a page.
class PageView : public grDrawableSprite
{
public:
    // The sprite shows any rectangle of a page, border included, as its single piece.
    PageView(const CBaseTexture* page, int x0, int y0, int x1, int y1)
        : page(page), x0(x0), y0(y0), x1(x1), y1(y1)
    {
    }
    // The page's pixels are uploaded before drawing, so there is nothing to load.
    void LoadForDrawing() override {}
    int Width() const override { return x1 - x0; }
    int Height() const override { return y1 - y0; }
    int FrameCount() const override { return 1; }
    int Period() const override { return 0; }
    int PieceCount(int) const override { return 1; }
    // Frame and piece indices are ignored because there is only one of each.
    grSpritePiece Piece(int, int) const override
    {
        grSpritePiece p;
        p.tx0 = x0;
        p.ty0 = y0;
        p.tx1 = x1;
        p.ty1 = y1;
        p.texture = page;
        return p;
    }

    const CBaseTexture* page;
    int x0, y0, x1, y1;
};

} // namespace

TEST(TextureGl, AtlasPageDrawsItsPieceAndPadding)
{
    SDL_Window* window = glTestWindow();
    ASSERT_NE(nullptr, window) << SDL_GetError();
    // Services and the device are cleared so grInit starts from nothing on the test window.
    grResetServices();
    grSetDevice(nullptr);
    ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));

    // 3 x 2 opaque pixels packed with a one-pixel border.
    const uint8_t rgba[24] = {255, 0,   0, 255, 0, 255, 0,   255, 0,   0, 255, 255,
                              255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255};
    CSpriteFrames frames;
    // A 3 x 2 rectangle with a one-pixel border gives a single piece in the alpha format.
    grAddAtlasPieces(frames, 0, -1, &grFormatAlpha, {0, 0, 3, 2}, 1, 1, true);
    ASSERT_EQ(1u, frames[0].pieces.size());
    const CSpritePiece& piece = frames[0].pieces[0];
    ASSERT_NE(nullptr, piece.texture);
    grUploadPixels(piece.texture, piece, rgba);

    // The view widens the piece by its border, to 5 x 4 texels.
    PageView view(piece.texture, piece.tx0 - 1, piece.ty0 - 1, piece.tx1 + 1, piece.ty1 + 1);
    ASSERT_TRUE(grBeginScene());
    // The 5 x 4 texels are drawn at (10, 10) at their own size, so each screen pixel shows one
    // texel.
    grDrawSpritePlain(10, 10, 5, 4, &view, 0, 0, 5, 4, 0);
    grEndScene(nullptr, nullptr);

    std::vector<uint32_t> px;
    ASSERT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
        {
            // The border repeats the nearest edge pixel, so the source is clamped into 3 x 2. For
            // example, screen (0, 0) maps to source (0, 0), red, giving 0xFFFF0000.
            int sx = std::clamp(x - 1, 0, 2), sy = std::clamp(y - 1, 0, 1);
            const uint8_t* s = rgba + (sy * 3 + sx) * 4;
            uint32_t want = 0xFF000000u | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
            EXPECT_EQ(want, px[size_t((10 + y) * 64 + 10 + x)]) << x << "," << y;
        }
    // Pixels just outside the drawn block keep the opaque black background.
    EXPECT_EQ(0xFF000000u, px[size_t(9 * 64 + 9)]);
    EXPECT_EQ(0xFF000000u, px[size_t(14 * 64 + 15)]);

    for (CSpritePiece& p : frames[0].pieces)
        grReleasePiece(p);
    grDone(false);
    grSetDevice(nullptr);
}
