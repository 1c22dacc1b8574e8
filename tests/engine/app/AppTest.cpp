/*
 * Tests the application layer end to end: start-up, the main loop, event delivery, shutdown,
 * settings files, the single-instance guard, icons, message boxes and language choice. The AppTest
 * fixture points the config, data and program folders into a temporary folder named after the
 * process id. It writes a default game.ini and resets the recording game, the app state and the
 * media links. It also replaces the message-box hook with one that records each box and answers
 * Ok. Tests that need a window call startWithWindow first and then runGame. That way the game's
 * init, frame and done callbacks are logged in the order the engine calls them.
 */
#include "testkit/RecordingGame.h"

#include "engine/font/FontManager.h"
#include "engine/app/App.h"
#include "engine/app/AppMedia.h"
#include "engine/config/AppSettings.h"
#include "engine/app/AppState.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/text/LanguageCodes.h"
#include "engine/text/Localisation.h"
#include "engine/app/MainLoop.h"
#include "engine/input/Mouse.h"
#include "engine/files/ResManager.h"
#include "engine/app/Singleton.h"
#include "engine/app/Timer.h"
#include "engine/app/WndProc.h"
#include "host/Clock.h"
#include "host/MessageBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// One message box as the hook received it.
struct Box
{
    std::string caption;
    std::string text;
    host::MessageBoxButtons buttons;
};

namespace fs = std::filesystem;

// Creates any missing parent folders, then replaces the whole file with text.
void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every file the engine reads or writes stays in a folder of this test.
        root = fs::temp_directory_path() / ("village-app-test-" + std::to_string(getpid()));
        // Clears anything left in the folder by an earlier process with the same id.
        fs::remove_all(root);
        fs::create_directories(root / "program");
        // The engine's user folders follow these variables, so the profile file and other writes
        // land under root.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        appSetProgramFolder((root / "program").c_str());
        writeGameIni("[main]\nname=Village test\nxs=320\nys=200\nx=-1\ny=-1\n");
        recordingGame().reset();
        appResetState();
        appResetMediaLinks();
        // The hook records every box and answers Ok, so no test waits for a real dialog.
        host::setMessageBoxHook(
            [this](const std::string& c, const std::string& t, host::MessageBoxButtons b)
            {
                boxes.push_back({c, t, b});
                return host::MessageBoxAnswer::Ok;
            });
    }
    void TearDown() override
    {
        host::setMessageBoxHook({});
        appResetState();
        iniClearCache();
        fs::remove_all(root);
    }

    void writeGameIni(const std::string& text)
    {
        writeFile(root / "program" / "game.ini", text);
        // Clearing the cache makes the next read see the new text instead of a cached copy.
        iniClearCache();
    }

    // Start-up with a window, as the settings of a named game give it.
    void startWithWindow(bool alwaysActive = false)
    {
        // The replacement text drops x=-1 and y=-1 and adds AlwaysActive=1.
        if (alwaysActive)
            writeGameIni("[main]\nname=Village test\nxs=320\nys=200\nAlwaysActive=1\n");
        // appCreateWindow returns 0 on success, and appGetWindow then returns the window it made.
        ASSERT_EQ(appCreateWindow(GameMessage, nullptr), 0);
        ASSERT_NE(appGetWindow(), nullptr);
    }

    // The game's side of one run after start-up.
    void runGame()
    {
        // The main loop keeps calling GameFrame until it returns nonzero or the window closes.
        // Only then do done and shutdown follow.
        GameInit();
        appRunMainLoop(GameFrame);
        GameDone();
        appShutdown();
    }

    fs::path root;
    std::vector<Box> boxes;
};

// Queued events are read by the main loop on its next turn.
void pushWindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void pushKey(SDL_Scancode sc, SDL_Keycode sym)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

std::string uniqueId(const char* what)
{
    // The process id keeps identifiers from clashing between test processes run at the same time.
    return std::string("village-test-") + what + "-" + std::to_string(getpid());
}

} // namespace

