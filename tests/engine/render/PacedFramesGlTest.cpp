// Paced presents on the OpenGL device: a frame that repeats the last one is not drawn again, and the
// window still shows it; a frame that differs shows at once, drawn again only where it differs, and
// on an X display copied to the window only there; a window whose pixels the display lost is
// right again by the next frame when the display says so, and soon when it does not.

#include "testkit/GlTestWindow.h"
#include "testkit/RecordingDeviceFixture.h"
#include "testkit/ShownWindow.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/RenderServices.h"
#include "host/PresentPacer.h"
#include "host/PresentStats.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

// The same draws under another texture or another blend state make a new picture: it shows at once.
TEST_F(PacedGl, TheSameDrawsUnderAnotherTextureOrBlendShowAtOnce)
{
    host::GpuDevice* dev = grGetDevice();
    const auto solid = [dev](uint32_t argb)
    {
        grDeviceTexture tex{dev->CreateTexture(4, 4, host::gpufmt::A8R8G8B8, false), 4, 4};
        int pitch = 0;
        auto* bits = static_cast<uint8_t*>(dev->LockTexture(tex.deviceObject, pitch));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                std::memcpy(bits + y * pitch + x * 4, &argb, 4);
        dev->UnlockTexture(tex.deviceObject);
        return tex;
    };
    grDeviceTexture orangeTexture = solid(orange), blueTexture = solid(blue);
    TestSprite orangeSprite(4, 4, {WholePiece(&orangeTexture, 4, 4)});
    TestSprite blueSprite(4, 4, {WholePiece(&blueTexture, 4, 4)});
    const uint8_t over = 0x65, added = 0x25; // source alpha over the rest; source added to it
    const struct
    {
        TestSprite* sprite;
        uint8_t blend;
        uint32_t shown;
    } frames[] = {{&orangeSprite, over, orange},      {&orangeSprite, over, orange},
                  {&blueSprite, over, blue},          {&blueSprite, over, blue},
                  {&blueSprite, added, 0xFF50FFFFu},  {&orangeSprite, added, 0xFFFFFF80u},
                  {&orangeSprite, over, orange},      {&blueSprite, over, blue}};
    for (const auto& f : frames)
    {
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, 64, 48, green);
        grFlush();
        grDrawSprite(BlendPreset(4, 4, 1, f.blend), 8, 8, 16, 16, f.sprite, 0, 0, 4, 4, 0xFFFFFFFFu, 0);
        grEndScene(nullptr, nullptr);
        EXPECT_EQ(WindowAt(12, 12), f.shown) << std::hex << f.shown;
        EXPECT_EQ(WindowAt(40, 30), green);
    }
    dev->ReleaseTexture(orangeTexture.deviceObject);
    dev->ReleaseTexture(blueTexture.deviceObject);
}

// Squares far apart in one draw, two of them changing: each is drawn again in a part of its own,
// not in one rectangle around both that covers most of the screen.
TEST_F(PacedGl, ChangesFarApartInOneDrawAreDrawnAgainEachInItsOwnPart)
{
    const auto draw = [](uint32_t first, uint32_t last, int lastX)
    {
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, 64, 48, green);
        grFlush();
        // One batch: the four squares are one draw.
        grFillRect(2, 2, 8, 8, first);
        grFillRect(56, 2, 62, 8, blue);
        grFillRect(2, 40, 8, 46, blue);
        grFillRect(lastX, 40, lastX + 6, 46, last);
        grEndScene(nullptr, nullptr);
    };
    draw(orange, orange, 56);
    draw(orange, orange, 56);
    const struct
    {
        uint32_t first, last;
        int lastX;
    } frames[] = {{blue, blue, 56}, {orange, blue, 55}, {orange, orange, 56}, {blue, orange, 56}};
    for (const auto& f : frames)
    {
        host::PresentStats before, after;
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), before));
        draw(f.first, f.last, f.lastX);
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), after));
        // Each square changed with a margin: two parts of at most 12 x 12 pixels.
        EXPECT_LE(after.pixelsDrawn - before.pixelsDrawn, 2 * 12 * 12) << "last square at " << f.lastX;
        EXPECT_EQ(WindowAt(4, 4), f.first);
        EXPECT_EQ(WindowAt(58, 4), blue);
        EXPECT_EQ(WindowAt(4, 42), blue);
        EXPECT_EQ(WindowAt(f.lastX, 42), f.last);
        EXPECT_EQ(WindowAt(f.lastX + 6, 42), green);
        EXPECT_EQ(WindowAt(30, 24), green);
    }
}

