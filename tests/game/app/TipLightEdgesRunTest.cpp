// The edges of a tip's light as OpenGL draws them: the level dimmed all round a box, and in the box
// the tip's shadow, which darkens the box's edges as the dim frame darkens what lies outside, so the
// two meet without a seam.
#include "GameRunFixture.h"

#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/presentation/RenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class TipLightEdgesRunTest : public GameRunTest
{
protected:
    // The frame drawn again as it stands, without the object when one is given, and read back
    // (0xAARRGGBB, rows from the top); empty when it cannot be read.
    std::vector<uint32_t> DrawnNow(Game::GameObject* leftOut)
    {
        std::vector<uint32_t> argb;
        if (leftOut != nullptr)
            leftOut->updated = false;
        if (gRenderQueue->BeginFrame())
        {
            gGame->Render(*gRenderQueue);
            gRenderQueue->EndFrame();
            grEndScene(nullptr, nullptr);
        }
        if (leftOut != nullptr)
            leftOut->updated = true;
        if (!grGetDevice()->ReadPixels(0, 0, 0, kWidth, kHeight, argb))
            argb.clear();
        return argb;
    }

    static int Brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

    static constexpr int kWidth = 1024, kHeight = 768;
};

// Level 1's first tip, on its berry bush: each pixel of the frame with the tip against the same
// frame without it gives how much the tip darkens there. Half all round the box and at its edges;
// a seam would be a line one pixel wide darkened less than the pixels on both its sides.
TEST_F(TipLightEdgesRunTest, TheDimFrameMeetsTheTipsShadowWithoutASeam)
{
    if (!DrawOnOpenGl())
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(1);
    ASSERT_NE(nullptr, level);
    if (dynamic_cast<host::RecordingDevice*>(grGetDevice()) != nullptr)
    {
        EndTheRun(liveAtStart);
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    }
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    Game::TutorialItem* tip = tutorial->Current();
    ASSERT_NE(nullptr, tip);
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(900, 700));
    ASSERT_TRUE(RunUntil([&] { return tip->fade >= 1.0f; }, 20));
    auto* target = dynamic_cast<Game::GameObject*>(tip->target.Get());
    ASSERT_NE(nullptr, target);
    auto* drawnTip = dynamic_cast<Game::GameObject*>(tutorial);
    ASSERT_NE(nullptr, drawnTip);

    const std::vector<uint32_t> with = DrawnNow(nullptr);
    const std::vector<uint32_t> without = DrawnNow(drawnTip);
    ASSERT_EQ(size_t(kWidth) * kHeight, with.size());
    ASSERT_EQ(with.size(), without.size());
    // How much of the level's light the tip leaves at a pixel; -1 where the level is too dark there
    // to tell.
    const auto kept = [&](int x, int y)
    {
        const size_t at = size_t(y) * kWidth + size_t(x);
        const int below = Brightness(without[at]);
        return below < 90 ? -1.0f : float(Brightness(with[at])) / float(below);
    };
    // The tip darkens the level: half of its light is kept far from the box.
    int dimmed = 0;
    for (int x = 20; x < kWidth; x += 100)
        dimmed += kept(x, 600) >= 0.0f && kept(x, 600) < 0.6f;
    ASSERT_GT(dimmed, 5);

    // The box stands around the object, at most three times its size, and the tip's arrow above it:
    // the box's sides and its bottom are looked at below the object's top.
    const FloatPoint middle = OnScreen(*target);
    const int left = std::max(1, int(middle.x - 1.6f * target->width) - 4);
    const int right = std::min(kWidth - 1, int(middle.x + 1.6f * target->width) + 4);
    const int top = std::max(1, int(target->y) + 12);
    const int bottom = std::min(kHeight - 1, int(middle.y + 1.6f * target->height) + 4);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    int seams = 0;
    std::string where;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const float k = kept(x, y);
            if (k < 0.0f)
                continue;
            const float l = kept(x - 1, y), r = kept(x + 1, y), u = kept(x, y - 1), d = kept(x, y + 1);
            const bool column = l >= 0.0f && r >= 0.0f && k > l + 0.12f && k > r + 0.12f;
            const bool row = u >= 0.0f && d >= 0.0f && k > u + 0.12f && k > d + 0.12f;
            if (column || row)
            {
                if (++seams <= 8)
                    where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    EXPECT_LT(seams, 6) << "pixels darkened less than their neighbours on both sides, between (" << left << ", "
                        << top << ") and (" << right << ", " << bottom << "):" << where;
    EndTheRun(liveAtStart);
}
} // namespace
