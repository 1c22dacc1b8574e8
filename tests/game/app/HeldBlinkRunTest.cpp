// A blink on a sample level as the program draws it: the glow the screen lays over a blinking object,
// read from the recorded drawing. A blink runs two pulses and ends; while the level holds its input
// (the celebration of a win here) the blink waits, and a pulse caught half way does not stand over
// the object as a steady glow.
#include "GameRunFixture.h"

#include "game/buildings/Bush.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/Pontoon.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class HeldBlinkRunTest : public GameRunTest
{
protected:
    // What the screen draws for the object in the next frame: its own picture, and when it glows the
    // same picture again, lit at half the glow's opacity.
    testkit::DrawnPicture Drawing(Game::Level& level, Game::GameObject& object)
    {
        recorder.armed = true;
        testkit::DrawnPicture picture = testkit::DrawnPictureOf(level, object, recorder);
        recorder.armed = false;
        return picture;
    }

    // The glow drawn over the object, 0 to 1, given how many triangles its picture takes unlit.
    float DrawnGlow(Game::Level& level, Game::GameObject& object, size_t unlit)
    {
        const testkit::DrawnPicture picture = Drawing(level, object);
        int alpha = 0;
        for (size_t i = unlit; i < picture.triangles.size(); ++i)
        {
            const testkit::DrawnPicture::Triangle& t = picture.triangles[i];
            alpha = std::max({alpha, t.alphaA, t.alphaB, t.alphaC});
        }
        return float(alpha) / 127.5f;
    }

    // Frames until the object's blink on the channel (0 or 1) rises half way through one of its two
    // pulses: a frame later it still glows, whichever way it then goes.
    bool RunToAPulseHalfWay(Game::MapObject& object, int channel)
    {
        return RunUntil(
            [&]
            {
                const float value = channel == 0 ? object.BlinkA : object.BlinkB;
                const bool rising = channel == 0 ? object.BlinkUpA : object.BlinkUpB;
                const int32_t count = channel == 0 ? object.BlinkCountA : object.BlinkCountB;
                return rising && count < 2 && value >= 0.25f && value <= 0.8f;
            },
            20);
    }

    // With the blink caught half way, the code that wins is typed: through the celebration that holds
    // the level's input, the glow falls away within half a second and stays away until the result
    // opens, while the blink itself waits where it was.
    void ExpectTheGlowToFallWhileTheWinHoldsTheLevel(Game::Level& level, Game::MapObject& object, int channel,
                                                     size_t unlit)
    {
        for (char c : std::string("victoria"))
            HandleGameMessage(appMsgChar, int32_t(c), 0);
        ASSERT_TRUE(RunUntil([&] { return level.inputRestricted; }, 10));
        const float caught = channel == 0 ? object.BlinkA : object.BlinkB;
        EXPECT_GT(caught, 0.2f);
        int held = 0;
        std::vector<float> glows;
        float waiting = caught;
        while (level.inputRestricted && ResultDialog(level) == nullptr && held < 60)
        {
            waiting = channel == 0 ? object.BlinkA : object.BlinkB;
            glows.push_back(DrawnGlow(level, object, unlit));
            ++held;
            Frame();
        }
        // The celebration lasts seconds: long enough to see a steady glow.
        ASSERT_GE(held, 8);
        std::string seen;
        for (float glow : glows)
            seen += std::to_string(glow) + " ";
        EXPECT_TRUE(std::all_of(glows.begin() + 3, glows.end(), [](float glow) { return glow == 0.0f; }))
            << "glows over the frames of the hold: " << seen;
        EXPECT_EQ(caught, waiting);
    }
};

// Level 3's pontoon blinks on the way shown by a press on the dam's half across the river; the win
// comes while it glows.
TEST_F(HeldBlinkRunTest, ThePontoonsGlowFallsWhileTheWinHoldsTheLevel)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(3);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    Game::Damb* farHalf = nullptr;
    for (Game::Damb* half : All<Game::Damb>(*level))
        if (!half->reachable)
            farHalf = half;
    ASSERT_NE(nullptr, farHalf);
    Game::Pontoon& pontoon = *All<Game::Pontoon>(*level).at(0);
    const size_t unlit = Drawing(*level, pontoon).triangles.size();
    ASSERT_GT(unlit, 0u);
    ASSERT_EQ(0.0f, DrawnGlow(*level, pontoon, unlit));

    PressAt(ShownMiddle(*farHalf));
    ASSERT_TRUE(RunToAPulseHalfWay(pontoon, 1));
    EXPECT_GT(DrawnGlow(*level, pontoon, unlit), 0.2f);
    ExpectTheGlowToFallWhileTheWinHoldsTheLevel(*level, pontoon, 1, unlit);
    EndTheRun(liveAtStart);
}

// A berry bush of level 1 that has filled again after its gathering blinks to say so: two pulses of
// two thirds of a second, each rising to a full glow and falling to none, and then no glow. Caught
// half way by the win, its glow falls as the pulse's would.
TEST_F(HeldBlinkRunTest, ARipeBushBlinksTwiceAndItsGlowFallsWhileTheWinHoldsTheLevel)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(1);
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    // The bush the level's first tip points at, which no tip's words cover.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* pointedAt = dynamic_cast<Game::Bush*>(tutorial->Current()->target.Get());
    ASSERT_NE(nullptr, pointedAt);
    Game::Bush& bush = *pointedAt;
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(900, 700));
    for (int i = 0; i < 3; ++i)
        Frame();
    const size_t unlit = Drawing(*level, bush).triangles.size();
    ASSERT_GT(unlit, 0u);

    // Gathered, with the pointer taken off it so that no hover glow stands in for the blink; the
    // frame in which it is full again starts its blink.
    const auto gatherUntilRipe = [&]
    {
        ASSERT_TRUE(RunUntil([&] { return bush.fullness >= 1.0f && UnitsIdle(*level); }, 600));
        PressAt(ShownMiddle(bush));
        HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(900, 700));
        ASSERT_TRUE(RunUntil([&] { return bush.refillPending; }, 600));
        ASSERT_TRUE(RunUntil([&] { return !bush.refillPending; }, 600));
    };
    gatherUntilRipe();
    if (HasFatalFailure())
        return;
    std::vector<float> glows;
    for (int i = 0; i < 12; ++i)
    {
        glows.push_back(DrawnGlow(*level, bush, unlit));
        Frame();
    }
    std::string seen;
    for (float glow : glows)
        seen += std::to_string(glow) + " ";
    // A frame lasts 0.17 s: each pulse's top and the dip between them fall within a frame's reach.
    size_t at = 0;
    const auto next = [&](auto&& holds)
    {
        while (at < glows.size() && !holds(glows[at]))
            ++at;
        return at < glows.size();
    };
    EXPECT_TRUE(next([](float g) { return g >= 0.7f; })) << seen;
    EXPECT_TRUE(next([](float g) { return g <= 0.3f; })) << seen;
    EXPECT_TRUE(next([](float g) { return g >= 0.7f; })) << seen;
    EXPECT_TRUE(next([](float g) { return g == 0.0f; })) << seen;
    // Both pulses lie within the first 1.5 s; from then on nothing glows.
    EXPECT_TRUE(std::all_of(glows.begin() + 9, glows.end(), [](float glow) { return glow == 0.0f; })) << seen;

    gatherUntilRipe();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunToAPulseHalfWay(bush, 0));
    ExpectTheGlowToFallWhileTheWinHoldsTheLevel(*level, bush, 0, unlit);
    EndTheRun(liveAtStart);
}
} // namespace
