// End-to-end drawing on the OpenGL device, read back from the window.

#include "engine/media/Graphics.h"
#include "engine/media/RenderPrimitives.h"
#include "engine/media/RenderServices.h"
#include "engine/media/RenderTarget.h"
#include "engine/media/Transform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The OpenGL driver's dynamic thread-local blocks can carry bounds the leak checker cannot walk
// (it then stops with a fatal error); thread-local storage is left out of its root set.
// What then looks unreferenced is the loader's and SDL's thread-local bookkeeping.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:add_to_global_resize\nleak:_dl_map_object_deps\nleak:libSDL2\nleak:libGLX\nleak:libEGL\n";
}
#endif

namespace
{

class GlRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A real OpenGL context without a display server.
        window = SharedWindow();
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

    // One window for the whole run, never destroyed: closing the last one unloads the OpenGL
    // driver, whose own allocations would then show up as leaks.
    static SDL_Window* SharedWindow()
    {
        static SDL_Window* shared = []
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                return static_cast<SDL_Window*>(nullptr);
            return SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }();
        return shared;
    }

    std::vector<uint32_t> Window()
    {
        std::vector<uint32_t> px;
        EXPECT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        return px;
    }

    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 64 + x)]; }

    SDL_Window* window = nullptr;
};

TEST_F(GlRenderTest, ClearedFrameAndFilledRectangle)
{
    ASSERT_TRUE(grBeginScene());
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
    grFillRect(0, 0, 64, 48, 0xFF0000FFu);
    grFillRect(0, 0, 32, 48, 0x80FF0000u);
    grEndScene(nullptr, nullptr);
    auto px = Window();
    // 0x80 / 255 of red over blue
    uint32_t c = At(px, 10, 10);
    EXPECT_NEAR(int((c >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(c & 0xFF), 127, 1);
    EXPECT_EQ(At(px, 40, 10), 0xFF0000FFu);
}

TEST_F(GlRenderTest, LetterBoxBarsStayBlack)
{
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
    EXPECT_EQ(At(px, 16, 0), 0xFF00FF00u);
    EXPECT_EQ(At(px, 17, 0), 0xFFFFFFFFu);
}

} // namespace
