/*
 * Tests the game's frame loop and video mode choice. Fixed steps of 17 ms are counted against a
 * test clock driven through gNow, and a frame draws once the first step has run. The logical width
 * and the widescreen offset follow the desktop. A mode switch applies at once the first time, and
 * later ones wait for the next frame. The fixture makes a game, a render queue and a counting
 * screen. It resets the frame and mode globals that the tests change, and TearDown puts back the
 * real clock.
 */
#include "game/app/GameFrame.h"
#include "SteppedClock.h"
#include "engine/app/Timer.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/app/VideoMode.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/FrameAtlas.h"
#include "game/presentation/RenderQueue.h"

#include "game/presentation/ParticlesTestSupport.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundResource.h"

#include <string>
#include <vector>

namespace
{
using apptest::gNow;
using apptest::TestClock;

// With LastStepTime 1000: 1016 gives no step; 1050 gives two steps and leaves 1034, so the 16 ms
// remainder carries over. 1200 would be 11 steps, so it is held to 10 and LastStepTime jumps to
// 1200. A clock behind LastStepTime (900) gives nothing and changes nothing.
TEST(FixedSteps, CountsWholeStepsAndDropsTheBacklogAfterTen)
{
    const struct
    {
        int64_t now;
        int32_t steps;
        int64_t last;
    } cases[] = {{1016, 0, 1000},  {1017, 1, 1017},  {1050, 2, 1034}, {1170, 10, 1170},
                 {1186, 10, 1170}, {1200, 10, 1200}, {900, 0, 1000}};
    for (const auto& c : cases)
    {
        LastStepTime = 1000;
        EXPECT_EQ(c.steps, CountFixedSteps(c.now)) << c.now;
        EXPECT_EQ(c.last, LastStepTime) << c.now;
    }
    // Hours into a session, the 64-bit clock still counts single milliseconds.
    LastStepTime = int64_t(1) << 40;
    // A value past 32 bits, so 17 ms is still one step only if the clock keeps all 64 bits.
    EXPECT_EQ(1, CountFixedSteps(LastStepTime + 17));
}

// The height stays 768, and the offset is half the width beyond 1024: 1366 gives (1366-1024)/2 =
// 171. A desktop wider than these (2560x1080) still gets 1366, and one narrower than 4:3
// (1280x1024) gets 1024. Windowed is always 1024.
TEST(VideoMode, ChoosesTheLogicalWidthFromTheDesktop)
{
    const struct
    {
        int w, h;
        bool fullScreen;
        int width, offset;
    } cases[] = {{1920, 1080, true, 1366, 171}, {1680, 1050, true, 1228, 102}, {1280, 800, true, 1228, 102},
                 {1280, 768, true, 1280, 128},  {1600, 1024, true, 1200, 88},  {2560, 1080, true, 1366, 171},
                 {1280, 1024, true, 1024, 0},   {1152, 768, true, 1024, 0},    {1920, 1080, false, 1024, 0}};
    for (const auto& c : cases)
    {
        const VideoModeChoice choice = ChooseVideoMode(c.w, c.h, c.fullScreen);
        EXPECT_EQ(c.width, choice.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.offset, choice.offset) << c.w << "x" << c.h;
    }
}

// A screen that counts its updates and draws one small rectangle.
class CountingScreen : public Game::GameScreen
{
public:
    void Update(float) override { ++updates; }
    void Draw(RenderQueue&) override { ++draws; }
    int updates = 0;
    int draws = 0;
};

class GameFrameTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // The game's mode switches draw into the engine's own window.
        grServices().appWindow = [this]() -> void* { return this; };
        gGameHandle = CreateGame();
        gRenderQueue = new RenderQueue();
        screen = CreateObject<CountingScreen>();
        gGame->currentScreen = screen;
        // Frame times come from gNow rather than the real clock.
        GameClockMs = TestClock;
        // gNow equals LastStepTime, so no step is due until a test moves gNow on by 17.
        gNow = 5000;
        LastStepTime = 5000;
        RedrawFlag = 0;
        QuitFlag = 0;
        // Cleared so that each test's first SetFullScreen takes the immediate path, and no switch
        // from a previous test is left pending.
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        ModeChangeCallback = ModeChangeTarget{};
    }

    void TearDown() override
    {
        GameClockMs = appGetTimeMs;
        // The handles go before the presentation fixture's own teardown.
        screen = Handle<CountingScreen>();
        gGameHandle = Handle<Game::Game>();
        gGame = nullptr;
        delete gRenderQueue;
        gRenderQueue = nullptr;
        VideoModeApplied = 0;
        PendingVideoMode = 0;
        ModeChangeCallback = ModeChangeTarget{};
        PresentationTest::TearDown();
    }

    // Counts the frames actually shown on the recording device.
    size_t Presents() const { return device.CountCalls(host::GpuOp::Present); }

    Handle<CountingScreen> screen;
};

