#pragma once
// The whole game in this process on the sample tree: the engine's window and services, the game's
// start, frames on a clock of the test's own and input as the engine hands it over, then the end.
#include "tools/sampledata/SampleData.h"

#include "core/MemoryManager.h"
#include "engine/app/App.h"
#include "engine/app/AppState.h"
#include "engine/app/Log.h"
#include "engine/app/Timer.h"
#include "engine/config/Ini.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"
#include "game/screens/StartScreen.h"
#include "game/screens/SplashScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace gamerun
{
namespace fs = std::filesystem;

inline int64_t gNow = 0;
inline int64_t TestClock()
{
    return gNow;
}

inline int32_t Point(int x, int y)
{
    return int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}

class GameRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("village-run-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        // The tree CTest built once for the tests that run the game, else one of this test's own.
        tree = fs::path(VG_SAMPLE_TREE);
        if (!fs::exists(tree / "data" / "directories.xml"))
        {
            tree = root / "sample";
            std::string error;
            ASSERT_TRUE(sampledata::WriteSampleData(tree, error)) << error;
        }
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        // Frames as fast as they are made: the run is not paced to a display.
        fs::create_directories(root / "config" / "Village");
        std::ofstream(root / "config" / "Village" / "profgame.ini", std::ios::binary) << "[main]\r\nsync=0\r\n";
        appResetState();
        appResetFolders();
        appResetLogs();
        iniClearCache();
        appSetProgramFolder((tree.string() + "/").c_str());
        fileForgetListings();
        GameClockMs = TestClock;
        gNow = 100000;
    }

    void TearDown() override
    {
        // A run that stopped half way still ends the game before the folders go.
        if (gGame != nullptr)
        {
            RunGameDone();
            appShutdown();
        }
        GameClockMs = appGetTimeMs;
        appResetState();
        appResetFolders();
        iniClearCache();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void Frame()
    {
        gNow += 170;
        EXPECT_EQ(0, RunGameFrame());
    }

    // Frames until the predicate holds, the clock 170 ms on each; false after the limit.
    template <class F> bool RunUntil(F&& done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // From the start to the main menu with its first-player dialog fully open.
    void RunToTheFirstPlayerDialog()
    {
        ASSERT_EQ(0, appCreateWindow(HandleGameMessage, nullptr));
        RunGameInit();
        ASSERT_NE(nullptr, gGame);
        EXPECT_NE(nullptr, dynamic_cast<Game::SplashScreen*>(gGame->currentScreen.Get()));

        // The two logos, then the start screen and its loading bar.
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::StartScreen*>(gGame->currentScreen.Get()) != nullptr; }));
        auto* start = static_cast<Game::StartScreen*>(gGame->currentScreen.Get());
        // A press before the bar is full does nothing.
        Click(512, 400);
        EXPECT_EQ(Game::NoScreenRequest, gGame->requestedScreen);
        ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && start->progressBar->value >= 1.0f; }));
        // Every numbered picture of the tree is held by the game: 3 + 2 + 3 + 2 (the gap ends "gui").
        EXPECT_EQ(10, gGame->preloadedImages.Count());
        Click(512, 400);
        EXPECT_EQ(1000, gGame->requestedScreen);
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::MainMenu*>(gGame->currentScreen.Get()) != nullptr; }, 200));

        // No profile yet: the first-player dialog opens with its name box focused.
        menu = static_cast<Game::MainMenu*>(gGame->currentScreen.Get());
        ASSERT_TRUE(RunUntil(
            [&] {
                return gGame->fade < 0.0f && menu->newPlayerDialog.Get() && menu->newPlayerDialog->openValue >= 1.0f;
            },
            50));
        EXPECT_EQ(menu->newPlayerDialog->nameBox.Get(), gGame->focusObject.Get());
        EXPECT_EQ(nullptr, gGame->currentPlayer.Get());
    }

    // The game's end: nothing left of it, and every file the run asked for was in the tree.
    void EndTheRun(int32_t liveAtStart)
    {
        RunGameDone();
        appShutdown();
        EXPECT_EQ(nullptr, gGame);
        EXPECT_EQ(liveAtStart, gMemoryManager->liveCount);
        const std::string log = DebugLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(std::string::npos, log.find("not found")) << log;
        EXPECT_EQ(std::string::npos, log.find("Cannot load ini from file (data")) << log;
    }

    void Click(int x, int y)
    {
        HandleGameMessage(appMsgKeyDown, 1, Point(x, y));
        HandleGameMessage(appMsgKeyUp, 1, Point(x, y));
    }

    // The engine's debug log of the run, found under this test's user folders.
    std::string DebugLog() const
    {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().filename() == "Log.txt")
            {
                std::ifstream in(entry.path(), std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
        return std::string();
    }

    fs::path root;
    fs::path tree;
    Game::MainMenu* menu = nullptr;
};
} // namespace gamerun
