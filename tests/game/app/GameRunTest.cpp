// The whole game in this process on the sample tree: the engine's window and services, the game's
// start, frames on a clock of the test's own and input as the engine hands it over, then the end.
#include "GameRunFixture.h"

#include "testkit/GlDriverLeaks.h"
#include "testkit/GlTestWindow.h"

#include "core/MemoryManager.h"
#include "engine/app/App.h"
#include "engine/app/AppState.h"
#include "engine/app/Log.h"
#include "engine/app/Timer.h"
#include "engine/config/Ini.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/TextBox.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"
#include "game/screens/SplashScreen.h"
#include "game/screens/StartScreen.h"
#include "host/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace
{
using gamerun::GameRunTest;
namespace fs = std::filesystem;

TEST_F(GameRunTest, FromTheSplashThroughTheStartScreenToTheFirstProfileAndOut)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;

    for (char16_t c : std::u16string(u"Ada"))
        HandleGameMessage(appMsgChar, int32_t(c), 0);
    // The dialog's next step enables OK for a new name.
    Frame();
    HandleGameMessage(appMsgKeyDown, 13, 0);
    HandleGameMessage(appMsgKeyUp, 13, 0);
    ASSERT_NE(nullptr, gGame->currentPlayer.Get());
    EXPECT_TRUE(gGame->currentPlayer->Name == PoolWString(u"Ada"));
    EXPECT_TRUE(fs::exists(root / "config" / "Village" / "players.xml"));
    // The new profile chooses its time mode next.
    ASSERT_NE(nullptr, menu->modeDialog.Get());
    EXPECT_TRUE(menu->modeDialog->isOpen);
    EXPECT_FALSE(menu->newPlayerDialog->isOpen);
    EXPECT_TRUE(RunUntil([&] { return menu->modeDialog->openValue >= 1.0f; }, 50));

    EndTheRun(liveAtStart);
}

// The same run drawn by OpenGL without a display: the menu's panel stands where the menu puts it.
TEST_F(GameRunTest, TheMainMenusPanelIsDrawnInItsPlace)
{
    // Opens the OpenGL driver under the offscreen video driver and keeps it loaded to the end of the
    // program, past the game's own window.
    if (glTestWindow() == nullptr)
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    if (dynamic_cast<host::RecordingDevice*>(grGetDevice()) != nullptr)
    {
        EndTheRun(liveAtStart);
        GTEST_SKIP() << "no OpenGL under the offscreen driver";
    }
    Frame();
    std::vector<uint32_t> argb;
    ASSERT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 1024, 768, argb));
    // Warm pixels of the panel's frame and body inside it; the green menu picture and the glow around it.
    const struct
    {
        int x, y;
        bool panel;
    } points[] = {{338, 230, true},  {512, 230, true},  {374, 600, true},  {686, 600, true},  {345, 720, true},
                  {680, 720, true},  {300, 230, false}, {330, 600, false}, {700, 230, false}, {720, 600, false},
                  {512, 745, false}};
    for (const auto& p : points)
    {
        const uint32_t c = argb[size_t(p.y) * 1024 + size_t(p.x)];
        const int red = int((c >> 16) & 0xFF), blue = int(c & 0xFF);
        EXPECT_EQ(p.panel, red > blue + 20) << p.x << ", " << p.y << ": " << std::hex << c;
    }
    // Far from the panel the menu's green picture shows, dimmed under the dialog.
    for (const auto& [x, y] : {std::pair{100, 400}, std::pair{900, 100}})
    {
        const uint32_t c = argb[size_t(y) * 1024 + size_t(x)];
        EXPECT_GT(int((c >> 8) & 0xFF), int((c >> 16) & 0xFF) + 10) << x << ", " << y << ": " << std::hex << c;
    }
    EndTheRun(liveAtStart);
}
} // namespace
