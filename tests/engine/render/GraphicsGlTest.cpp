// End-to-end drawing on the OpenGL device, read back from the window.

#include "testkit/GlDriverLeaks.h"
#include "testkit/GlTestWindow.h"
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Transform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Opens a real 64 x 48 OpenGL device for each test and closes it afterwards. Window reads the
// whole frame back as one 32-bit word per pixel, row by row.
class GlRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A real OpenGL context without a display server.
        window = glTestWindow();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        grResetServices();
        grSetDevice(nullptr); // the OpenGL device
        ASSERT_EQ(grInit(64, 48, 32, false, 0, window), 0);
    }

    void TearDown() override
    {
        grDone(false);
        grSetDevice(nullptr);
    }

    std::vector<uint32_t> Window()
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px;
    }

    // Row-major index into the 64-pixel-wide readback, so (8, 4) is element 4 * 64 + 8 = 264.
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 64 + x)]; }

    SDL_Window* window = nullptr;
};

TEST_F(GlRenderTest, ClearedFrameAndFilledRectangle)
{
    ASSERT_TRUE(grBeginScene());
    // Right and bottom edges are exclusive: the fill covers x 8..23 and y 4..11, which is what the
    // probes check.
    grFillRect(8, 4, 24, 12, 0xFFFF8040u);
    grEndScene(nullptr, nullptr);
    auto px = Window();
    ASSERT_EQ(px.size(), 64u * 48u);
    // exactly the rectangle's pixels, top-left origin, colour bytes as given
    EXPECT_EQ(At(px, 8, 4), 0xFFFF8040u);
    EXPECT_EQ(At(px, 23, 11), 0xFFFF8040u);
    EXPECT_EQ(At(px, 7, 4), 0xFF000000u);
    EXPECT_EQ(At(px, 8, 3), 0xFF000000u);
    EXPECT_EQ(At(px, 24, 11), 0xFF000000u);
    EXPECT_EQ(At(px, 23, 12), 0xFF000000u);
    EXPECT_EQ(At(px, 63, 47), 0xFF000000u);
}

TEST_F(GlRenderTest, TranslucentFillBlendsOverTheClear)
{
    ASSERT_TRUE(grBeginScene());
    // Opaque blue everywhere, then half-alpha red over the left 32 columns only.
    grFillRect(0, 0, 64, 48, 0xFF0000FFu);
    grFillRect(0, 0, 32, 48, 0x80FF0000u);
    grEndScene(nullptr, nullptr);
    auto px = Window();
    // 0x80 / 255 of red over blue
    uint32_t c = At(px, 10, 10);
    // Red is 255 * 128 / 255 = 128 and blue is 255 * (255 - 128) / 255 = 127, with one step of
    // slack for rounding.
    EXPECT_NEAR(int((c >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(c & 0xFF), 127, 1);
    EXPECT_EQ(At(px, 40, 10), 0xFF0000FFu);
}

TEST_F(GlRenderTest, LetterBoxBarsStayBlack)
{
    // The heights match, so the scale stays 1 and offsetX is (64 - 32) / 2 = 16. Logical x 0..31
    // lands on window x 16..47.
    grSetLogicalSize(32, 48); // half the width: bars of 16 pixels left and right
    ASSERT_EQ(grGetLetterBox().offsetX, 16);
    grSetViewport(0, 0, 32, 48);
    ASSERT_TRUE(grBeginScene());
    grFillRect(-100, 0, 200, 48, 0xFFFFFFFFu); // clipped to the logical screen
    grFillRect(0, 0, 1, 1, 0xFF00FF00u);
    grEndScene(nullptr, nullptr);
    auto px = Window();
    EXPECT_EQ(At(px, 15, 20), 0xFF000000u);
    EXPECT_EQ(At(px, 16, 20), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 47, 20), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 48, 20), 0xFF000000u);
    // The one-pixel green fill at logical (0, 0) shows only at window (16, 0).
    EXPECT_EQ(At(px, 16, 0), 0xFF00FF00u);
    EXPECT_EQ(At(px, 17, 0), 0xFFFFFFFFu);
}

