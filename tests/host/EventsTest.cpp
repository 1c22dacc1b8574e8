/*
 * Checks the host event layer: how an SDL key maps to a virtual key code, which bits a translated
 * key event sets in lparam, and when a timer set on the queue arrives. The later tests need a real
 * host::Window, made before the Events object that takes its address, and they read results by
 * draining the queue with peek.
 */
#include "host/Events.h"
#include "host/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

TEST(Events, VirtualKeyCodes)
{
    // Each row gives a scancode, the layout's keycode and the expected code. The Q row with
    // keycode a still expects 'A', so the keycode decides letters.
    struct Case
    {
        SDL_Scancode sc;
        SDL_Keycode sym;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 'A'},
        {SDL_SCANCODE_Q, SDLK_a, 'A'}, // letters follow the layout
        {SDL_SCANCODE_7, SDLK_7, '7'},
        {SDL_SCANCODE_F1, SDLK_F1, 0x70},
        {SDL_SCANCODE_F12, SDLK_F12, 0x7B},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
        {SDL_SCANCODE_RALT, SDLK_RALT, 18},
        {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E},
        {SDL_SCANCODE_HOME, SDLK_HOME, 0x24},
        {SDL_SCANCODE_END, SDLK_END, 0x23},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0x21},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0x22},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0x25},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 0x69},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0x6B},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0x6F},
        {SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::Events::virtualKey(c.sc, c.sym), c.vk) << SDL_GetScancodeName(c.sc);
}

TEST(Events, KeyDataWord)
{
    host::Window window;
    ASSERT_TRUE(window.create("events", 0, 0, 64, 64, false));
    host::Events events(&window, {});
    // Builds a bare key event, translates it and takes the one message it queues; a failed peek
    // fails the test.
    auto key = [&](bool down, SDL_Scancode sc, SDL_Keycode sym, bool repeat)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        events.translate(&e);
        host::Message m;
        EXPECT_TRUE(events.peek(m));
        return m;
    };
    host::Message m = key(true, SDL_SCANCODE_A, SDLK_a, false);
    EXPECT_EQ(m.msg, host::msg::KeyDown);
    // The repeat below differs only by 0x40000000 and the release by 0xC0000000: bit 30 is set for
    // a repeat and for a release, bit 31 only for the release.
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam), 0x001E0001u);
    EXPECT_TRUE(events.keyDown('A'));
    m = key(true, SDL_SCANCODE_A, SDLK_a, true);
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam), 0x401E0001u);
    m = key(false, SDL_SCANCODE_A, SDLK_a, false);
    EXPECT_EQ(m.msg, host::msg::KeyUp);
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam), 0xC01E0001u);
    EXPECT_FALSE(events.keyDown('A'));

    m = key(true, SDL_SCANCODE_RALT, SDLK_RALT, false);
    EXPECT_EQ(m.msg, host::msg::SysKeyDown);
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam), 0x21380001u); // extended, Alt held
    // No key-up went out for Right Alt, so it still counts as held, and a plain letter also comes
    // as SysKeyDown with bit 29 set.
    m = key(true, SDL_SCANCODE_X, SDLK_x, false);
    EXPECT_EQ(m.msg, host::msg::SysKeyDown);
    EXPECT_NE(m.lparam & (1 << 29), 0);
}

TEST(Events, ATimerMessageComesOncePerPeriodDue)
{
    host::Window window;
    ASSERT_TRUE(window.create("timer", 0, 0, 64, 64, false));
    host::Events events(&window, {});
    // Drains the queue and says whether a Timer message for id 1001 was in it, so each call sees
    // only what came since the last call.
    auto timerQueued = [&]
    {
        host::Message m;
        bool timer = false;
        while (events.peek(m))
            timer = timer || (m.msg == host::msg::Timer && m.wparam == 1001u);
        return timer;
    };
    timerQueued(); // whatever the new window brought
    const auto start = std::chrono::steady_clock::now();
    events.setTimer(1001, 200);
    EXPECT_FALSE(timerQueued());
    // Waiting returns for window events too; the timer comes once its period is over.
    bool timer = false;
    // Five seconds bound the wait, so a timer that never fires fails the test instead of hanging
    // it.
    while (!timer && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    {
        events.wait();
        timer = timerQueued();
    }
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timerQueued()); // the next one is a period away
}
