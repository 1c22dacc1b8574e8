// Paced presents on the OpenGL device: a frame that repeats the last one is not drawn again, and the
// window still shows it; a frame that differs shows at once, drawn again only where it differs, and
// on an X display copied to the window only there.

#include "testkit/GlTestWindow.h"
#include "testkit/ShownWindow.h"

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

constexpr uint32_t green = 0xFF30A040u, orange = 0xFFFF8040u, blue = 0xFF2060C0u;

// A frame of a green background with an orange 8 x 8 square at (x, top), and with a third call, a
// small blue square at (50, 40).
void DrawSquareFrame(int x, int top, bool third)
{
    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, 64, 48, green);
    grFlush();
    grFillRect(x, top, x + 8, top + 8, orange);
    if (third)
    {
        grFlush();
        grFillRect(50, 40, 54, 44, blue);
    }
    grEndScene(nullptr, nullptr);
}

TEST_F(PacedGl, RepeatedFramesStillShowAndAChangedFrameShowsAtOnce)
{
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
    host::PresentStats before, after;
    const struct
    {
        int x;
        bool third;
        int64_t mostPixels; // drawn again: the square's old and new places, with a margin
    } frames[] = {{4, false, 64 * 48},  {4, false, 0},       {12, false, 22 * 14}, {13, false, 15 * 14},
                  {40, false, 41 * 14}, {40, true, 64 * 48}, {20, true, 64 * 48},  {24, true, 18 * 14}};
    const auto draw = [](int x, bool third) { DrawSquareFrame(x, 20, third); };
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

// In a shown window on an X display, read from the display itself: a square moving in the upper
// half (a part copied upside down would land in the lower half) shows where it is and not where it
// was, each frame copied to the window only where it changed; a frame of other calls is shown whole.
TEST(PacedGlWindow, AMovingSquareShowsWhereItIsWithOnlyItsPartCopiedToTheWindow)
{
    ASSERT_NE(glTestWindow(), nullptr) << SDL_GetError();
    SDL_Window* window = shownGlWindow(64, 48);
    if (!window)
        GTEST_SKIP() << "no X display: the window is read from one";
    grResetServices();
    grSetDevice(nullptr);
    ASSERT_EQ(grInit(64, 48, 32, false, 1, window), 0);
    const auto draw = [](int x, bool third) { DrawSquareFrame(x, 6, third); };
    const struct
    {
        int x;
        bool third, inPart;
    } frames[] = {{4, false, false}, {12, false, true}, {13, false, true}, {40, false, true},
                  {40, true, false}, {24, true, true},  {4, true, true}};
    // The first frame after the device is made sets states the next ones keep: the next is whole too.
    draw(4, false);
    for (const auto& f : frames)
    {
        host::PresentStats before, after;
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), before));
        draw(f.x, f.third);
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), after));
        EXPECT_EQ(after.shownInPart - before.shownInPart, f.inPart ? 1 : 0) << "square at " << f.x;
        std::vector<uint32_t> shown;
        ASSERT_TRUE(readShownWindow(window, shown));
        ASSERT_EQ(shown.size(), 64u * 48u);
        for (int y : {4, 10, 16, 37})
            for (int x = 0; x < 64; ++x)
                EXPECT_EQ(shown[size_t(y * 64 + x)], y == 10 && x >= f.x && x < f.x + 8 ? orange : green)
                    << x << ", " << y << ", square at " << f.x;
        EXPECT_EQ(shown[size_t(42 * 64 + 52)], f.third ? blue : green) << "square at " << f.x;
    }
    grDone(false);
    grSetDevice(nullptr);
    SDL_DestroyWindow(window);
}
} // namespace