// A 4 x 4 texture of four 2 x 2 blocks: red, green (top), blue, white (bottom).
grDeviceTexture MakeQuarters()
{
    host::GpuDevice* dev = grGetDevice();
    grDeviceTexture tex{dev->CreateTexture(4, 4, host::gpufmt::A8R8G8B8, false), 4, 4};
    int pitch = 0;
    // Rows are addressed through the pitch the lock returns rather than width * 4, so row padding
    // does not shift the blocks.
    auto* bits = static_cast<uint8_t*>(dev->LockTexture(tex.deviceObject, pitch));
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            uint32_t c = y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : 0xFFFFFFFFu);
            std::memcpy(bits + y * pitch + x * 4, &c, 4);
        }
    }
    dev->UnlockTexture(tex.deviceObject);
    return tex;
}

BlendPreset PointSampled()
{
    // Both stage 0 filters are set to 0 so that scaled draws copy texels without mixing
    // neighbours. The defaults are nonzero, as the linear test asserts.
    BlendPreset p(4, 4, 1, 0x65);
    p.magFilter0 = p.minFilter0 = 0;
    return p;
}

TEST_F(GlRenderTest, ALinearFilteredSpriteAtItsOwnSizeReadsBackTexelExact)
{
    // Every texel its own colour, neighbours far apart, so any blending of two shows.
    host::GpuDevice* dev = grGetDevice();
    grDeviceTexture tex{dev->CreateTexture(4, 4, host::gpufmt::A8R8G8B8, false), 4, 4};
    ASSERT_NE(tex.deviceObject, 0u);
    auto texel = [](int x, int y)
    {
        // Red steps 0, 0x55, 0xAA, 0xFF across x, green does the same upward from y 3, and blue
        // alternates 0 and 0xFF in a checkerboard, so every neighbour differs by 0xFF in blue.
        return 0xFF000000u | uint32_t((x * 0x55) << 16) | uint32_t(((3 - y) * 0x55) << 8) |
               uint32_t((x + y) % 2 ? 0xFF : 0);
    };
    int pitch = 0;
    auto* bits = static_cast<uint8_t*>(dev->LockTexture(tex.deviceObject, pitch));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            uint32_t c = texel(x, y);
            std::memcpy(bits + y * pitch + x * 4, &c, 4);
        }
    dev->UnlockTexture(tex.deviceObject);
    TestSprite sprite(4, 4, {WholePiece(&tex, 4, 4)});

    BlendPreset linear(4, 4, 1, 0x65);
    ASSERT_NE(linear.magFilter0, 0); // the default filters are linear
    ASSERT_NE(linear.minFilter0, 0);
    ASSERT_TRUE(grBeginScene());
    // 4 x 4 texels drawn onto 4 x 4 pixels at (10, 20) put texel centres on pixel centres, so even
    // linear filtering must return each texel unmixed.
    grDrawSprite(linear, 10, 20, 4, 4, &sprite, 0, 0, 4, 4, 0xFFFFFFFFu, 0);
    grEndScene(nullptr, nullptr);

    auto px = Window();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(px, 10 + x, 20 + y), texel(x, y)) << x << "," << y;
    dev->ReleaseTexture(tex.deviceObject);
}

