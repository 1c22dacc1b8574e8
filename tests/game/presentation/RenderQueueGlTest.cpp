// One frame of the render queue on the OpenGL device, read back.

#include "game/presentation/RenderQueue.h"

#include "core/MemoryManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/sprite/Sprite.h"
#include "game/app/VideoMode.h"

#include "game/presentation/PresentationTestSupport.h"
#include "testkit/GlTestWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

Color Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return Color{{r, g, b, a}};
}

using prestest::StandardTransform;

bool Near(uint32_t got, uint32_t want)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

TEST(RenderQueueGl, BatchedAdditiveAndRenderTargetDrawingReadsBack)
{
    SDL_Window* window = glTestWindow();
    ASSERT_NE(nullptr, window) << SDL_GetError();
    MemoryManager::ResetForTests();
    grResetServices();
    grSetDevice(nullptr);
    // The test window's size; the queue's viewport is clipped to it.
    ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));
    WideScreenFlag = 0;
    WideScreenOffset = 0;
    {
        RenderQueue queue;
        gRenderQueue = &queue;
        ImageRef target = CreateRenderTargetImage(64, 64);
        const FloatRect whole{0, 0, 1, 1};

        ASSERT_TRUE(queue.BeginFrame());
        queue.SetTransform(StandardTransform(1024, 768));
        // Two batched quads of one colour each.
        queue.DrawImageBatched(nullptr, {0, 0, 10, 10}, whole, Rgba(255, 0, 0, 255));
        queue.DrawImageBatched(nullptr, {0, 20, 10, 10}, whole, Rgba(0, 255, 0, 128));
        // Added over the red one's right half.
        queue.SetBlendPreset(&BlendAdditive);
        queue.DrawImageBatched(nullptr, {5, 0, 10, 10}, whole, Rgba(0, 0, 255, 255));
        queue.SetBlendPreset(nullptr);
        // A target filled with blue-green, then drawn on the back buffer.
        queue.SetRenderTarget(target.Get());
        queue.SetTransform(StandardTransform(64, 64));
        queue.DrawImageBatched(nullptr, {0, 0, 64, 64}, whole, Rgba(0, 128, 255, 255));
        queue.SetRenderTarget(nullptr);
        queue.SetTransform(StandardTransform(1024, 768));
        queue.DrawImageBatched(target.Get(), {30, 0, 16, 16}, whole, Rgba(255, 255, 255, 255));
        queue.EndFrame();
        grEndScene(nullptr, nullptr);

        std::vector<uint32_t> px;
        ASSERT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
        ASSERT_EQ(px.size(), 64u * 48u);
        auto at = [&](int x, int y) { return px[size_t(y * 64 + x)]; };
        EXPECT_PRED2(Near, at(2, 5), 0xFFFF0000u);  // red
        EXPECT_PRED2(Near, at(7, 5), 0xFFFF00FFu);  // red plus blue
        EXPECT_PRED2(Near, at(12, 5), 0xFF0000FFu); // blue on black
        EXPECT_PRED2(Near, at(5, 25), 0xFF008000u); // half-transparent green on black
        EXPECT_PRED2(Near, at(38, 8), 0xFF0080FFu); // the target's colour
        EXPECT_PRED2(Near, at(50, 8), 0xFF000000u);
        EXPECT_PRED2(Near, at(20, 40), 0xFF000000u);
        gRenderQueue = nullptr;
    }
    grDone(false);
    grSetDevice(nullptr);
    MemoryManager::ResetForTests();
}

} // namespace