TEST_F(AppTest, WithoutAWindowTheGameStillInitsAndEnds)
{
    // This game.ini has no name key, so no window is created.
    writeGameIni("[main]\nxs=320\n");
    std::string id = uniqueId("nowindow");
    EXPECT_EQ(appMain(nullptr, nullptr, "", 0, id.c_str()), 0);
    std::vector<std::string> want = {"init", "done"};
    EXPECT_EQ(recordingGame().log, want);
    EXPECT_EQ(appGetWindow(), nullptr);
    // The guard went with the shutdown.
    host::SingleInstance again;
    // A fresh guard sees no other copy running, which shows that shutdown released the id.
    EXPECT_FALSE(again.otherRunning(id));
}

TEST_F(AppTest, FramesRunUntilTheGameAsksToEndAfterPendingInput)
{
    startWithWindow();
    recordingGame().onFrame = [](int frame)
    {
        // The key is pushed during frame 1, and the log shows it reaching the game as message 256
        // before frame 2. Frame 2 then returns 1 to end the run.
        if (frame == 1)
            pushKey(SDL_SCANCODE_SPACE, SDLK_SPACE);
        return frame == 2 ? 1 : 0;
    };
    runGame();
    std::vector<std::string> want = {"init", "frame", "msg 256", "frame", "done"};
    EXPECT_EQ(recordingGame().log, want);
    // Only the message number and the key code 32 are checked. The third value is compared with
    // itself.
    EXPECT_EQ(recordingGame().messages[0], (std::vector<int>{256, 32, recordingGame().messages[0][2]}));
    EXPECT_EQ(appGetWindow(), nullptr);
}

TEST_F(AppTest, ClosingTheWindowEndsTheLoopLikeTheGameDoes)
{
    startWithWindow();
    recordingGame().onFrame = [](int frame)
    {
        // The close event pushed during frame 1 stops the loop before a second frame, and done is
        // still called.
        if (frame == 1)
            pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        return 0;
    };
    runGame();
    EXPECT_EQ(recordingGame().frames, 1);
    EXPECT_EQ(recordingGame().log.back(), "done");
}

TEST_F(AppTest, InputBeforeTheMainLoopIsDropped)
{
    startWithWindow();
    recordingGame().onInit = []
    {
        // Both messages sent during GameInit are dropped, including the power notification. Only
        // the 'B' sent from within a frame reaches the game.
        appWndProc(host::msg::KeyDown, 'A', 0);
        appWndProc(host::msg::PowerBroadcast, host::param::PowerSuspend, 0);
    };
    recordingGame().onFrame = [](int)
    {
        appWndProc(host::msg::KeyDown, 'B', 0);
        return 1;
    };
    runGame();
    ASSERT_EQ(recordingGame().messages.size(), 1u);
    EXPECT_EQ(recordingGame().messages[0][1], 'B');
}

TEST_F(AppTest, AnInactiveWindowWaitsForTheNextEvent)
{
    startWithWindow();
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::thread waker;
    recordingGame().onFrame = [&](int frame)
    {
        if (frame == 1)
        {
            first = host::Clock::nowMs();
            // Losing focus makes the loop wait. The focus-gained event pushed 300 ms later by the
            // waker thread is what allows frame 2 to run.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            waker = std::thread(
                []
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                });
            return 0;
        }
        second = host::Clock::nowMs();
        return 1;
    };
    runGame();
    waker.join();
    EXPECT_EQ(recordingGame().frames, 2);
    // The bound is 250 rather than 300, which leaves room for timer granularity.
    EXPECT_GE(second - first, 250);
    // Deactivation and activation reached the game as notification 4.
    std::vector<std::vector<int>> want = {{0, 4, 0}, {0, 4, 1}};
    EXPECT_EQ(recordingGame().messages, want);
}