TEST_F(GlRenderTest, SpriteThroughARenderTargetKeepsItsOrientationAndPixels)
{
    grDeviceTexture quarters = MakeQuarters();
    ASSERT_NE(quarters.deviceObject, 0u);
    TestSprite sprite(4, 4, {WholePiece(&quarters, 4, 4)});
    CRenderTarget* target = grCreateRenderTarget(16, 16);
    ASSERT_TRUE(target->loaded);

    ASSERT_TRUE(grBeginScene());
    const uint32_t clear = 0xFF000000u;
    grClear(target, &clear);
    grSetRenderTarget(target);
    // Each 2 x 2 block becomes 4 x 4 in the target's top-left 8 x 8 corner. The rest of the target
    // keeps the black clear.
    grDrawSprite(PointSampled(), 0, 0, 8, 8, &sprite, 0, 0, 4, 4, 0xFFFFFFFFu, 0); // twice the size
    grSetRenderTarget(nullptr);
    TestSprite copy(16, 16, {WholePiece(target->GetTexture(), 16, 16)});
    // The target is drawn 1:1 at (10, 20). Red must appear top-left, proving the target's texture
    // is not flipped, and target x 8 must show black at window x 18.
    grDrawSprite(PointSampled(), 10, 20, 16, 16, &copy, 0, 0, 16, 16, 0xFFFFFFFFu, 0);
    grEndScene(nullptr, nullptr);

    auto px = Window();
    struct Probe
    {
        int x, y;
        uint32_t colour;
    } probes[] = {
        {10, 20, 0xFFFF0000u}, {13, 23, 0xFFFF0000u}, {14, 20, 0xFF00FF00u}, {17, 23, 0xFF00FF00u},
        {10, 24, 0xFF0000FFu}, {13, 27, 0xFF0000FFu}, {14, 24, 0xFFFFFFFFu}, {17, 27, 0xFFFFFFFFu},
        {18, 20, 0xFF000000u}, {10, 28, 0xFF000000u}, {9, 20, 0xFF000000u},  {10, 19, 0xFF000000u},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(px, p.x, p.y), p.colour) << p.x << "," << p.y;
    grReleaseRenderTarget(target);
}

TEST_F(GlRenderTest, AdditiveAlphaAndSpecularAsComputedByHand)
{
    grDeviceTexture quarters = MakeQuarters();
    // A sprite with no pieces yet; the one piece added covers texels 2..4 on both axes.
    TestSprite white(2, 2, {});
    grSpritePiece piece;
    piece.tx0 = 2;
    piece.ty0 = 2;
    piece.tx1 = 4;
    piece.ty1 = 4; // the white block
    piece.texture = &quarters;
    white.pieces.push_back(piece);

    const float quad[] = {0, 0, 16, 0, 0, 16, 16, 16};
    const uint32_t add[] = {0xFF303030u, 0xFF303030u, 0xFF303030u, 0xFF303030u};
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 64, 48, 0xFF404040u);
    // one / one: 0x40 + 0x30
    grDrawPolygons(BlendPreset(3, 3, 1, 0x22), 4, quad, add, 2, nullptr);
    // source alpha 0x40 of red over grey 0x40: red = 255 * 64/255 + 64 * 191/255
    grFillRect(20, 0, 36, 16, 0x40FF0000u);
    // white texture modulated by 0x40 grey, plus specular 0x20
    grSpriteParams p;
    p.state = PointSampled();
    p.x = 40;
    p.width = p.height = 16;
    p.sprite = &white;
    p.srcW = p.srcH = 2;
    std::fill(p.diffuse, p.diffuse + 4, 0xFF404040u);
    std::fill(p.specular, p.specular + 4, 0x00201008u);
    grDrawSpriteEx(p);
    grEndScene(nullptr, nullptr);

    auto px = Window();
    auto near = [](uint32_t got, uint32_t want)
    {
        for (int s = 0; s < 32; s += 8)
        {
            // Each of the four bytes, alpha included, may differ from the expected value by one.
            if (std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)) > 1)
                return false;
        }
        return true;
    };
    EXPECT_PRED2(near, At(px, 8, 8), 0xFF707070u);
    // Green and blue are 64 * 191 / 255 ≈ 47.9 → 0x2F, and red is 64 + 47.9 → 0x70.
    EXPECT_PRED2(near, At(px, 28, 8), 0xFF702F2Fu);
    // 0xFF * 0x40 / 0xFF = 0x40 per channel, plus specular 0x20, 0x10 and 0x08, gives 0x60, 0x50
    // and 0x48.
    EXPECT_PRED2(near, At(px, 48, 8), 0xFF605048u);
    // The sprite ends at x 56, so x 60 still shows the untouched grey fill.
    EXPECT_EQ(At(px, 60, 8), 0xFF404040u);
}