TEST_F(GameFrameTest, NothingDrawsBeforeTheFirstStepThenEveryFrameDraws)
{
    const size_t before = Presents();
    // A frame with no step due returns 0 and shows nothing, so the screen is never drawn before
    // its first update.
    EXPECT_EQ(0, RunGameFrame());
    EXPECT_EQ(before, Presents());
    EXPECT_EQ(0, screen->draws);
    gNow += 17;
    RunGameFrame();
    EXPECT_EQ(1, screen->updates);
    EXPECT_EQ(1, screen->draws);
    EXPECT_EQ(before + 1, Presents());
    // No step is due, the frame still draws.
    RunGameFrame();
    EXPECT_EQ(1, screen->updates);
    EXPECT_EQ(2, screen->draws);
    QuitFlag = 1;
    // RunGameFrame returns 1 once a quit is asked for.
    EXPECT_EQ(1, RunGameFrame());
}

TEST_F(GameFrameTest, FirstSwitchAppliesAtOnceLaterOnesAtTheNextFrame)
{
    device.config.desktop = host::DisplayMode{1920, 1080, 60, device.config.desktop.format};
    // Set here to see that the switch clears keys held across it.
    KeyStateTable[65] = 1;
    SetFullScreen(true);
    EXPECT_EQ(0, KeyStateTable[65]);
    int w = 0, h = 0, bpp = 0;
    bool fs = false;
    grGetMode(&w, &h, &bpp, &fs);
    EXPECT_EQ(1366, w);
    EXPECT_EQ(768, h);
    // 171 is (1366-1024)/2 for the 1920x1080 desktop.
    EXPECT_EQ(171, WideScreenOffset);
    EXPECT_EQ(1, WideScreenFlag);

    // Later switches, even to the mode in force, wait for the frame; it applies the mode, clears the
    // atlas and then tells the game.
    std::vector<std::string> order;
    // The callback is a captureless lambda turned into a function pointer, so it reaches the
    // test's vector through a static.
    static std::vector<std::string>* seen;
    seen = &order;
    ModeChangeCallback.slot = gGameHandle.Slot();
    ModeChangeCallback.function = [](__BaseClass__*, uint8_t fullScreen)
    {
        int mw = 0, mh = 0, mb = 0;
        bool mf = false;
        grGetMode(&mw, &mh, &mb, &mf);
        seen->push_back("callback " + std::to_string(fullScreen) + " " + std::to_string(mw));
    };
    KeyStateTable[65] = 1;
    SetFullScreen(false);
    EXPECT_EQ(0, KeyStateTable[65]);
    // The switch is only pending: the device still shows 1366 until the frame runs.
    EXPECT_EQ(1, PendingVideoMode);
    grGetMode(&w, &h, &bpp, &fs);
    EXPECT_EQ(1366, w);
    RunGameFrame();
    EXPECT_EQ(0, PendingVideoMode);
    // The callback saw width 1024, so the frame applied the mode before it told the game.
    EXPECT_EQ(std::vector<std::string>{"callback 0 1024"}, order);
    EXPECT_EQ(0, WideScreenOffset);
    ASSERT_NE(nullptr, gRenderQueue->frameAtlas);
}

