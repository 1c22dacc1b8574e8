#pragma once
// The whole game in this process on the sample tree: the engine's window and services, the game's
// start, frames on a clock of the test's own and input as the engine hands it over, then the end.
#include "SampleTreeCopy.h"
#include "tools/sampledata/SampleData.h"

#include "core/MemoryManager.h"
#include "engine/app/App.h"
#include "engine/app/AppState.h"
#include "engine/app/Log.h"
#include "engine/app/Timer.h"
#include "engine/config/Ini.h"
#include "engine/data/XmlBinAttribute.h"
#include "engine/data/XmlBinReader.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/app/GameFrame.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/buildings/Bush.h"
#include "game/gui/Button.h"
#include "game/gui/Control.h"
#include "game/gui/MessageBox.h"
#include "game/gui/ModeDialog.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GUI.h"
#include "game/gui/NewPlayerDialog.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/presentation/GlobalText.h"
#include "game/presentation/N_Animation.h"
#include "game/quests/Totem.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/screens/MapPoint.h"
#include "game/screens/PlayerStats.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"
#include "game/screens/StartScreen.h"
#include "game/screens/SplashScreen.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"
#include "host/RecordingDevice.h"
#include "testkit/DebugLog.h"
#include "testkit/GlTestWindow.h"
#include "testkit/PressesWhereDrawn.h"
#include "testkit/ShownWords.h"
#include "testkit/TestSeed.h"
#include "testkit/WorkPointsWhereDrawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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
        tree = sampletree::Fresh();
        if (tree.empty())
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
        // The game draws on the recorder unless the test asks for OpenGL.
        recorder.keepUploadCopies = false;
        grSetDevice(&recorder);
        // Last, so that nothing above draws from the generator: one seed plays one game.
        seed = testkit::SeedTheGame();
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
        if (grGetDevice() == &recorder)
            grSetDevice(nullptr);
        appResetState();
        appResetFolders();
        iniClearCache();
        std::error_code ec;
        fs::remove_all(root, ec);
        if (HasFailure())
            std::cout << "[  SEED    ] " << testkit::ReplayNote(seed) << std::endl;
    }

    void Frame()
    {
        // The calls of one frame at most are kept: a whole run would pile them up.
        if (grGetDevice() == &recorder)
            recorder.ClearLog();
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

    // From the start to the main menu with a first player named "Ada" in the preset mode, both
    // dialogs closed.
    void NameTheFirstPlayer()
    {
        RunToTheFirstPlayerDialog();
        if (HasFatalFailure())
            return;
        for (char16_t c : std::u16string(u"Ada"))
            HandleGameMessage(appMsgChar, int32_t(c), 0);
        Frame();
        Key(13);
        ASSERT_NE(nullptr, gGame->currentPlayer.Get());
        ASSERT_TRUE(RunUntil([&] { return menu->modeDialog.Get() && menu->modeDialog->openValue >= 1.0f; }, 50));
        Key(13);
        ASSERT_TRUE(
            RunUntil([&] { return !menu->modeDialog->isOpen && menu->modeDialog->openValue <= 0.0f; }, 50));
    }

    // The game's end: nothing left of it, and every file the run asked for was in the tree but those
    // it leaves out on purpose: the log tells of no other file missing or unreadable.
    void EndTheRun(int32_t liveAtStart)
    {
        RunGameDone();
        appShutdown();
        EXPECT_EQ(nullptr, gGame);
        EXPECT_EQ(liveAtStart, gMemoryManager->liveCount);
        ExpectNoFileMissed();
    }

    void ExpectNoFileMissed()
    {
        const std::string log = DebugLog();
        ASSERT_FALSE(log.empty());
        for (const std::string& line :
             testkit::FileFaults(testkit::JoinedLog(log), sampledata::FilesLeftOutOnPurpose()))
            ADD_FAILURE() << line;
    }

    void Click(int x, int y)
    {
        HandleGameMessage(appMsgKeyDown, 1, Point(x, y));
        HandleGameMessage(appMsgKeyUp, 1, Point(x, y));
    }

    void Key(int code)
    {
        HandleGameMessage(appMsgKeyDown, code, 0);
        HandleGameMessage(appMsgKeyUp, code, 0);
    }

    // The pointer moves to the point, rests a frame there, and presses.
    void PressAt(FloatPoint at) { PressAtWhile(at, [] { return true; }); }

    // The same, but the press is made only while `wanted` still holds after the frame the pointer
    // rests (a dialog may open under it then); whether it was made.
    bool PressAtWhile(FloatPoint at, const std::function<bool()>& wanted)
    {
        ExpectPressesWhereDrawn();
        const int x = int(at.x), y = int(at.y);
        HandleGameMessage(appMsgMouseMove, 0, Point(x, y));
        Frame();
        if (!wanted())
            return false;
        Click(x, y);
        return true;
    }

    // Where an object's centre is on the screen: a control's own place plus its parents'.
    static FloatPoint OnScreen(const Game::GameObject& object)
    {
        FloatPoint at{object.x + object.width * 0.5f, object.y + object.height * 0.5f};
        if (auto* control = dynamic_cast<const Game::Control*>(&object))
            for (auto* c = dynamic_cast<Game::Control*>(control->parent.Get()); c != nullptr;
                 c = dynamic_cast<Game::Control*>(c->parent.Get()))
            {
                at.x += c->x;
                at.y += c->y;
            }
        return at;
    }

    void ClickCentre(const Game::GameObject& object) { PressAt(OnScreen(object)); }

    // Where a player presses the object: the middle of what shows of its picture on a level drawn
    // on the recording device, else its rectangle's middle.
    FloatPoint ShownMiddle(const Game::GameObject& object)
    {
        FloatPoint at = OnScreen(object);
        auto* level = dynamic_cast<Game::Level*>(gGame != nullptr ? gGame->currentScreen.Get() : nullptr);
        auto* device = dynamic_cast<host::RecordingDevice*>(grGetDevice());
        if (level == nullptr || device == nullptr)
            return at;
        recorder.armed = true;
        testkit::DrawWorld(*level, *device).MiddleOfWhatShows(object, at);
        recorder.armed = false;
        return at;
    }

    // On a level drawn on the recording device, every object that takes a press does so where it is
    // drawn; each object that does not is told of once in the run. Checked when a level opens and
    // before every press, so every moment the run reaches is looked at.
    void ExpectPressesWhereDrawn()
    {
        auto* level = dynamic_cast<Game::Level*>(gGame != nullptr ? gGame->currentScreen.Get() : nullptr);
        auto* device = dynamic_cast<host::RecordingDevice*>(grGetDevice());
        if (level == nullptr || device == nullptr)
            return;
        recorder.armed = true;
        const std::vector<testkit::PressFault> faults = testkit::PressesOffTheirPictures(*level, *device);
        recorder.armed = false;
        for (const testkit::PressFault& fault : faults)
            if (pressFaults.insert(fault.slot).second)
                ADD_FAILURE() << "Level " << level->levelNumber << ": " << fault.text;
    }

    // Every object a unit may be sent to has its work points where a person would stand to do the
    // work, as the object is drawn when the level opens.
    void ExpectWorkPointsAtTheirPictures()
    {
        auto* level = dynamic_cast<Game::Level*>(gGame != nullptr ? gGame->currentScreen.Get() : nullptr);
        auto* device = dynamic_cast<host::RecordingDevice*>(grGetDevice());
        if (level == nullptr || device == nullptr)
            return;
        recorder.armed = true;
        const std::vector<testkit::WorkPointFault> faults = testkit::WorkPointsOffTheirPictures(*level, *device);
        recorder.armed = false;
        for (const testkit::WorkPointFault& fault : faults)
            ADD_FAILURE() << "Level " << level->levelNumber << ": " << fault.text;
    }

    // The ring under a hovered object lies on the object's picture: the pointer, moved by the game's
    // input onto the middle of each picture that takes a press, brings up a ring whose drawn middle
    // is the picture's (without the smoke or dust it sends up), give or take a tenth of the width
    // and a twelfth of the height of the picture or of the ring, whichever is larger: the ring of a
    // narrow thing is wider than it, and a part standing out above or below what the ring is laid
    // by (a mill's sails over its roof) moves the middle up or down by more than that.
    // The number of rings looked at.
    int ExpectRingsOnTheirPictures(Game::Level& level)
    {
        int rings = 0;
        for (Game::MapObject* object : All<Game::MapObject>(level))
        {
            if (!object->glowOnHover || !object->hittable || object->Selection.Get() == nullptr)
                continue;
            recorder.armed = true;
            const testkit::DrawnPicture picture = testkit::DrawnBodyOf(level, *object, recorder);
            recorder.armed = false;
            if (picture.Empty())
                continue;
            const FloatPoint middle = picture.Centre();
            HandleGameMessage(appMsgMouseMove, 0, Point(int(middle.x), int(middle.y)));
            Game::ObjectSelection& ring = *object->Selection.Get();
            if (!RunUntil([&] { return ring.hoverFade >= 1.0f; }, 4) || !object->hovered)
                continue;
            recorder.armed = true;
            const testkit::DrawnPicture drawn = testkit::DrawnPictureOf(level, ring, recorder);
            recorder.armed = false;
            EXPECT_FALSE(drawn.Empty()) << testkit::NameOfObject(*object);
            if (drawn.Empty())
                continue;
            const FloatRect bounds = picture.Bounds(), around = drawn.Bounds();
            EXPECT_NEAR(middle.x, drawn.Centre().x, std::max(bounds.width, around.width) * 0.1f + 2.0f)
                << testkit::NameOfObject(*object);
            EXPECT_NEAR(middle.y, drawn.Centre().y, std::max(bounds.height, around.height) / 12.0f + 2.0f)
                << testkit::NameOfObject(*object);
            ++rings;
        }
        return rings;
    }

    // The objects the pointer rests on when the game's input puts it on the area's middle and a
    // quarter of the way in from each of its corners, in that order.
    static std::vector<Game::GameObject*> HoveredOver(Game::GameScreen& screen, const FloatRect& area)
    {
        std::vector<Game::GameObject*> under;
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.25f, 0.25f}, std::pair{0.75f, 0.25f},
                                     std::pair{0.25f, 0.75f}, std::pair{0.75f, 0.75f}})
        {
            HandleGameMessage(appMsgMouseMove, 0,
                              Point(int(area.x + area.width * fx), int(area.y + area.height * fy)));
            under.push_back(screen.hoveredObject.Get());
        }
        return under;
    }

    // The hint a player reads with the pointer resting on the middle of what shows of the object,
    // put there by the game's input: the title of its info window, read from the glyphs drawn for
    // it; empty when no window shows within the frames.
    std::string HintOf(Game::MapObject& object, int frames = 12)
    {
        const FloatPoint at = ShownMiddle(object);
        Game::PopUpWindow* window = nullptr;
        RunUntil(
            [&]
            {
                HandleGameMessage(appMsgMouseMove, 0, Point(int(at.x), int(at.y)));
                window = dynamic_cast<Game::PopUpWindow*>(object.InfoWindow.Get());
                return window != nullptr && window->shown;
            },
            frames);
        return window != nullptr && window->shown ? testkit::TitleOf(*window) : std::string();
    }

    // The words a talk's clip writes, as the comics' texts hold them.
    static std::u16string TalkWords(Game::NPCDialogVarnoke& dialog)
    {
        const N_Animation& root = *dialog.clip->root;
        if (root.children.Count() < 2 || CGlobalTextContainer::Current() == nullptr)
            return {};
        const char16_t* text = CGlobalTextContainer::Current()->GetText(root.children[1]->textIndex);
        return text != nullptr ? std::u16string(text) : std::u16string();
    }

    // Makes the game draw with OpenGL without a display, as it does under a window; false where the
    // machine has none.
    bool DrawOnOpenGl()
    {
        if (grGetDevice() == &recorder)
            grSetDevice(nullptr);
        return glTestWindow() != nullptr;
    }

    // The next frame as drawn, read back (0xAARRGGBB, rows from the top); false when the game draws
    // on the recording device.
    bool ReadFrame(std::vector<uint32_t>& argb)
    {
        Frame();
        if (dynamic_cast<host::RecordingDevice*>(grGetDevice()) != nullptr)
            return false;
        return grGetDevice()->ReadPixels(0, 0, 0, 1024, 768, argb);
    }

    // Frames until a question stands fully open on the current screen; null when none comes.
    Game::MessageBox* WaitForTheQuestion()
    {
        Game::MessageBox* question = nullptr;
        const auto open = [&]
        {
            auto* screen = dynamic_cast<Game::GameScreen*>(gGame->currentScreen.Get());
            question = nullptr;
            for (int32_t i = 0; screen != nullptr && question == nullptr && i < screen->objects.Count(); ++i)
                question = dynamic_cast<Game::MessageBox*>(screen->objects.ItemAt(i).Get());
            return question != nullptr && question->openValue >= 1.0f;
        };
        EXPECT_TRUE(RunUntil(open, 60));
        return open() ? question : nullptr;
    }

    // From the level through Escape and the pause menu's map button to the question whether to
    // leave, open in full; null when a step fails.
    Game::MessageBox* AskToLeaveForTheMap(Game::Level& level)
    {
        auto* gui = dynamic_cast<Game::GUI*>(level.panel.Get());
        EXPECT_NE(nullptr, gui);
        if (gui == nullptr)
            return nullptr;
        // Escape is the level's once its first seconds are over; a tip open over the level takes
        // the first one.
        EXPECT_TRUE(RunUntil([] { return !gGame->levelStart; }, 100));
        Game::PauseMenu* pause = nullptr;
        for (int i = 0; i < 4 && pause == nullptr; ++i)
        {
            Key(27);
            Frame();
            pause = dynamic_cast<Game::PauseMenu*>(gui->pauseMenu.Get());
        }
        EXPECT_NE(nullptr, pause);
        if (pause == nullptr || !RunUntil([&] { return pause->openValue >= 1.0f; }, 60))
            return nullptr;
        PressAt(OnScreen(*pause->mapButton.Get()));
        return WaitForTheQuestion();
    }

    // From the level through Escape, the pause menu's map button and the question's yes back to
    // the chapter map.
    void LeaveForTheMap(Game::Level& level)
    {
        Game::MessageBox* question = AskToLeaveForTheMap(level);
        ASSERT_NE(nullptr, question);
        PressAt(OnScreen(*question->yesButton.Get()));
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 60));
    }

    // A button of the screen's own list (not a dialog's) with the caption of the key.
    static Game::Button* MenuButton(Game::GameScreen& screen, const char* key)
    {
        const PoolWString caption = gGame->strings.GetText(PoolString(key));
        for (int32_t i = 0; i < screen.objects.Count(); ++i)
            if (auto* button = dynamic_cast<Game::Button*>(screen.objects.ItemAt(i).Get());
                button != nullptr && button->text == caption)
                return button;
        return nullptr;
    }

    template <class T> static std::vector<T*> All(const Game::Level& level)
    {
        std::vector<T*> found;
        for (int32_t i = 0; i < level.objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(level.objects.ItemAt(i).Get()))
                found.push_back(object);
        return found;
    }

    // Level 32's first totem, the one whose waking opens the way; null when there is none.
    static Game::Totem* FirstTotem(const Game::Level& level)
    {
        for (Game::Totem* totem : All<Game::Totem>(level))
            if (totem->Order() == 0)
                return totem;
        return nullptr;
    }

    // Whether the walk map's cell under the point (in level pixels) is blocked by an object.
    static bool Blocked(Game::Level& level, float x, float y)
    {
        auto* map = dynamic_cast<Game::LevelMap*>(level.levelMap.Get());
        const int column = int(x) * 102 / 1024, row = int(y) * 76 / 768;
        return (map->cellFlags.At(row * 102 + column) & 1) != 0;
    }

    // The goals panel's item of the goal type.
    static Game::GoalItem& Goal(int32_t type) { return *Game::CurrentGoalsPanel()->GetGoalItem(type).Get(); }

    // Once the unit is free and the object takes a press, a press where it is drawn; then frames
    // until done.
    void Order(Game::Level& level, Game::Human& unit, Game::MapObject& object,
               const std::function<bool()>& done, int limit = 1500)
    {
        ASSERT_TRUE(
            RunUntil([&] { return !unit.busy && object.NormalSelectable && !level.inputRestricted; }, 1500))
            << typeid(object).name();
        PressAt(ShownMiddle(object));
        Frame();
        ASSERT_TRUE(RunUntil(done, limit)) << typeid(object).name();
    }

    // Whether the level is still the screen: a press gone astray may have left it, and then
    // nothing of it may be read.
    static bool Shown(const Game::Level& level)
    {
        return gGame != nullptr && gGame->currentScreen.Get() == &level;
    }

    // Whether the level is played: shown, with no result dialog over it.
    static bool Playing(const Game::Level& level) { return Shown(level) && ResultDialog(level) == nullptr; }

    // A press on the object at the middle of what shows of it, made only while the level is played;
    // whether it was made.
    virtual bool PressWhilePlaying(Game::Level& level, Game::GameObject& object)
    {
        if (!Playing(level))
            return false;
        const bool pressed = PressAtWhile(ShownMiddle(object), [&] { return Playing(level); });
        Frame();
        return pressed;
    }

    // A talk or a scene that holds the level plays out; a tip that takes the presses gets the press
    // it asks for.
    void LetTheLevelGo(Game::Level& level)
    {
        RunUntil(
            [&] {
                return !Playing(level) ||
                       (All<Game::NPCDialogVarnoke>(level).empty() && !level.inputRestricted);
            },
            600);
        if (!Playing(level))
            return;
        if (Game::TutorialManager* tutorial = level.ClosedTutorialGate())
            if (auto* target = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()))
                PressWhilePlaying(level, *target);
    }

    // Whether every worker and druid of the level is home, with nothing to do.
    static bool UnitsIdle(const Game::Level& level)
    {
        for (Game::Worker* worker : All<Game::Worker>(level))
            if (worker->busy)
                return false;
        for (Game::Druid* druid : All<Game::Druid>(level))
            if (druid->busy)
                return false;
        return true;
    }

    // The first token of the kind once it lies still where it landed; null when none comes.
    template <class T> T* LandedToken(const Game::Level& level)
    {
        T* token = nullptr;
        float lastX = -1.0f, lastY = -1.0f;
        const bool landed = RunUntil(
            [&]
            {
                std::vector<T*> tokens = All<T>(level);
                token = tokens.empty() ? nullptr : tokens.front();
                if (token == nullptr)
                    return false;
                const bool still =
                    token->bounces == 2 && token->alpha >= 1.0f && token->x == lastX && token->y == lastY;
                lastX = token->x;
                lastY = token->y;
                return still;
            },
            600);
        return landed ? token : nullptr;
    }

    // The level's result dialog once it has opened; null before.
    static Game::LevelCompletedDialog* ResultDialog(const Game::Level& level)
    {
        std::vector<Game::LevelCompletedDialog*> open = All<Game::LevelCompletedDialog>(level);
        return open.empty() ? nullptr : open.front();
    }

    // Presses on ripe berry bushes, each once the workers are home, until the food goal is met or
    // the level is won; false when neither comes.
    bool GatherFood(Game::Level& level)
    {
        const auto met = [&] { return Goal(Game::GoalFood).IsReached() || ResultDialog(level) != nullptr; };
        Game::Bush* ripe = nullptr;
        const auto ready = [&]
        {
            ripe = nullptr;
            for (Game::Worker* worker : All<Game::Worker>(level))
                if (worker->busy)
                    return false;
            for (Game::Bush* bush : All<Game::Bush>(level))
                if (bush->fullness >= 1.0f)
                    ripe = bush;
            return ripe != nullptr;
        };
        for (int trip = 0; trip < 20; ++trip)
        {
            if (!RunUntil([&] { return met() || ready(); }, 800))
                return false;
            if (met())
                return true;
            ClickCentre(*ripe);
            Frame();
        }
        return false;
    }

    // With the set pieces' goals met, food is the last one: the berry bushes gathered until it is
    // met (the main building's income adds to it too), the level is won and its result dialog opens.
    void WinOnTheBushesFood(Game::Level& level)
    {
        ASSERT_TRUE(GatherFood(level));
        ASSERT_TRUE(RunUntil([&] { return ResultDialog(level) != nullptr; }, 400));
    }

    // A profile "Ada" as "players.xml" in the user folder before the program starts, as a player
    // who has played before leaves it: the levels of `ratings` (level number to stars, 0 open) in
    // every time mode, the others as a new profile has them.
    void WriteProfile(const std::map<int32_t, int32_t>& ratings)
    {
        std::string stats;
        for (const auto& [number, stars] : ratings)
            stats += " level_rating_" + std::to_string(number - 1) + "=\"" + std::to_string(stars) + "\"";
        std::string xml = "<players currentplayer=\"Ada\"><player name=\"Ada\" selectedmode=\"1\" fullscreen=\"0\">";
        for (const char* mode : {"relaxstats", "normalstats", "hardcorestats"})
            xml += std::string("<") + mode + stats + "/>";
        xml += "</player></players>";
        const fs::path folder = root / "config" / "Village";
        fs::create_directories(folder);
        std::ofstream(folder / "players.xml", std::ios::binary) << xml;
    }

    // What players.xml in the user folder holds, read as the game's file: the first profile's name,
    // its chosen mode, that mode's experience and level ratings (level 1 first); -99 where the file
    // has none.
    struct SavedProfile
    {
        PoolWString name;
        int32_t mode = -1;
        int32_t experience = -99;
        int32_t ratings[44];
    };

    static SavedProfile SavedOnDisk()
    {
        SavedProfile saved;
        std::fill(std::begin(saved.ratings), std::end(saved.ratings), -99);
        const char* const stats[3] = {"relaxstats", "normalstats", "hardcorestats"};
        XmlBinReader reader;
        reader.Open(PoolString("players.xml"), true);
        while (reader.Read())
        {
            if (reader.nodeType != XmlBinReader::NodeStart)
                continue;
            const std::string element = reader.GetElementName().ToLower().CStr();
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                const XmlBinAttribute& attribute = reader.GetAttribute(i);
                const std::string name = attribute.GetName().ToLower().CStr();
                const bool chosenStats = saved.mode >= 0 && saved.mode < 3 && element == stats[saved.mode];
                if (element == "player" && name == "name" && saved.name.IsEmpty())
                    saved.name = attribute.AsString();
                else if (element == "player" && name == "selectedmode" && saved.mode < 0)
                    saved.mode = attribute.AsInt();
                else if (chosenStats && name == "expirience" && saved.experience == -99)
                    saved.experience = attribute.AsInt();
                else if (chosenStats && name.rfind("level_rating_", 0) == 0)
                {
                    const int n = std::atoi(name.c_str() + 13);
                    if (n >= 0 && n < 44)
                        saved.ratings[n] = attribute.AsInt();
                }
            }
        }
        return saved;
    }

    // From the start to the main menu of a profile written before the start: no dialog opens.
    void RunToTheMainMenu()
    {
        ASSERT_EQ(0, appCreateWindow(HandleGameMessage, nullptr));
        RunGameInit();
        ASSERT_NE(nullptr, gGame);
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::StartScreen*>(gGame->currentScreen.Get()) != nullptr; }));
        auto* start = static_cast<Game::StartScreen*>(gGame->currentScreen.Get());
        ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && start->progressBar->value >= 1.0f; }));
        Click(512, 400);
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<Game::MainMenu*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        menu = static_cast<Game::MainMenu*>(gGame->currentScreen.Get());
        ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        ASSERT_NE(nullptr, gGame->currentPlayer.Get());
        EXPECT_EQ(nullptr, menu->newPlayerDialog.Get());
    }

    // A profile whose levels up to 40 are won (as the typed code that opens every level leaves
    // them), written before the program starts: from the main menu to the chapter map, a press on
    // the level's point, Start, its briefing waited out and the level open; null when a step fails.
    Game::Level* OpenFromTheMap(int32_t number)
    {
        Game::Map* map = ChooseOnTheMap(number);
        if (map == nullptr)
            return nullptr;
        Game::Level* level = StartTheSelectedLevel(*map);
        EXPECT_TRUE(level != nullptr && level->levelNumber == number);
        for (int i = 0; i < 6; ++i)
            Frame();
        return level;
    }

    // The same profile, from the main menu to the chapter map with the level's point pressed; null
    // when a step fails.
    Game::Map* ChooseOnTheMap(int32_t number)
    {
        std::map<int32_t, int32_t> ratings;
        for (int32_t n = 1; n <= 40; ++n)
            ratings[n] = 3;
        BeforeTheMap(ratings);
        WriteProfile(ratings);
        RunToTheMainMenu();
        if (HasFatalFailure())
            return nullptr;
        ClickCentre(*menu->playButton.Get());
        return PressThePointOnTheMap(number);
    }

    // Once the chapter map comes on the screen: its fade waited out and the level's point pressed;
    // null when a step fails.
    Game::Map* PressThePointOnTheMap(int32_t number)
    {
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<Game::Map*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        auto* map = dynamic_cast<Game::Map*>(gGame->currentScreen.Get());
        if (map == nullptr)
            return nullptr;
        EXPECT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        Game::MapPoint* point = PointOnTheMap(*map, number);
        EXPECT_NE(nullptr, point);
        if (point == nullptr)
            return nullptr;
        ClickCentre(*point);
        Frame();
        EXPECT_EQ(number, map->selectedLevel);
        return map;
    }

    // The chapter map's point of the level; null when the map has none.
    static Game::MapPoint* PointOnTheMap(Game::Map& map, int32_t number)
    {
        for (int32_t i = 0; i < map.points.Count(); ++i)
            if (auto* p = dynamic_cast<Game::MapPoint*>(map.points.At(i).Get()); p != nullptr && p->level == number)
                return p;
        return nullptr;
    }

    // The result dialog open in full and landed: its upper button, "next", which leads to the map.
    Game::Button* NextButtonOf(Game::LevelCompletedDialog& dialog)
    {
        float lastY = -10000.0f;
        EXPECT_TRUE(RunUntil(
            [&]
            {
                const bool landed = dialog.openValue >= 1.0f && dialog.y >= 0.0f && dialog.y == lastY;
                lastY = dialog.y;
                return landed;
            },
            200));
        Game::Button* next = nullptr;
        for (int32_t i = 0; i < dialog.children.Count(); ++i)
            if (auto* button = dynamic_cast<Game::Button*>(dialog.children.items.ItemAt(i).Get()))
                if (next == nullptr || button->y < next->y)
                    next = button;
        return next;
    }

    // From the chapter map, the point already chosen: Start, the briefing waited out and pressed
    // away, and the level open with its fade done; null when a step fails.
    Game::Level* StartTheSelectedLevel(Game::Map& map)
    {
        Game::BriefingScreen* briefing = BriefingOfTheSelectedLevel(map);
        return briefing != nullptr ? LeaveTheBriefing() : nullptr;
    }

    // From the chapter map, the point already chosen: Start, and the briefing waited out; null when
    // it does not come.
    Game::BriefingScreen* BriefingOfTheSelectedLevel(Game::Map& map)
    {
        const int32_t number = map.selectedLevel;
        ClickCentre(*map.startButton.Get());
        EXPECT_TRUE(
            RunUntil([] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        auto* briefing = dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
        if (briefing == nullptr)
            return nullptr;
        EXPECT_EQ(number, briefing->level);
        EXPECT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
        return briefing;
    }

    // The briefing pressed away, and the level open with its fade done; null when a step fails.
    Game::Level* LeaveTheBriefing()
    {
        Click(512, 400);
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) != nullptr; }, 200));
        auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
        EXPECT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
        ExpectPressesWhereDrawn();
        ExpectWorkPointsAtTheirPictures();
        return level;
    }

    // A copy of the sample tree with one text of one of its files replaced, made the program's
    // folder before the game starts.
    void UseTreeWithText(const fs::path& file, const std::string& from, const std::string& to)
    {
        const fs::path changed = root / "changed";
        fs::create_directories(root);
        fs::copy(tree, changed, fs::copy_options::recursive);
        std::ifstream in(changed / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        text.replace(at, from.size(), to);
        std::ofstream(changed / file, std::ios::binary | std::ios::trunc) << text;
        tree = changed;
        appSetProgramFolder((tree.string() + "/").c_str());
        fileForgetListings();
    }

    // What the test's profile holds beyond the won levels (level number to stars, 0 open).
    virtual void BeforeTheMap(std::map<int32_t, int32_t>& /*ratings*/) {}

    // The text of the first file of the name under this test's folders; empty when there is none.
    std::string FileUnderRoot(const char* name) const
    {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().filename() == name)
            {
                std::ifstream in(entry.path(), std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
        return std::string();
    }

    // The engine's debug log of the run, found under this test's user folders.
    std::string DebugLog() const { return FileUnderRoot("Log.txt"); }

    fs::path root;
    fs::path tree;
    // The game's random seed this test started from.
    uint32_t seed = 0;
    Game::MainMenu* menu = nullptr;
    // What the game draws when the test gives it no device of its own: the check of the presses
    // reads the objects' pictures from it.
    testkit::ArmedRecorder recorder;
    // The objects already told of as pressed off their pictures.
    std::set<int32_t> pressFaults;
};
} // namespace gamerun
