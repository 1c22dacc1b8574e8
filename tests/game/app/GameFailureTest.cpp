// A file the game needs and cannot load ends the program as before, but never silently: the
// program's entry points name the file in a message box (standard error without a display), in the
// debug log and in the crash report's note. A fatal end keeps what a quit keeps.
#include "GameRunFixture.h"

#include "core/FailedCheck.h"
#include "core/PoolArray.h"
#include "engine/app/CrashReport.h"
#include "game/app/GameFailure.h"
#include "game/buildings/Bush.h"
#include "game/gui/ModeDialog.h"
#include "game/hud/TutorialManager.h"
#include "game/presentation/Commix.h"
#include "game/quests/TimeArtefact.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/Map.h"
#include "game/units/Worker.h"
#include "host/CrashHandler.h"
#include "host/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using gamerun::GameRunTest;
namespace fs = std::filesystem;

// The texts of the message boxes shown while it lives, answered at once.
struct MessageBoxes
{
    MessageBoxes()
    {
        host::setMessageBoxHook(
            [this](const std::string&, const std::string& text, host::MessageBoxButtons)
            {
                texts.push_back(text);
                return host::MessageBoxAnswer::Ok;
            });
    }
    ~MessageBoxes() { host::setMessageBoxHook(nullptr); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    std::vector<std::string> texts;
};

class GameFailureTest : public GameRunTest
{
protected:
    // Where the entry is listed in the folder itself in a folder index, whose directories nest as
    // the path's do; npos when it is not. An entry of the same name in another folder is not it.
    static size_t FolderEntry(const std::string& index, const fs::path& folder, const std::string& entry)
    {
        size_t from = 0;
        // The first tag that starts as wanted on the level of the directory the search is in.
        const auto onThisLevel = [&](const std::string& wanted)
        {
            int depth = 0;
            for (size_t at = index.find('<', from); at != std::string::npos; at = index.find('<', at + 1))
            {
                if (depth == 0 && index.compare(at, wanted.size(), wanted) == 0)
                    return at;
                if (index.compare(at, 12, "</directory>") == 0 && --depth < 0)
                    break;
                if (index.compare(at, 11, "<directory ") == 0)
                    ++depth;
            }
            return std::string::npos;
        };
        for (const fs::path& part : folder)
        {
            const std::string open = "<directory name=\"" + part.string() + "\">";
            const size_t at = onThisLevel(open);
            if (at == std::string::npos)
                return at;
            from = at + open.size();
        }
        return onThisLevel(entry);
    }