TEST_F(GameFrameTest, EachStepIsFollowedByTheSweepOfFinishedChannels)
{
    // A screen that notes, at each update, how many channels the sound manager still lists.
    class ChannelWatcher : public Game::GameScreen
    {
    public:
        void Update(float) override { seen.push_back(gSoundManager->channels.Count()); }
        std::vector<int32_t> seen;
    };
    Handle<ChannelWatcher> watcher = CreateObject<ChannelWatcher>();
    gGame->currentScreen = watcher;
    gSoundManager = new SoundManager();
    // A channel with nothing playing that only the list holds: the first sweep frees it.
    gSoundManager->AddChannel(0, new SoundChannel(nullptr));
    gNow += 2 * 17;
    RunGameFrame();
    // The first update still sees 1 channel, and the second sees 0.
    EXPECT_EQ((std::vector<int32_t>{1, 0}), watcher->seen);
    gSoundManager->Release();
    gGame->currentScreen = screen;
}

TEST_F(GameFrameTest, TheModeGoesToTheDeviceAsChosenForEveryDesktop)
{
    const struct
    {
        int w, h;
        bool fullScreen;
        int width, offset;
    } cases[] = {{1920, 1080, true, 1366, 171}, {1280, 800, true, 1228, 102}, {1280, 768, true, 1280, 128},
                 {1600, 1024, true, 1200, 88},  {1280, 1024, true, 1024, 0},  {1920, 1080, false, 1024, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.fullScreen);
        device.config.desktop = host::DisplayMode{c.w, c.h, 60, device.config.desktop.format};
        ApplyVideoMode(c.fullScreen);
        int w = 0, h = 0, bpp = 0;
        // Starts opposite to the expected value, so the check proves grGetMode wrote it.
        bool fs = !c.fullScreen;
        grGetMode(&w, &h, &bpp, &fs);
        EXPECT_EQ(c.width, w);
        EXPECT_EQ(768, h);
        EXPECT_EQ(c.fullScreen, fs);
        EXPECT_EQ(c.offset, WideScreenOffset);
        EXPECT_EQ(c.offset != 0, WideScreenFlag != 0);
    }
}

TEST_F(GameFrameTest, TheDeferredSwitchReleasesUnusedParticleFilesBeforeTheCallback)
{
    Put("data/particles/glow.pyro", prestest::Effect(0.3f));
    pyroInit();
    gParticleFileCache = new ParticleFileCache(gPyroLibrary);
    ASSERT_NE(nullptr, gParticleFileCache->Acquire(PoolString("data\\particles\\glow.pyro")));
    // Acquired then released, the file stays cached with no user, which makes it a candidate for
    // the deferred release.
    gParticleFileCache->Release(PoolString("data\\particles\\glow.pyro"));
    ASSERT_EQ(1, gParticleFileCache->files.Count());

    SetFullScreen(false); // the first call: at once, nothing released
    EXPECT_EQ(1, gParticleFileCache->files.Count());
    // Static for the same reason as in the switch-order test: the callback cannot capture.
    static int32_t filesAtCallback;
    filesAtCallback = -1;
    ModeChangeCallback.slot = gGameHandle.Slot();
    ModeChangeCallback.function = [](__BaseClass__*, uint8_t) { filesAtCallback = gParticleFileCache->files.Count(); };
    SetFullScreen(false);
    EXPECT_EQ(1, gParticleFileCache->files.Count());
    RunGameFrame();
    // 0 means the file with no user was dropped before the callback ran. The immediate first
    // switch kept it.
    EXPECT_EQ(0, filesAtCallback);

    pyroDone();
    gParticleFileCache->Clear();
    delete gParticleFileCache;
    gParticleFileCache = nullptr;
}
} // namespace