// The display may lose what a window showed when it was covered, hidden or minimised: an event that
// says so has the next frame shown whole though it repeats the last one. Other events do not.
TEST_F(PacedGl, AWindowUncoveredShownOrRestoredIsShownAgainByTheNextFrame)
{
    const uint32_t ours = SDL_GetWindowID(window);
    const struct
    {
        uint8_t event;
        uint32_t window;
        bool shown;
    } cases[] = {{SDL_WINDOWEVENT_EXPOSED, ours, true},
                 {SDL_WINDOWEVENT_SHOWN, ours, true},
                 {SDL_WINDOWEVENT_RESTORED, ours, true},
                 {SDL_WINDOWEVENT_EXPOSED, ours + 1000, false},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, ours, false}};
    for (const auto& c : cases)
    {
        DrawSquareFrame(4, 20, false);
        DrawSquareFrame(4, 20, false);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        e.window.windowID = c.window;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        host::PresentStats before, after;
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), before));
        DrawSquareFrame(4, 20, false);
        ASSERT_TRUE(host::GetPresentStats(*grGetDevice(), after));
        EXPECT_EQ(after.drawn - before.drawn, c.shown ? 1 : 0) << "event " << int(c.event);
        EXPECT_EQ(WindowAt(6, 24), orange);
    }
}

// A shown window on an X display, whose pixels are read from the display itself.
class PacedGlWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(glTestWindow(), nullptr) << SDL_GetError();
        window = shownGlWindow(64, 48);
        if (!window)
            GTEST_SKIP() << "no X display: the window is read from one";
        grResetServices();
        grSetDevice(nullptr);
        ASSERT_EQ(grInit(64, 48, 32, false, 1, window), 0);
    }

    void TearDown() override
    {
        if (!window)
            return;
        grDone(false);
        grSetDevice(nullptr);
        SDL_DestroyWindow(window);
    }

    SDL_Window* window = nullptr;
};

// In a shown window on an X display, read from the display itself: a square moving in the upper
// half (a part copied upside down would land in the lower half) shows where it is and not where it
// was, each frame copied to the window only where it changed; a frame of other calls is shown whole.
TEST_F(PacedGlWindow, AMovingSquareShowsWhereItIsWithOnlyItsPartCopiedToTheWindow)
{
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
}

// A shown window whose pixels were lost on the display, while a square moves now and then (frames
// repeated in between, a moving frame copied to the window in parts): painted over by another
// client, which tells the window nothing, it is right again within the frames after which one is
// shown whole however few were drawn; covered by another window and uncovered, by the next frame.
TEST_F(PacedGlWindow, AWindowWhosePixelsWereLostIsRightAgainSoon)
{
    // Frame n: the square in the upper half moves every 20 frames, and the lower left corner's
    // square changes colour with it, so that a moving frame is redrawn in two parts, both away from
    // the lower right part that is lost.
    const auto right = [](int n, const std::vector<uint32_t>& shown)
    {
        const int x = 4 + n / 20 % 4 * 10;
        for (int y = 0; y < 48; ++y)
            for (int px = 0; px < 64; ++px)
            {
                uint32_t want = green;
                if (y >= 6 && y < 14 && px >= x && px < x + 8)
                    want = orange;
                else if (y >= 40 && y < 44 && px >= 2 && px < 6)
                    want = n / 20 % 2 ? orange : blue;
                if (shown[size_t(y * 64 + px)] != want)
                    return false;
            }
        return true;
    };
    const auto draw = [](int n)
    {
        SDL_PumpEvents();
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, 64, 48, green);
        grFlush();
        const int x = 4 + n / 20 % 4 * 10;
        grFillRect(x, 6, x + 8, 14, orange);
        grFillRect(2, 40, 6, 44, n / 20 % 2 ? orange : blue);
        grEndScene(nullptr, nullptr);
    };
    const struct
    {
        const char* how;
        bool cover;
        int mostFrames;
    } cases[] = {{"painted over", false, 31}, {"covered and uncovered", true, 1}};
    int n = 0;
    for (const auto& c : cases)
    {
        // Into the middle of a run of frames shown in part.
        for (int i = 0; i < 45; ++i)
            draw(n++);
        std::vector<uint32_t> shown;
        ASSERT_TRUE(readShownWindow(window, shown));
        ASSERT_TRUE(right(n - 1, shown)) << c.how;
        if (c.cover)
            ASSERT_TRUE(coverShownWindow(window, 48, 20, 14, 26, 0xFF00FF));
        else
            ASSERT_TRUE(paintOverShownWindow(window, 48, 20, 14, 26, 0xFF00FF));
        ASSERT_TRUE(readShownWindow(window, shown));
        ASSERT_FALSE(right(n - 1, shown)) << c.how << ": the display kept the window's pixels";
        int frames = 0;
        for (bool done = false; !done && frames < 1000; ++frames)
        {
            draw(n++);
            ASSERT_TRUE(readShownWindow(window, shown));
            done = right(n - 1, shown);
        }
        EXPECT_LE(frames, c.mostFrames) << c.how;
    }
}
} // namespace