    // A copy of the sample tree whose index file lacks one entry (or has the replacement in its
    // place), made the program's folder. The entry is the first in the text, or the one listed in
    // the folder named.
    void UseTreeWithoutEntry(const fs::path& indexFile, const std::string& entry,
                             const fs::path& removedFile = {}, const std::string& replacement = {},
                             const fs::path& listedIn = {})
    {
        const fs::path cut = root / "cut";
        fs::create_directories(root);
        fs::copy(tree, cut, fs::copy_options::recursive);
        if (!removedFile.empty())
        {
            ASSERT_TRUE(fs::remove(cut / removedFile)) << removedFile;
        }
        const fs::path index = cut / indexFile;
        std::ifstream in(index, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const size_t at = listedIn.empty() ? text.find(entry) : FolderEntry(text, listedIn, entry);
        ASSERT_NE(std::string::npos, at) << entry;
        text.replace(at, entry.size(), replacement);
        std::ofstream(index, std::ios::binary | std::ios::trunc) << text;
        appSetProgramFolder((cut.string() + "/").c_str());
        fileForgetListings();
    }

    // A copy of the sample tree whose animation index lacks one entry.
    void UseTreeWithout(const std::string& animationEntry)
    {
        UseTreeWithoutEntry(fs::path("data") / "animations.xml",
                            "<animation filename=\"" + animationEntry + "\"/>");
    }

    // In a death test's child: the run's folders become those of the test that started it (named
    // by the environment), so that its logs and crash report stay for that test to read and are
    // removed with its folder; a tree the run wrote for itself is copied there first.
    void UseTheStartingTestsFolders()
    {
        const char* starter = std::getenv("VG_FAILURE_TEST_ROOT");
        if (starter == nullptr || root == fs::path(starter))
            return;
        const fs::path own = root;
        root = starter;
        if (tree.string().rfind(own.string(), 0) == 0)
        {
            const fs::path copied = root / "tree";
            fs::copy(tree, copied, fs::copy_options::recursive);
            tree = copied;
        }
        std::error_code ec;
        fs::remove_all(own, ec);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        appResetFolders();
        appResetLogs();
        iniClearCache();
        appSetProgramFolder((tree.string() + "/").c_str());
        fileForgetListings();
    }

    // A copy of the tree without one of its files, and without its entry in the folder index.
    void UseTreeWithoutFile(const std::string& folder, const std::string& file)
    {
        UseTreeWithoutEntry(fs::path("data") / "directories.xml", "<file name=\"" + file + "\"/>",
                            fs::path(folder) / file, {}, folder);
    }

    // The text of the first crash report under the run's folders; empty when none was written.
    std::string CrashReport() const { return FileUnderRoot("dump0.0.0.dmp"); }

    // Level 2 not won yet, as a player meets it first.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override { ratings[2] = 0; }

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
    MessageBoxes caught;
    const std::vector<std::string>& boxes = caught.texts;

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
    MessageBoxes caught;
    const std::vector<std::string>& boxes = caught.texts;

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

// A level load tries side tiles a tree may lack; that tolerated miss must not name a later failure
// of the same frame.
TEST_F(GameFailureTest, ATileTheLevelDoesWithoutDoesNotNameALaterFailureOfTheSameFrame)
{
    UseTreeWithout("data\\images\\levels\\level_02\\ground_01.xml");
    if (HasFatalFailure())
        return;
    MessageBoxes caught;
    const std::vector<std::string>& boxes = caught.texts;
    Game::Map* map = ChooseOnTheMap(2);
    ASSERT_NE(nullptr, map);
    ClickCentre(*map->startButton.Get());
    ASSERT_TRUE(RunUntil(
        [] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
    ASSERT_TRUE(RunUntil([&] { return gGame->fade < 0.0f && briefing->bar->value >= 1.0f; }, 400));
    Click(512, 400);

    // The frame that loads the level fails after the load, as a fault of its first update would.
    Game::Level* level = nullptr;
    for (int i = 0; i < 200 && level == nullptr; ++i)
    {
        gamerun::gNow += 170;
        try
        {
            Game::GuardedGameCall(
                []
                {
                    const int32_t result = RunGameFrame();
                    if (dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) != nullptr)
                        throw 5;
                    return result;
                });
        }
        catch (int)
        {
            level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
        }
    }
    ASSERT_NE(nullptr, level);
    // The tree has no first side tile: the load met the miss and went on.
    EXPECT_EQ(0, level->sideTiles.Count());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("The game has stopped: int 5 was thrown.", boxes[0]);
    ASSERT_TRUE(appWriteCrashDump(SIGABRT, nullptr));
    const std::string report = CrashReport();
    EXPECT_NE(std::string::npos, report.find("while: Stopped: int 5 was thrown\n")) << report;
    EXPECT_EQ(std::string::npos, report.find("ground_01")) << report;
}

// Level 2's briefing writes its goals in the font the tree lacks: the game stops naming it rather
// than drawing the texts as nothing.
TEST_F(GameFailureTest, WithoutAFontsDescriptionTheBriefingStopsTheGameNamingTheFont)
{
    UseTreeWithoutFile("data/fonts", "arial17.font");
    if (HasFatalFailure())
        return;
    MessageBoxes caught;
    const std::vector<std::string>& boxes = caught.texts;
    Game::Map* map = ChooseOnTheMap(2);
    ASSERT_NE(nullptr, map);
    ClickCentre(*map->startButton.Get());
    EXPECT_TRUE(boxes.empty());

    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i)
        failed = GuardedFrameFails();
    ASSERT_TRUE(failed);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos,
              boxes[0].find("could not be loaded (missing or damaged):\nfont Data\\Fonts\\arial17.font"))
        << boxes[0];
    EXPECT_NE(std::string::npos, DebugLog().find("Stopped: the font Data\\Fonts\\arial17.font"))
        << DebugLog();
}
} // namespace

// The druid's magic flowers on level 2 give time back with an effect: without its file the press
// ends the program, as the program runs it, with one message naming the file, the logs and the
// crash report saying so, and an exit status that is not a signal.
TEST_F(GameFailureTest, WithoutTheReturnedTimeEffectTheMagicFlowersEndTheProgramNamingTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test's body again: the folder named is the first run's.
    setenv("VG_FAILURE_TEST_ROOT", root.c_str(), 0);
    const auto playToTheFlowers = [&]
    {
        UseTheStartingTestsFolders();
        UseTreeWithoutFile("data/particles", "green_time.pyro");
        Game::Level* level = OpenFromTheMap(2);
        auto* tutorial =
            level != nullptr ? dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get()) : nullptr;
        if (tutorial == nullptr || !RunUntil([&] { return tutorial->IsTipOpen(); }, 50))
            _exit(90);
        // The tip's bush first, then the flowers for the druid.
        for (Game::Bush* bush : All<Game::Bush>(*level))
            if (bush->placementRecord != nullptr && bush->placementRecord->x == 570 &&
                bush->placementRecord->y == 455)
                ClickCentre(*bush);
        Frame();
        std::vector<Game::Worker*> workers = All<Game::Worker>(*level);
        if (workers.empty() || !RunUntil([&] { return !workers.front()->busy; }, 600))
            _exit(91);
        std::vector<Game::TimeArtefact*> flowers = All<Game::TimeArtefact>(*level);
        if (flowers.empty())
            _exit(92);
        ClickCentre(*flowers.front());
        // From here the frames go through the guard of the program's entry point, and nothing
        // catches what leaves it.
        []() noexcept
        {
            for (int i = 0; i < 2000; ++i)
            {
                gamerun::gNow += 170;
                Game::GuardedGameCall([] { return RunGameFrame(); });
            }
        }();
        _exit(93);
    };
    const std::string box =
        "The game has stopped: this file could not be loaded (missing or damaged): particle file "
        "data\\particles\\green_time.pyro";
    EXPECT_EXIT(playToTheFlowers(), testing::ExitedWithCode(host::kUncaughtThrowStatus),
                testing::Truly(
                    [&](const std::string& output)
                    {
                        // One box, shown on standard error where no display is.
                        const size_t first = output.find(box);
                        return first != std::string::npos &&
                               output.find("The game has stopped", first + 1) == std::string::npos;
                    }));
    unsetenv("VG_FAILURE_TEST_ROOT");
    const std::string stopped =
        "Stopped: the particle file data\\particles\\green_time.pyro could not be loaded (int 0";
    // The debug log wraps its lines: the file's name is on the first.
    EXPECT_NE(std::string::npos,
              DebugLog().find("Stopped: the particle file data\\particles\\green_time.pyro\n"))
        << DebugLog();
    const std::string report = CrashReport();
    EXPECT_NE(std::string::npos, report.find("while: " + stopped)) << report;
}

