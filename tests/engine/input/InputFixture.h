/*
 * Declares a Google Test fixture that starts the engine with a window and a recording graphics
 * device, then feeds it SDL events and records what reaches the game. SetUp points every folder
 * and setting into a per-process temporary root and resets shared state; start() writes game.ini
 * and brings up window, engine and graphics in that order; pump() dispatches queued messages;
 * received() filters the recording. Tests push events with the static helpers, call pump(), then
 * compare received() with the expected messages.
 */
#pragma once

#include "testkit/RecordingGame.h"

#include "engine/render/Graphics.h"
#include "engine/app/App.h"
#include "engine/app/AppMedia.h"
#include "engine/app/AppState.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "host/MessageBox.h"
#include "host/RecordingDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

// A started engine with its window and a recording graphics device; the main
// loop counts as running and pump() hands the pushed SDL events to the window.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // The process id keeps parallel test processes apart; whatever an earlier run left is
        // removed first.
        root = fs::temp_directory_path() / ("village-input-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "program");
        // The engine's config and data folders then fall under the temporary root instead of the
        // user's.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        appSetProgramFolder((root / "program").c_str());
        // Every message box is answered Ok at once, so a dialog cannot block the test.
        host::setMessageBoxHook([](const std::string&, const std::string&, host::MessageBoxButtons)
                                { return host::MessageBoxAnswer::Ok; });
        recordingGame().reset();
        appResetState();
        appResetMediaLinks();
    }

    void TearDown() override
    {
        // Shuts graphics down while the recording device is still set, then clears the pointer to
        // the member device that start() handed in.
        grDone(false);
        grSetDevice(nullptr);
        appResetState();
        iniClearCache();
        host::setMessageBoxHook({});
        std::filesystem::remove_all(root);
    }

    // Starts with the given [engine] lines; fullScreen picks the renderer's mode.
    void start(bool fullScreen, const std::string& engineSection = "")
    {
        // The [main] section fixes a 1024 x 768 game screen; the extra lines go under [engine],
        // which is written last for that reason.
        std::ofstream(root / "program" / "game.ini") << "[main]\nname=Input test\nxs=1024\nys=768\n[engine]\n"
                                                     << engineSection;
        // Drops cached settings so the game.ini just written is the one read.
        iniClearCache();
        ASSERT_EQ(appCreateWindow(GameMessage, nullptr), 0);
        ASSERT_NE(appGetWindow(), nullptr);
        appKQEngineInit(KQENGINE_VERSION);
        // A 1366 x 768 desktop is wider than the 1024 x 768 screen, so full screen leaves a border
        // of (1366 - 1024) / 2 = 171 on each side.
        device.config.desktop.width = 1366;
        device.config.desktop.height = 768;
        grSetDevice(&device);
        ASSERT_EQ(grInit(1024, 768, 32, fullScreen, -1, nullptr), 0);
        appState().mainLoopStarted = true;
        // Drains the events from start-up, and clearing the recording after it leaves only what
        // the test itself causes.
        pump();
        recordingGame().messages.clear();
    }

    void pump()
    {
        host::Message m;
        // Dispatches until the queue is empty, so one call handles every event pushed since the
        // last one.
        while (appState().events->peek(m))
        {
            appState().events->dispatch(m);
            if (m.msg == host::msg::Quit)
                quit = true;
        }
    }

    // What the game received, without the cursor notifications.
    std::vector<std::vector<int>> received() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : recordingGame().messages)
            if (!(m[0] == 0 && m[1] == appNotifyCursor))
                out.push_back(m);
        return out;
    }

    // Packs x into the low 16 bits and y into the high ones: pos(100, 100) = 0x00640064; the mask
    // keeps a negative x out of the high half.
    static int pos(int x, int y) { return (x & 0xFFFF) | (y << 16); }

    // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so the caller's
    // event may go out of scope.
    static void push(const SDL_Event& e) { SDL_PushEvent(const_cast<SDL_Event*>(&e)); }

    static void pushKey(bool down, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }

    static void pushButton(bool down, Uint8 button, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    static void pushMotion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }

    static void pushText(const char* text)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL_strlcpy cuts the text to fit the event's buffer and always ends it with a
        // terminator.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        push(e);
    }

    static void pushWindow(Uint8 which)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        push(e);
    }

    // Created by SetUp and removed with all its contents by TearDown.
    std::filesystem::path root;
    host::RecordingDevice device;
    bool quit = false;
};
