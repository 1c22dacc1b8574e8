#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace host
{

class Window;

// Window message codes the engine's window procedure understands. The numbers
// are those the engine and the game have always exchanged.
namespace msg
{
constexpr std::uint32_t Destroy = 2;
constexpr std::uint32_t Size = 5;
constexpr std::uint32_t Activate = 6;
constexpr std::uint32_t Close = 16;
constexpr std::uint32_t Quit = 18;
constexpr std::uint32_t DisplayChange = 126;
constexpr std::uint32_t NcMouseMove = 160;
constexpr std::uint32_t KeyDown = 256;
constexpr std::uint32_t KeyUp = 257;
constexpr std::uint32_t Char = 258;
constexpr std::uint32_t SysKeyDown = 260;
constexpr std::uint32_t SysKeyUp = 261;
constexpr std::uint32_t SysCommand = 274;
constexpr std::uint32_t Timer = 275;
constexpr std::uint32_t MouseMove = 512;
constexpr std::uint32_t LButtonDown = 513;
constexpr std::uint32_t LButtonUp = 514;
constexpr std::uint32_t LButtonDblClk = 515;
constexpr std::uint32_t RButtonDown = 516;
constexpr std::uint32_t RButtonUp = 517;
constexpr std::uint32_t RButtonDblClk = 518;
constexpr std::uint32_t MButtonDown = 519;
constexpr std::uint32_t MButtonUp = 520;
constexpr std::uint32_t MButtonDblClk = 521;
constexpr std::uint32_t MouseWheel = 522;
constexpr std::uint32_t PowerBroadcast = 536;
constexpr std::uint32_t DeviceChange = 537;
} // namespace msg

// Parameter values carried by some of the messages above.
namespace param
{
constexpr std::uintptr_t SizeRestored = 0;
constexpr std::uintptr_t SizeMinimized = 1;
constexpr std::uintptr_t SizeMaximized = 2;
constexpr std::uintptr_t ActiveInactive = 0;
constexpr std::uintptr_t ActiveActive = 1;
constexpr std::uintptr_t CommandSize = 0xF000;
constexpr std::uintptr_t CommandMove = 0xF010;
constexpr std::uintptr_t CommandClose = 0xF060;
constexpr std::uintptr_t CommandMonitorPower = 0xF170;
constexpr std::uintptr_t PowerSuspend = 4;
constexpr std::uintptr_t PowerResume = 18;
// Key-state flags of mouse messages.
constexpr std::uintptr_t MkLButton = 0x01;
constexpr std::uintptr_t MkRButton = 0x02;
constexpr std::uintptr_t MkShift = 0x04;
constexpr std::uintptr_t MkControl = 0x08;
constexpr std::uintptr_t MkMButton = 0x10;
} // namespace param

// Virtual-key codes used by the engine itself; the full table lives in Events.cpp.
namespace vk
{
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int MButton = 0x04;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int F4 = 0x73;
} // namespace vk

struct Message
{
    std::uint32_t msg = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};

// Packs two signed 16-bit halves as a window message does.
inline std::intptr_t packPoint(int x, int y)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
inline int lowSigned(std::intptr_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
}
inline int highSigned(std::intptr_t v)
{
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFFu);
}

using WindowProc =
    std::function<std::intptr_t(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam)>;

// The window's message queue: SDL events become window messages (with the
// virtual-key codes, key-data words and packed client coordinates of the
// engine's convention), handed out one at a time. Main thread only.
class Events
{
public:
    Events(Window* window, WindowProc proc);

    // Next message, translating pending SDL events when the queue is empty.
    // The quit message comes once everything queued before it was handed out.
    bool peek(Message& out);
    // Blocks until at least one event arrives or a timer is due.
    void wait();
    // A timer message (wparam = id) every periodMs milliseconds from now, queued when due.
    void setTimer(std::uintptr_t id, int periodMs);
    std::intptr_t dispatch(const Message& m) { return send(m.msg, m.wparam, m.lparam); }
    std::intptr_t send(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam);
    void post(const Message& m) { queue_.push_back(m); }
    void postQuit() { quitPending_ = true; }

    // What the system does with a message the window procedure passes on:
    // closing destroys the window, Alt+F4 and the close command close it.
    std::intptr_t defaultProc(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam);

    // Held state of a virtual key or mouse button as the messages handed out so far left it,
    // so a key released later in the same batch still counts as held for the messages before.
    bool keyDown(int vkCode) const;
    std::uintptr_t mouseKeyFlags() const;
    // The engine let go of a button itself; its real release is then dropped.
    void releaseButton(int vkCode);

    // Translates one SDL event (as a raw SDL_Event pointer) into messages.
    void translate(const void* sdlEvent);

    // Virtual-key code for an SDL scancode and keycode; 0 when it has none.
    static int virtualKey(int scancode, int keycode);

private:
    void translateKey(const void* e, bool down);
    void translateText(const char* utf8);
    void translateWindow(const void* e);
    bool forOurWindow(unsigned windowId) const;
    // Follows a message as it is handed out.
    void trackHeld(const Message& m);
    // Queues the timer message when it is due.
    void checkTimer();

    Window* window_;
    WindowProc proc_;
    std::deque<Message> queue_;
    bool quitPending_ = false;
    bool keys_[256] = {};  // as translation left them
    bool held_[256] = {};  // as the handed-out messages left them
    bool minimized_ = false;
    std::intptr_t lastKeyData_ = 1;
    std::uintptr_t timerId_ = 0;
    int timerPeriodMs_ = 0; // 0: no timer
    std::int64_t timerDueMs_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
};

} // namespace host