TEST_F(AppTest, AlwaysActiveKeepsFramesComingAboutTenASecond)
{
    startWithWindow(true);
    std::int64_t start = 0;
    recordingGame().onFrame = [&](int frame)
    {
        if (frame == 1)
        {
            start = host::Clock::nowMs();
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        // Ending at frame 6 gives five frames after focus is lost. At 100 ms each, that is about
        // 500 ms, and the check allows 450.
        return frame == 6 ? 1 : 0;
    };
    runGame();
    // Five inactive turns, each after a 100 ms pause.
    EXPECT_GE(host::Clock::nowMs() - start, 450);
}

TEST_F(AppTest, VersionMismatchIsReportedAndTheFlagIsSetAnyway)
{
    // 0x20101 is reported as 2.1.1, one hex byte per part, against the library's 2.1.2. The call
    // returns false but still sets the flag, so the later check shows no box.
    EXPECT_FALSE(appKQEngineInit(0x20101));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "KQEngine version mismatch");
    EXPECT_EQ(boxes[0].text,
              "KQEngine version mismatch: \r\nIncoming version is 2.1.1 while Library version is 2.1.2");
    EXPECT_EQ(boxes[0].buttons, host::MessageBoxButtons::OkCancel);
    appCheckKQEngineInit();
    EXPECT_EQ(boxes.size(), 1u);
    // The matching version passes without a box.
    EXPECT_TRUE(appKQEngineInit(KQENGINE_VERSION));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AppTest, RendererStartWithoutTheHandshakeWarns)
{
    // Without the handshake, the check warns once.
    appCheckKQEngineInit();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "KQEngine version error");
    EXPECT_EQ(boxes[0].text, "Please call appKQEngineInit(KQENGINE_VERSION); from GameInit()");
}

TEST_F(AppTest, ShutdownWarnsAboutSoundAndGraphicsLeftRunning)
{
    // Both hooks report that the subsystem is still running, so shutdown shows one box for sound
    // and then one for graphics.
    appMedia().soundInited = [] { return true; };
    appMedia().graphicsInited = [] { return true; };
    appShutdown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Program inited sound with sndInit()");
    EXPECT_EQ(boxes[0].caption, "Program must deinited sound with sndDone()");
    EXPECT_EQ(boxes[1].text, "Program inited graphics with grInit()");
    EXPECT_EQ(boxes[1].caption, "Program must deinited graphics with grDone()");
}

TEST(AppCentre, OutsideTheScreenCentres)
{
    struct Case
    {
        int pos, screen, size, want;
    } cases[] = {
        {-1, 1920, 640, 640},    {5000, 1920, 640, 640}, {1920, 1920, 640, 640}, {0, 1920, 640, 0},
        {1919, 1920, 640, 1919}, {-1, 1000, 1001, 0},    {-1, 1001, 0, 500},
    };
    // A position inside [0, screen) is kept. Any other position is replaced by a centred one. For
    // example, (1920 - 640) / 2 gives 640 and (1001 - 0) / 2 gives 500, while a window wider than
    // the screen gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(appCentreCoordinate(c.pos, c.screen, c.size), c.want)
            << c.pos << " " << c.screen << " " << c.size;
}

