// A file the game needs and cannot load ends the program as before, but never silently: the
// program's entry points name the file in a message box (standard error without a display), in the
// debug log and in the crash report's note.
#include "GameRunFixture.h"

#include "game/app/GameFailure.h"
#include "game/gui/ModeDialog.h"
#include "game/presentation/Commix.h"
#include "game/screens/Map.h"
#include "host/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;
namespace fs = std::filesystem;

class GameFailureTest : public GameRunTest
{
protected:
    // A copy of the sample tree whose animation index lacks one entry.
    void UseTreeWithout(const std::string& animationEntry)
    {
        const fs::path cut = root / "cut";
        fs::create_directories(root);
        fs::copy(tree, cut, fs::copy_options::recursive);
        const fs::path index = cut / "data" / "animations.xml";
        std::ifstream in(index, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const std::string entry = "<animation filename=\"" + animationEntry + "\"/>";
        const size_t at = text.find(entry);
        ASSERT_NE(std::string::npos, at) << animationEntry;
        text.erase(at, entry.size());
        std::ofstream(index, std::ios::binary | std::ios::trunc) << text;
        appSetProgramFolder((cut.string() + "/").c_str());
        fileForgetListings();
    }

    // One frame through the guard of the program's entry point; true once a failure left it.
    bool GuardedFrameFails()
    {
        gamerun::gNow += 170;
        try
        {
            Game::GuardedGameCall([] { return RunGameFrame(); });
        }
        catch (int)
        {
            return true;
        }
        return false;
    }

    void PressAt(float x, float y)
    {
        HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(int(x), int(y)));
        Frame();
        Click(int(x), int(y));
    }
};

TEST_F(GameFailureTest, TheFirstComicWithoutItsFrameStopsTheGameNamingThePicture)
{
    UseTreeWithout("data\\images\\gui\\npcdialog\\frame.xml");
    if (HasFatalFailure())
        return;
    std::vector<std::string> boxes;
    host::setMessageBoxHook(
        [&](const std::string&, const std::string& text, host::MessageBoxButtons)
        {
            boxes.push_back(text);
            return host::MessageBoxAnswer::Ok;
        });
    struct Unhook
    {
        ~Unhook() { host::setMessageBoxHook(nullptr); }
    } const unhook;

    // A new player goes from the menu to the map and starts level 1: its comic comes first.
    NameTheFirstPlayer();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 60));
    const Game::Button& play = *menu->playButton.Get();
    PressAt(play.x + play.width / 2, play.y + play.height / 2);
    ASSERT_TRUE(
        RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 60));
    const Game::Button& start = *static_cast<Game::Map*>(gGame->currentScreen.Get())->startButton.Get();
    PressAt(start.x + start.width / 2, start.y + start.height / 2);
    EXPECT_TRUE(boxes.empty());

    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i)
        failed = GuardedFrameFails();
    ASSERT_TRUE(failed);
    EXPECT_NE(nullptr, dynamic_cast<Game::Commix*>(gGame->currentScreen.Get()));
    // The box names the picture; so does the debug log.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find("data\\images\\gui\\npcdialog\\frame")) << boxes[0];
    const std::string log = DebugLog();
    EXPECT_NE(std::string::npos, log.find("Stopped: the animation data\\images\\gui\\npcdialog\\frame"))
        << log;
}

TEST_F(GameFailureTest, AFailureWithoutAFileSaysWhatWasThrownAndAPictureFoundLaterForgetsTheNote)
{
    std::vector<std::string> boxes;
    host::setMessageBoxHook(
        [&](const std::string&, const std::string& text, host::MessageBoxButtons)
        {
            boxes.push_back(text);
            return host::MessageBoxAnswer::Ok;
        });
    struct Unhook
    {
        ~Unhook() { host::setMessageBoxHook(nullptr); }
    } const unhook;

    // A picture that a caller could do without is noted, but the next entry point starts afresh.
    Game::NoteUnloadableFile("animation", "data\\images\\optional");
    EXPECT_THROW(Game::GuardedGameCall([]() -> int { throw 7; }), int);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(std::string::npos, boxes[0].find("optional")) << boxes[0];
    EXPECT_NE(std::string::npos, boxes[0].find("int 7")) << boxes[0];

    // A call that ends well shows nothing.
    EXPECT_EQ(3, Game::GuardedGameCall([] { return 3; }));
    EXPECT_EQ(1u, boxes.size());
}
} // namespace
