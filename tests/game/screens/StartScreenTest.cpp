/*
 * Tests the start screen's loader. On creation it lists numbered images under data\images by
 * prefix. Over about five seconds of updates it then loads them in proportion to the time elapsed,
 * while a progress bar eases after, and it decodes the next two files ahead. A press opens the
 * next screen only once every file has been handled. One fixture uses placeholder files for the
 * listing, and the other a real game with decodable PNGs for loading.
 */
#include "game/screens/StartScreen.h"

#include "engine/image/ImagePrefetch.h"
#include "game/app/GameLifecycle.h"
#include "testkit/GameFixture.h"
#include "testkit/ScreenFixture.h"
#include "game/presentation/PresentationTestSupport.h"

#include <string>

namespace
{
class StartScreenTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        testkit::PutTitleScreenAnimations();
    }
    void TearDown() override
    {
        ClearAnimationTable();
        GameFixture::TearDown();
    }
};

TEST_F(StartScreenTest, NumberedImagesOfAPrefixEndAtTheFirstMissingNumber)
{
    for (const char* name : {"gui_00.png", "gui_01.png", "gui_02.png", "gui_03.png", "gui_05.png", "druid_00.png"})
        folder.Put(std::string("data/images/") + name, "x");
    fileForgetListings();
    Handle<Game::StartScreen> screen = CreateStartScreen();
    // Init walks morlan, druid, gui and objects in this order.
    ASSERT_EQ(5, screen->files.Count());
    EXPECT_STREQ("data\\images\\druid_00.png", screen->files.At(0).CStr());
    EXPECT_STREQ("data\\images\\gui_00.png", screen->files.At(1).CStr());
    EXPECT_STREQ("data\\images\\gui_03.png", screen->files.At(4).CStr());
    // Nothing is loaded before the first update.
    EXPECT_EQ(0, screen->nextFile);

    // A prefix with no _00 file adds nothing.
    screen->CollectImageFiles("data\\images\\none");
    EXPECT_EQ(5, screen->files.Count());
}
} // namespace

namespace
{
class StartScreenLoadTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        gGameHandle = CreateGame();
        testkit::PutTitleScreenAnimations();
    }
    void TearDown() override
    {
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        ClearImageTable();
        ClearAnimationTable();
        PresentationTest::TearDown();
    }
};

TEST_F(StartScreenLoadTest, PreloadsInProportionWithinFiveSecondsAndOnlyThenAPressOpensTheMenu)
{
    for (int n = 0; n < 4; ++n)
        Put("data/images/gui_0" + std::to_string(n) + ".png", prestest::SolidPng(4, 4));
    // Does not decode: left out, the others still load.
    Put("data/images/gui_04.png", {'x'});
    Handle<Game::StartScreen> screen = CreateStartScreen();
    gGame->requestedScreen = Game::NoScreenRequest;
    for (int i = 0; i < 74; ++i) // 1.258 s: a quarter done, the eased bar well behind
        screen->Update(0.017f);
    // 1.258 s of five seconds is 0.2516, and 0.2516 of five files is 1.258, so one file is
    // through.
    EXPECT_NEAR(0.2516f, screen->progress, 1e-4f);
    EXPECT_NEAR(0.1476f, screen->progressBar->value, 1e-3f);
    EXPECT_EQ(1, screen->nextFile);
    for (int i = 0; i < 73; ++i) // 2.5 s
        screen->Update(0.017f);
    // 2.499 s is just under half of five seconds, so two files are through.
    EXPECT_EQ(2, screen->nextFile);
    EXPECT_EQ(2, gGame->preloadedImages.Count());
    screen->OnMouseDown(FloatPoint{10.0f, 10.0f}, 0);
    // A press before every file is done asks for nothing.
    EXPECT_EQ(Game::NoScreenRequest, gGame->requestedScreen);
    for (int i = 0; i < 148; ++i)
        screen->Update(0.017f);
    // 295 steps pass 5 s, so all five files are through. The undecodable file is dropped, which
    // leaves four images.
    EXPECT_EQ(5, screen->nextFile);
    EXPECT_EQ(4, gGame->preloadedImages.Count());
    EXPECT_EQ(1.0f, screen->progressBar->value);
    screen->OnMouseDown(FloatPoint{10.0f, 10.0f}, 0);
    // The same press now asks for screen 1000.
    EXPECT_EQ(1000, gGame->requestedScreen);
}
TEST_F(StartScreenLoadTest, TheNextTwoFilesDecodeAheadAndLoadInTheirOrder)
{
    for (int n = 0; n < 3; ++n)
        Put("data/images/gui_0" + std::to_string(n) + ".png", prestest::SolidPng(4 << n, 4));
    {
        Handle<Game::StartScreen> screen = CreateStartScreen();
        screen->Update(0.017f);
        // After one update nothing is loaded yet, but the next two files are already decoded
        // ahead.
        EXPECT_EQ(0, gGame->preloadedImages.Count());
        EXPECT_EQ(2u, imgPrefetchedCount());
        for (int i = 0; i < 300; ++i)
            screen->Update(0.017f);
        EXPECT_EQ(0u, imgPrefetchedCount());
        ASSERT_EQ(3, gGame->preloadedImages.Count());
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(4 << n, gGame->preloadedImages.At(n)->width) << n;
    }
    // A screen left before its files are loaded drops what it decoded ahead.
    {
        Handle<Game::StartScreen> screen = CreateStartScreen();
        screen->Update(0.017f);
        EXPECT_EQ(2u, imgPrefetchedCount());
    }
    // The decodes made ahead are freed with the screen.
    EXPECT_EQ(0u, imgPrefetchedCount());
}
} // namespace
