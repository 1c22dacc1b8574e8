// The whole game in this process on the sample tree: the engine's window and services, the game's
// start, frames on a clock of the test's own and input as the engine hands it over, then the end.
#include "GameRunFixture.h"

#include "testkit/GlDriverLeaks.h"
#include "testkit/GlTestWindow.h"
#include "testkit/LevelFileWriter.h"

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
#include "engine/sound/SoundLib.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/TextBox.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Player.h"
#include "game/screens/SplashScreen.h"
#include "game/screens/StartScreen.h"
#include "host/MessageBox.h"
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

// The sample level with its editors file cut short: the game shows a message naming the file and
// goes back to the chapter map, and the profile file is not touched.
TEST_F(GameRunTest, ADamagedLevelFileLeadsBackToTheMapAndLeavesTheProfile)
{
    // A tree of this test's own, since its level file is damaged.
    tree = root / "damaged";
    std::string error;
    ASSERT_TRUE(sampledata::WriteSampleData(tree, error)) << error;
    {
        std::ofstream cut(tree / testkit::LevelEditorsPath(2), std::ios::binary | std::ios::trunc);
        cut << std::string("BIN\x05\x00", 5);
    }
    appSetProgramFolder((tree.string() + "/").c_str());
    fileForgetListings();
    std::vector<std::string> boxes;
    host::setMessageBoxHook([&](const std::string&, const std::string& text, host::MessageBoxButtons) {
        boxes.push_back(text);
        return host::MessageBoxAnswer::Ok;
    });
    // The hook goes with the test, also when an assertion ends it early.
    struct Unhook
    {
        ~Unhook() { host::setMessageBoxHook(nullptr); }
    } const unhook;

    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    for (char16_t c : std::u16string(u"Ada"))
        HandleGameMessage(appMsgChar, int32_t(c), 0);
    Frame();
    HandleGameMessage(appMsgKeyDown, 13, 0);
    HandleGameMessage(appMsgKeyUp, 13, 0);
    const fs::path profile = root / "config" / "Village" / "players.xml";
    ASSERT_TRUE(fs::exists(profile));
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytesOf(profile);

    // What the level's briefing asks for when it is left.
    gGame->fade = 0.0f;
    gGame->requestedScreen = 102;
    EXPECT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 100));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Data\\settings\\Levels\\level_02.bin"), std::string::npos) << boxes[0];
    EXPECT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
    EXPECT_EQ(bytesOf(profile), before);
    // The switch into the level stopped the menu music; the map plays it again.
    auto* ambience = dynamic_cast<Game::AmbientSoundManager*>(gGame->ambientSoundManager.Get());
    ASSERT_NE(nullptr, ambience);
    ASSERT_NE(nullptr, ambience->music.Get());
    EXPECT_TRUE(sndIsPlaying(ambience->music->engineSound));
    EndTheRun(liveAtStart);
}

// The same run drawn by OpenGL without a display: the menu's panel stands where the menu puts it.
TEST_F(GameRunTest, TheMainMenusPanelIsDrawnInItsPlace)
{
    // Opens the OpenGL driver under the offscreen video driver and keeps it loaded to the end of the
    // program, past the game's own window.
    if (!DrawOnOpenGl())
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