namespace
{
// A level object whose update reads past the end of its list, as a bounds fault in a real one would.
class Overreacher : public Game::GameObject
{
public:
    void Update(float) override
    {
        PoolArray<int32_t> list;
        list.Append(7);
        (void)list.At(1);
    }
};
} // namespace

TEST_F(GameFailureTest, ABoundsFailureInALevelObjectsUpdateIsReportedWithTheCheckAndTheObject)
{
    MessageBoxes caught;
    const std::vector<std::string>& boxes = caught.texts;
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    Handle<Overreacher> faulty = CreateObject<Overreacher>();
    faulty->x = 300.0f;
    faulty->y = 200.0f;
    level->AddObject(faulty);

    ASSERT_TRUE(GuardedFrameFails());
    ASSERT_EQ(1u, boxes.size());
    const std::string what =
        "int 0 was thrown (the check of the PoolArray index 1 against a count of 1 failed while "
        "updating (anonymous namespace)::Overreacher at (300, 200) on level 2)";
    EXPECT_NE(std::string::npos, boxes[0].find(what)) << boxes[0];
    // The report the crash handler writes carries it on its "while:" line.
    ASSERT_TRUE(appWriteCrashDump(SIGABRT, nullptr));
    const std::string report = CrashReport();
    EXPECT_NE(std::string::npos, report.find("while: Stopped: " + what + "\n")) << report;
    level->RemoveObjectAt(level->objects.IndexOf(faulty));
}

