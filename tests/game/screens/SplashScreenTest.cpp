/*
 * Tests the splash screen, which finds logo images under data/logo, fades each one in, holds it,
 * fades it out and then asks the game for the next screen. Each test makes a real game and
 * supplies the logos as small JPEG files. TearDown clears both the game handle and the raw global
 * pointer, so no test sees an earlier test's game.
 */
#include "game/app/Game.h"
#include "game/app/GameLifecycle.h"
#include "engine/render/RenderBatch.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/SplashScreen.h"

#include "game/presentation/PresentationTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class SplashScreenTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        gGameHandle = CreateGame();
    }

    void TearDown() override
    {
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        ClearImageTable();
        PresentationTest::TearDown();
    }

    void PutLogo(const std::string& rel)
    {
        // An 8 by 8 image with three channels, every byte 200.
        std::vector<uint8_t> pixels(8 * 8 * 3, 200);
        Put(rel, imgtest::writeJpeg(8, 8, 3, pixels));
    }
};

TEST_F(SplashScreenTest, AsksForTheStartScreenOnceEveryLogoHasFadedInHeldAndOut)
{
    struct Case
    {
        std::vector<std::string> logos;
        int expectedLogos;
        float seconds;
    };
    const Case cases[] = {
        {{"data/logo/varnoke.jpg", "data/logo/publisher.jpg"}, 2, 10.0f},
        {{"data/logo/publisher.jpg"}, 1, 5.0f},
        {{}, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expectedLogos);
        for (const std::string& logo : c.logos)
            PutLogo(logo);
        {
            Handle<Game::SplashScreen> splash = CreateSplashScreen();
            ASSERT_EQ(c.expectedLogos, splash->logos.Count());
            gGame->requestedScreen = Game::NoScreenRequest;
            gGame->fade = -1.0f;
            int steps = 0;
            // Steps of 0.017 s run until the screen asks for 666, capped at 2000 steps (34 s) so
            // that a screen that never asks still stops.
            while (gGame->requestedScreen != 666 && steps < 2000)
            {
                splash->Update(0.017f);
                ++steps;
            }
            EXPECT_EQ(0.0f, gGame->fade);
            // With no logos the request comes on the first update. Otherwise each logo takes 5 s,
            // about 294 steps.
            if (c.expectedLogos == 0)
                EXPECT_EQ(1, steps);
            else
                EXPECT_NEAR(c.seconds, steps * 0.017f, 0.1f);
        }
        // The logos are removed so the next case finds only its own.
        for (const std::string& logo : c.logos)
            std::filesystem::remove(folder.program + logo);
        fileForgetListings();
    }
}

TEST_F(SplashScreenTest, HoldsTheLogoAtFullAlphaBetweenTheFades)
{
    PutLogo("data/logo/publisher.jpg");
    Handle<Game::SplashScreen> splash = CreateSplashScreen();
    for (int i = 0; i < 100; ++i)
        splash->Update(0.017f);
    // After 1.7 s the only logo is between its fades, fully opaque, with part of its hold still
    // left.
    EXPECT_EQ(1.0f, splash->alpha);
    EXPECT_GT(splash->hold, 0.0f);
    EXPECT_LT(splash->hold, 3.0f);
    EXPECT_EQ(1, splash->logos.Count());
}

TEST_F(SplashScreenTest, DrawsTheFirstLogoAtTheWideLeftEdgeWithTheRootOfItsAlpha)
{
    PutLogo("data/logo/varnoke.jpg");
    Handle<Game::SplashScreen> splash = CreateSplashScreen();
    RenderQueue queue;
    // The screen draws through the global queue, so the global points at this queue until the
    // flush and is cleared before the local queue goes away.
    gRenderQueue = &queue;
    ASSERT_TRUE(queue.BeginFrame());
    splash->Update(0.25f);
    // A single 0.25 s step gives alpha 0.25 during the fade-in.
    ASSERT_EQ(0.25f, splash->alpha);
    device.ClearLog();
    splash->Draw(queue);
    queue.Flush();
    grFlush();
    gRenderQueue = nullptr;
    ASSERT_EQ(1u, device.draws.size());
    const auto& vertices = device.draws[0].vertices;
    // One quad of six vertices, 8 wide and 8 high like the logo.
    ASSERT_EQ(6u, vertices.size());
    EXPECT_EQ(-171.0f, vertices[0].x);
    EXPECT_EQ(0.0f, vertices[0].y);
    EXPECT_EQ(-163.0f, vertices[1].x);
    EXPECT_EQ(8.0f, vertices[1].y);
    // sqrt(0.25) of full opacity.
    EXPECT_EQ(127u, vertices[0].diffuse >> 24);
}
} // namespace