TEST_F(GlRenderTest, ALostDeviceIsResetAndDrawsAgain)
{
    int resets = 0;
    // The handler captures a local, so it is replaced with a no-op at the end before the counter
    // goes out of scope.
    grServices().notifyDeviceReset = [&] { ++resets; };
    CRenderTarget* target = grCreateRenderTarget(16, 16);
    host::GpuTexture before = target->texture->deviceObject;
    grGetDevice()->SimulateDeviceLoss();
    // The first scene after the loss is refused. The next one resets the device, rebuilds the
    // render target's texture and calls the handler exactly once.
    EXPECT_FALSE(grBeginScene());
    ASSERT_TRUE(grBeginScene());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(target->loaded);
    EXPECT_NE(target->texture->deviceObject, before);
    grFillRect(0, 0, 4, 4, 0xFF00FF00u);
    grEndScene(nullptr, nullptr);
    auto px = Window();
    EXPECT_EQ(At(px, 3, 3), 0xFF00FF00u);
    EXPECT_EQ(At(px, 4, 4), 0xFF000000u);
    grReleaseRenderTarget(target);
    grServices().notifyDeviceReset = [] {};
}

TEST_F(GlRenderTest, EveryOfferedTextureFormatShowsItsColours)
{
    // One pixel of each format, with the colour it must show over a black clear.
    struct Case
    {
        int format;
        uint32_t word; // the pixel as stored, low bytes first
        uint32_t shown;
    } cases[] = {
        {host::gpufmt::A8R8G8B8, 0xFF336699u, 0xFF336699u},
        {host::gpufmt::X8R8G8B8, 0x00336699u, 0xFF336699u}, // the unused byte reads as opaque
        {host::gpufmt::A4R4G4B4, 0xF369u, 0xFF336699u},
        {host::gpufmt::A1R5G5B5, 0x8000u | (6u << 10) | (12u << 5) | 19u, 0xFF31639Cu},
        {host::gpufmt::X1R5G5B5, (6u << 10) | (12u << 5) | 19u, 0xFF31639Cu},
        {host::gpufmt::R5G6B5, (6u << 11) | (25u << 5) | 19u, 0xFF31659Cu},
    };
    host::GpuDevice* dev = grGetDevice();
    for (const Case& c : cases)
    {
        // Each format must be accepted against an X8R8G8B8 display before it is drawn.
        ASSERT_TRUE(dev->CheckTextureFormat(host::gpufmt::X8R8G8B8, c.format)) << c.format;
        grDeviceTexture tex{dev->CreateTexture(2, 2, c.format, false), 2, 2};
        ASSERT_NE(tex.deviceObject, 0u) << c.format;
        int pitch = 0;
        auto* bits = static_cast<uint8_t*>(dev->LockTexture(tex.deviceObject, pitch));
        // Bytes per pixel sets both the step along a row and how many leading bytes of word are
        // copied, so 16-bit formats take two.
        int bpp = host::gpufmt::BytesPerPixel(c.format);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::memcpy(bits + y * pitch + x * bpp, &c.word, size_t(bpp));
        dev->UnlockTexture(tex.deviceObject);
        TestSprite sprite(2, 2, {WholePiece(&tex, 2, 2)});
        ASSERT_TRUE(grBeginScene());
        grDrawSprite(PointSampled(), 4, 4, 8, 8, &sprite, 0, 0, 2, 2, 0xFFFFFFFFu, 0);
        grEndScene(nullptr, nullptr);
        auto px = Window();
        // A4R4G4B4 nibbles double (3 → 0x33). 5-bit values repeat their top bits: 6 → 0x31, 12 →
        // 0x63, 19 → 0x9C. The 6-bit green 25 becomes 0x65.
        EXPECT_EQ(At(px, 6, 6), c.shown) << "format " << c.format;
        dev->ReleaseTexture(tex.deviceObject);
    }
    // Packed 24-bit RGB is not offered.
    EXPECT_FALSE(dev->CheckTextureFormat(host::gpufmt::X8R8G8B8, host::gpufmt::R8G8B8));
}

} // namespace