TEST_F(AppTest, ASecondProcessWithTheSameIdentifierLeavesAtOnce)
{
    std::string id = uniqueId("twice");
    // false means no other copy was found. This process now holds the id.
    ASSERT_FALSE(appCheckSingleInstance(id.c_str()));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        recordingGame().reset();
        // In the child, appMain finds the parent's guard and returns before calling the game.
        int r = appMain(nullptr, nullptr, "", 0, id.c_str());
        // 0 only when appMain returned 0 and the game was never called.
        _exit(r == 0 && recordingGame().log.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Once the first copy has gone, a new one runs.
    appResetState();
    EXPECT_FALSE(appCheckSingleInstance(id.c_str()));
}

TEST(AppFps, FirstValueAfterOneHundredAndTwoFrames)
{
    appResetFps();
    appStartTimer();
    // The sleep makes sure some time has passed by the time the first value is computed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 0; i < 101; ++i)
        appUpdateFps();
    // After 101 updates no value is ready yet. The 102nd update produces the first one.
    EXPECT_EQ(appGetFps(), 0.0f);
    appUpdateFps();
    EXPECT_GT(appGetFps(), 0.0f);
}

TEST_F(AppTest, ShutdownWritesTheWindowPlacementToTheProfile)
{
    writeGameIni(
        "[main]\nname=Village test\nxs=320\nys=200\nx=7\ny=9\n[engine]\nShowFPS=1\nSimulateMultitouch=2\n");
    startWithWindow();
    EXPECT_TRUE(appGetShowFps());
    EXPECT_EQ(appState().touchMode, 2);
    recordingGame().onFrame = [](int) { return 1; };
    runGame();
    std::string prof = readFile(fs::path(appGetUserFolder()) / "profgame.ini");
    auto at = [&](const char* key) { return prof.find(key); };
    // The profile uses CRLF line endings and writes the keys in the order FullScreen, x, y, xs,
    // ys.
    ASSERT_NE(at("FullScreen=0"), std::string::npos) << prof;
    EXPECT_NE(at("\nx=7\r\n"), std::string::npos) << prof;
    EXPECT_NE(at("\ny=9\r\n"), std::string::npos) << prof;
    EXPECT_LT(at("FullScreen="), at("\nx="));
    EXPECT_LT(at("\nx="), at("\ny="));
    EXPECT_LT(at("\ny="), at("xs=320"));
    EXPECT_LT(at("xs=320"), at("ys=200"));
}

TEST_F(AppTest, AnInvalidIniSectionShowsAnOkCancelBox)
{
    // A section with an empty name is reported in an OkCancel box. The caption starts with the
    // parser's message and the text is the bad line, and appMain still returns 0.
    writeGameIni("[main]\nxs=320\n[]\nys=200\n");
    std::string id = uniqueId("badsection");
    EXPECT_EQ(appMain(nullptr, nullptr, "", 0, id.c_str()), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption.rfind("gINI::ParseKQBuffer::Invalid section detected in file ", 0), 0u);
    EXPECT_EQ(boxes[0].text, "[]");
    EXPECT_EQ(boxes[0].buttons, host::MessageBoxButtons::OkCancel);
}

TEST_F(AppTest, TheKeepAwakeTimerHoldsTheDisplayOnlyForAnActiveFullScreenGame)
{
    startWithWindow();
    EXPECT_FALSE(host::displayKeptAwake());
    AppState& s = appState();
    struct Case
    {
        bool fullScreen, active, awake;
    } cases[] = {{false, true, false}, {true, true, true}, {true, false, false}, {true, true, true},
                 {false, false, false}};
    for (const Case& c : cases)
    {
        s.fullScreen = c.fullScreen;
        s.active = c.active;
        appWndProc(host::msg::Timer, kKeepAwakeTimer, 0);
        EXPECT_EQ(host::displayKeptAwake(), c.awake) << c.fullScreen << c.active;
    }
    // Another timer id changes nothing.
    appWndProc(host::msg::Timer, 7, 0);
    EXPECT_FALSE(host::displayKeptAwake());
    s.fullScreen = false;
    appShutdown();
}

TEST_F(AppTest, LanguageComesFromSettingsThenSystemThenSupportedListThenTest)
{
    // The system language is read once per run: read again under this test's locale, and again
    // under the run's own after it.
    struct Locale
    {
        // Saves LC_ALL, sets the test locale and forgets the cached system language, so that the
        // next choice reads the language again. The destructor restores LC_ALL and forgets the
        // language once more.
        Locale(const char* name)
        {
            if (const char* v = std::getenv("LC_ALL"))
                saved = v;
            setenv("LC_ALL", name, 1);
            appForgetSystemLanguage();
        }
        ~Locale()
        {
            if (saved)
                setenv("LC_ALL", saved->c_str(), 1);
            else
                unsetenv("LC_ALL");
            appForgetSystemLanguage();
        }
        std::optional<std::string> saved;
    } locale("de_DE.UTF-8");
    struct Case
    {
        const char* gameIni;
        const char* profile;
        const char* want;
    } cases[] = {
        {"", "", "en"}, // the system language is not in the supported list
        {"[SupportedLanguages]\nde=de\n", "", "de"},
        {"[main]\nlanguage=fr\n[SupportedLanguages]\nde=de\nfr=fr\n", "", "fr"},
        {"[SupportedLanguages]\nru=ru\nde=de\n", "[main]\nlanguage=ru\n", "ru"},
        {"[SupportedLanguages]\nde=fr\n", "", "fr"},
        {"[main]\nLanguageTest=es\n[SupportedLanguages]\nde=de\n", "", "es"},
        {"[main]\nlanguage=pt\n[SupportedLanguages_win]\npt=pt\n", "", "pt"},
    };
    // appInitPaths must run first so that appGetUserFolder names the folder the profile is written
    // to.
    appInitPaths();
    for (const Case& c : cases)
    {
        writeFile(root / "program" / "game.ini", c.gameIni);
        writeFile(fs::path(appGetUserFolder()) / "profgame.ini", c.profile);
        iniClearCache();
        EXPECT_STREQ(appChooseLanguage().c_str(), c.want) << c.gameIni << "|" << c.profile;
    }

    // Start-up hands the result to the localisation.
    writeGameIni("[main]\nlanguage=fr\n[SupportedLanguages]\nfr=fr\n");
    ASSERT_EQ(appCreateWindow(GameMessage, nullptr), 0);
    EXPECT_STREQ(locGetLanguage(), "fr");
}

namespace
{

std::vector<std::string> g_released;

template <int N> class TestManager : public cSingleton<TestManager<N>>
{
public:
    // Each N is its own singleton type. Its destructor records the release order.
    static TestManager* Create() { return new TestManager; }
    ~TestManager() override { g_released.push_back("manager " + std::to_string(N)); }
};

} // namespace

TEST_F(AppTest, ShutdownReleasesTheManagersLastCreatedFirst)
{
    startWithWindow();
    EXPECT_TRUE(cFileManager::HasInstance());
    EXPECT_TRUE(cLocalisation::HasInstance());
    EXPECT_TRUE(cResManager::HasInstance());
    EXPECT_TRUE(cFontManager::HasInstance());
    // Manager 2 is created after manager 1, so shutdown releases it first.
    TestManager<1>::GetInstance();
    TestManager<2>::GetInstance();
    recordingGame().onFrame = [](int) { return 1; };
    g_released.clear();
    runGame();
    EXPECT_EQ(g_released, (std::vector<std::string>{"manager 2", "manager 1"}));
    EXPECT_FALSE(TestManager<1>::HasInstance());
    EXPECT_FALSE(cFontManager::HasInstance());
    EXPECT_FALSE(cFileManager::HasInstance());
}

TEST_F(AppTest, IconsReachTheWindowAndGoAtShutdown)
{
    startWithWindow();
    // A 2x2 RGBA image. A width of 0 gives no icon.
    const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 0};
    EXPECT_EQ(appCreateIcon(pixels, 0, 2), nullptr);
    void* small = appCreateIcon(pixels, 2, 2);
    void* big = appCreateIcon(pixels, 2, 2);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);

    // The second argument picks the slot: 0 is the small icon and 1 is the big one. Once a big
    // icon is set, it is the one shown.
    appSetIcon(small, 0);
    EXPECT_EQ(appGetWindow()->icon(), small);
    appSetIcon(big, 1);
    EXPECT_EQ(appGetWindow()->icon(), big);
    // A later small icon replaces the kept one but the big icon stays shown.
    appSetIcon(appCreateIcon(pixels, 2, 2), 0);
    EXPECT_EQ(appGetWindow()->icon(), big);
    // A null big icon leaves the shown big icon in place.
    appSetIcon(nullptr, 1);
    EXPECT_EQ(appGetWindow()->icon(), big);

    // Shutdown destroys the kept icons; the sanitizer build sees a double release or a leak.
    recordingGame().onFrame = [](int) { return 1; };
    runGame();
}

TEST_F(AppTest, MessageBoxTextsThatAreNotUtf8ShowAsAQuestionMark)
{
    // Text that is not valid UTF-8 is replaced as a whole by "?", while a valid UTF-8 caption is
    // kept. Type 1 shows OkCancel, and the Ok answer comes back as 1.
    EXPECT_EQ(appMessageBox("bad \xFF text", "Caption \xC3\xA9", 1), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "?");
    EXPECT_EQ(boxes[0].caption, "Caption \xC3\xA9");
    EXPECT_EQ(boxes[0].buttons, host::MessageBoxButtons::OkCancel);

    int answer = -1;
    // The callback must not capture anything, so a static pointer carries its answer out. Here the
    // answer is 0.
    static int* seen = &answer;
    appMessageBoxOkCancel("c", "t", "ignored", nullptr, [](int a) { *seen = a; });
    EXPECT_EQ(answer, 0);
}