namespace
{
// A screen's object whose link release fails after noting a file and a check of its own.
class FailingRelease : public Game::GameObject
{
public:
    void ReleaseLinks() override
    {
        Game::NoteUnloadableFile("animation", "data\\images\\tolerated");
        NoteFailedCheck("PoolArray", 5, 2);
        throw 0;
    }
};
} // namespace

// The game's end and a screen's end each go on past a failure of their own (a players' file that
// cannot be written, an object whose links fail to go). Met within a call that another failure
// ends, they leave that failure's notes as they found them: its report names its file and check.
TEST_F(GameFailureTest, TheEndsOfTheGameAndOfAScreenKeepTheNotesOfTheFailureThatEndsTheCall)
{
    MessageBoxes caught;
    std::vector<std::string>& boxes = caught.texts;
    WriteProfile({});
    RunToTheMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    // A folder stands where the players' file is written first: the game's last save fails.
    fs::create_directories(root / "config" / "Village" / "players.xml.tmp" / "held");
    struct Case
    {
        const char* what;
        void (*end)();
    };
    const Case cases[] = {
        {"a screen",
         []
         {
             Handle<Game::GameScreen> screen = CreateObject<Game::GameScreen>();
             screen->AddObject(CreateObject<FailingRelease>());
         }},
        {"the game", [] { RunGameDone(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_THROW(Game::GuardedGameCall(
                         [&]() -> int
                         {
                             Game::NoteUnloadableFile("animation", "data\\images\\needed");
                             NoteFailedCheck("PoolArray", 1, 1);
                             c.end();
                             throw 0;
                         }),
                     int);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("animation data\\images\\needed")) << boxes[0];
        const std::string log = DebugLog();
        const size_t stopped = log.rfind("Stopped: ");
        ASSERT_NE(std::string::npos, stopped) << log;
        EXPECT_NE(std::string::npos, log.find("PoolArray 1 against a count of 1", stopped)) << log;
        EXPECT_EQ(std::string::npos, log.find("tolerated", stopped)) << log;
    }
    EXPECT_EQ(nullptr, gGame);
    const std::string log = DebugLog();
    EXPECT_NE(std::string::npos, log.find("A screen's object failed to release its links")) << log;
    EXPECT_NE(std::string::npos, log.find("Cannot save players.xml")) << log;
    appShutdown();
}

// An animation index listed twice in the tree's list stops the start as any file the game cannot
// load does: one message naming the index, the report saying so, and exit status 3.
TEST_F(GameFailureTest, AnAnimationIndexListedTwiceEndsTheStartNamingTheIndex)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VG_FAILURE_TEST_ROOT", root.c_str(), 0);
    const std::string entry = "<animation filename=\"data\\images\\gui\\npcdialog\\frame.xml\"/>";
    const auto start = [&]
    {
        UseTheStartingTestsFolders();
        UseTreeWithoutEntry(fs::path("data") / "animations.xml", entry, {}, entry + entry);
        if (appCreateWindow(HandleGameMessage, nullptr) != 0)
            _exit(90);
        []() noexcept { Game::GuardedGameCall([] { RunGameInit(); }); }();
        _exit(93);
    };
    const std::string box =
        "The game has stopped: this file could not be loaded (missing or damaged): animation "
        "index data\\images\\gui\\npcdialog\\frame.xml";
    EXPECT_EXIT(
        start(), testing::ExitedWithCode(host::kUncaughtThrowStatus),
        testing::Truly([&](const std::string& output) { return output.find(box) != std::string::npos; }));
    unsetenv("VG_FAILURE_TEST_ROOT");
    EXPECT_NE(std::string::npos, DebugLog().find("is already defined by")) << DebugLog();
    const std::string report = CrashReport();
    EXPECT_NE(std::string::npos,
              report.find(
                  "while: Stopped: the animation index data\\images\\gui\\npcdialog\\frame.xml could not be "
                  "loaded (int 0"))
        << report;
}

namespace
{
// Devices as a display that has no full-screen mode gives them: each one asked for full screen is
// refused, a windowed one is made.
void RefuseFullScreenDevices(host::RecordingDevice& device)
{
    device.config.acceptCreate = [](uint32_t, int)
    {
        bool full = false;
        grGetMode(nullptr, nullptr, nullptr, &full);
        return !full;
    };
}

// In a death test's child (which runs the test's body again) rather than in the test that starts
// it: the folder the starting test named is not its own.
bool InAChildOfTheStartingTest(const fs::path& root)
{
    const char* starter = std::getenv("VG_FAILURE_TEST_ROOT");
    return starter != nullptr && root != fs::path(starter);
}

// The first profile's screen mode in the user's players.xml, read as the game's file: 1 full
// screen, 0 windowed, -1 when the file has none.
int SavedFullScreen()
{
    XmlBinReader reader;
    reader.Open(PoolString("players.xml"), true);
    while (reader.Read())
        if (reader.nodeType == XmlBinReader::NodeStart &&
            reader.GetElementName().ToLower().CStr() == std::string("player"))
            for (int32_t i = 0; i < reader.attributeCount; ++i)
                if (reader.GetAttribute(i).GetName().ToLower().CStr() == std::string("fullscreen"))
                    return reader.GetAttribute(i).AsBool() ? 1 : 0;
    return -1;
}

const char* const kNoDeviceMessage =
    "Error: The program needs video hardware supported DirectX 8.0 or higher version";
} // namespace

// A switch of the screen mode on a level that no device takes ends the program with the renderer's
// message; before it ends it keeps what a quit keeps: the experience earned on the level since the
// last save in the players' file, the window's place in the user's settings, and in both the mode
// last shown: the next start, on the same display, opens in it and reaches the main menu.
TEST_F(GameFailureTest, AModeSwitchNoDeviceTakesEndsTheProgramKeepingTheEarnedExperienceAndTheWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VG_FAILURE_TEST_ROOT", root.c_str(), 0);
    // In the child, once it has taken the first run's folders.
    const auto settings = [&] { return (root / "config" / "Village" / "profgame.ini").string(); };
    const auto playAndSwitch = [&]
    {
        UseTheStartingTestsFolders();
        // The window's place as the run before left it.
        std::ofstream(settings(), std::ios::binary)
            << "[main]\r\nsync=0\r\nx=37\r\ny=21\r\nxs=1024\r\nys=768\r\n";
        iniClearCache();
        RefuseFullScreenDevices(recorder);
        // The profile plays windowed.
        Game::Level* level = OpenFromTheMap(1);
        if (level == nullptr || HasFailure())
            _exit(90);
        // A ripe bush pressed: the worker's gathering earns experience.
        Game::PlayerStats& stats = *gGame->currentPlayer->GetCurrentStats().Get();
        Game::Bush* ripe = nullptr;
        const auto ready = [&]
        {
            for (Game::Bush* bush : All<Game::Bush>(*level))
                if (bush->fullness >= 1.0f)
                    ripe = bush;
            return ripe != nullptr;
        };
        if (!RunUntil(ready, 800))
            _exit(91);
        ClickCentre(*ripe);
        if (!RunUntil([&] { return stats.Expirience > 0; }, 800))
            _exit(92);
        std::fprintf(stderr, "earned: %d\n", int(stats.Expirience));
        // Alt+Enter, and no full-screen device comes.
        HandleGameMessage(appMsgKeyDown, 13, 1 << 29);
        HandleGameMessage(appMsgKeyUp, 13, 1 << 29);
        for (int i = 0; i < 10; ++i)
            Frame();
        _exit(93);
    };
    int32_t earned = 0;
    EXPECT_EXIT(playAndSwitch(), testing::ExitedWithCode(1),
                testing::Truly(
                    [&](const std::string& output)
                    {
                        const size_t at = output.find("earned: ");
                        if (at != std::string::npos)
                            earned = std::atoi(output.c_str() + at + 8);
                        return output.find(kNoDeviceMessage) != std::string::npos;
                    }));
    if (!InAChildOfTheStartingTest(root))
    {
        EXPECT_GT(earned, 0);
        EXPECT_EQ(earned, SavedOnDisk().experience);
        EXPECT_EQ(0, SavedFullScreen());
        // The mode last shown, the place read at the start (a full-screen window's own is not
        // taken), the size.
        iniClearCache();
        const std::string file = settings();
        for (const auto& [key, value] :
             {std::pair{"FullScreen", 0}, {"x", 37}, {"y", 21}, {"xs", 1024}, {"ys", 768}})
            EXPECT_EQ(value, iniGetInt(file.c_str(), "main", key, -1)) << key;
    }

    // The next start on the same display.
    const auto startAgain = [&]
    {
        UseTheStartingTestsFolders();
        RefuseFullScreenDevices(recorder);
        RunToTheMainMenu();
        if (HasFailure())
            _exit(94);
        bool full = true;
        grGetMode(nullptr, nullptr, nullptr, &full);
        std::fprintf(stderr, "main menu, %s, experience %d\n", full ? "full screen" : "windowed",
                     int(gGame->currentPlayer->GetCurrentStats()->Expirience));
        _exit(0);
    };
    EXPECT_EXIT(startAgain(), testing::ExitedWithCode(0),
                testing::HasSubstr("main menu, windowed, experience " + std::to_string(earned)));
    unsetenv("VG_FAILURE_TEST_ROOT");
}

// A start that no device takes ends before any screen stood: the players' file stays as it was
// read, even one cut short whose profiles were read in part, and the next start finds it so.
TEST_F(GameFailureTest, AStartNoDeviceTakesLeavesAPlayersFileReadInPartAsItWas)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VG_FAILURE_TEST_ROOT", root.c_str(), 0);
    // A whole profile, then one cut in its statistics.
    WriteProfile({{1, 3}, {2, 0}});
    const fs::path file = root / "config" / "Village" / "players.xml";
    std::ifstream in(file, std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const size_t end = xml.find("</player>");
    ASSERT_NE(std::string::npos, end);
    xml.insert(end + 9, "<player name=\"Bo\" selectedmode=\"2\"><relaxstats expirience=\"40\" level_rati");
    xml.erase(xml.find("level_rati", end) + 10);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << xml;
    const auto start = [&]
    {
        UseTheStartingTestsFolders();
        recorder.config.acceptCreate = [](uint32_t, int) { return false; };
        if (appCreateWindow(HandleGameMessage, nullptr) != 0)
            _exit(90);
        RunGameInit();
        _exit(93);
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(1), testing::HasSubstr(kNoDeviceMessage));
    unsetenv("VG_FAILURE_TEST_ROOT");
    std::ifstream after(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(after)), {});
    // The file rewritten is binary: its size says enough.
    EXPECT_TRUE(kept == xml) << "players.xml is now " << kept.size() << " bytes, " << xml.size() << " before";

    // Started again where devices are made: the whole profile is there to play on, windowed.
    RunToTheMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(PoolWString::Equals(gGame->currentPlayer->Name, PoolWString(u"Ada")));
    EXPECT_EQ(0, FullScreenFlag);
}
