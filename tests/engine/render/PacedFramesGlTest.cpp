// Paced presents on the OpenGL device: a frame that repeats the last one is not drawn again, and the
// window still shows it; a frame that differs shows at once, drawn again only where it differs.

#include "testkit/GlTestWindow.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "host/PresentPacer.h"
#include "host/PresentStats.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class PacedGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = glTestWindow();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        grResetServices();
        grSetDevice(nullptr); // the OpenGL device
        // Presents wait for the display, as the game asks by default.
        ASSERT_EQ(grInit(64, 48, 32, false, 1, window), 0);
        ASSERT_EQ(host::PresentInterval(), 1);
    }

    void TearDown() override
    {
        grDone(false);
        grSetDevice(nullptr);
        host::SetPresentInterval(1);
    }

    uint32_t WindowAt(int x, int y)
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px.size() == 64u * 48u ? px[size_t(y * 64 + x)] : 0u;
    }

    SDL_Window* window = nullptr;
};

TEST_F(PacedGl, RepeatedFramesStillShowAndAChangedFrameShowsAtOnce)
{
    const uint32_t orange = 0xFFFF8040u, blue = 0xFF2060C0u;
    for (uint32_t colour : {orange, orange, orange, blue, blue, orange})
    {
        ASSERT_TRUE(grBeginScene());
        grFillRect(8, 4, 24, 12, colour);
        grEndScene(nullptr, nullptr);
        EXPECT_EQ(WindowAt(10, 6), colour);
        EXPECT_EQ(WindowAt(40, 30), 0xFF000000u);
    }
    // Two rectangles of one frame, the later one drawn after the first one's vertices were written over.
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 16, 16, orange);
    grFlush();
    grFillRect(32, 0, 48, 16, blue);
    grEndScene(nullptr, nullptr);
    EXPECT_EQ(WindowAt(4, 4), orange);
    EXPECT_EQ(WindowAt(36, 4), blue);
}

// A small square moving over a still background: each frame shows it where it is now and the
// background where it was, and only the pixels around its old and new places are drawn again. A
// frame of other calls (a third square) is drawn whole.
TEST_F(PacedGl, AMovingSquareIsDrawnAgainOnlyWhereItWasAndIs)
{
    const uint32_t green = 0xFF30A040u, orange = 0xFFFF8040u, blue = 0xFF2060C0u;
    host::PresentStats before, after;
    const struct
    {
        int x;
        bool third;
        int64_t mostPixels; // drawn again: the square's old and new places, with a margin
    } frames[] = {{4, false, 64 * 48},  {4, false, 0},       {12, false, 22 * 14}, {13, false, 15 * 14},
                  {40, false, 41 * 14}, {40, true, 64 * 48}, {20, true, 64 * 48},  {24, true, 18 * 14}};
    const auto draw = [&](int x, bool third)
    {
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, 64, 48, green);
        grFlush();
        grFillRect(x, 20, x + 8, 28, orange);
        if (third)
        {
            grFlush();
            grFillRect(50, 40, 54, 44, blue);
        }
        grEndScene(nullptr, nullptr);
    };
    // The first frame after the device is made sets states the next ones keep.
    draw(4, false);
    for (const auto& f : frames)
    {
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), before));
        draw(f.x, f.third);
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), after));
        EXPECT_LE(after.pixelsDrawn - before.pixelsDrawn, f.mostPixels) << "square at " << f.x;
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(WindowAt(x, 24), x >= f.x && x < f.x + 8 ? orange : green)
                << x << ", square at " << f.x;
        EXPECT_EQ(WindowAt(52, 42), f.third ? blue : green);
        EXPECT_EQ(WindowAt(30, 5), green);
    }
}
} // namespace
