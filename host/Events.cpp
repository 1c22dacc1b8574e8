/*
 * Turns SDL events into window-style messages (code, wparam, lparam) and keeps them in a first-in,
 * first-out queue that peek drains. Two key tables are kept: keys_ follows events as they are
 * translated, and held_ follows messages as peek hands them out. A single periodic timer is
 * emulated from the clock. Messages pass through send, which uses the caller's procedure when one
 * is given and otherwise defaultProc. defaultProc closes the window and turns Alt+F4 into a close.
 */
#include "host/Events.h"

#include "host/Clock.h"
#include "host/SingleInstance.h"
#include "host/SoundDevice.h"
#include "host/Window.h"

#include <SDL.h>
#include <cstring>

namespace host
{

namespace
{

// Links one SDL scancode to the virtual-key code the game sees, and to the scan byte and extended
// flag that translateKey packs into the key-data word.
struct KeyInfo
{
    SDL_Scancode scancode;
    int vk;
    int scan;      // keyboard scan code for the key-data word
    bool extended; // keys of the extended block
};

// Physical keys and their virtual-key codes. Letters follow the keyboard layout
// (see virtualKey); everything else is by position.
constexpr KeyInfo kKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, false},
    {SDL_SCANCODE_B, 'B', 0x30, false},
    {SDL_SCANCODE_C, 'C', 0x2E, false},
    {SDL_SCANCODE_D, 'D', 0x20, false},
    {SDL_SCANCODE_E, 'E', 0x12, false},
    {SDL_SCANCODE_F, 'F', 0x21, false},
    {SDL_SCANCODE_G, 'G', 0x22, false},
    {SDL_SCANCODE_H, 'H', 0x23, false},
    {SDL_SCANCODE_I, 'I', 0x17, false},
    {SDL_SCANCODE_J, 'J', 0x24, false},
    {SDL_SCANCODE_K, 'K', 0x25, false},
    {SDL_SCANCODE_L, 'L', 0x26, false},
    {SDL_SCANCODE_M, 'M', 0x32, false},
    {SDL_SCANCODE_N, 'N', 0x31, false},
    {SDL_SCANCODE_O, 'O', 0x18, false},
    {SDL_SCANCODE_P, 'P', 0x19, false},
    {SDL_SCANCODE_Q, 'Q', 0x10, false},
    {SDL_SCANCODE_R, 'R', 0x13, false},
    {SDL_SCANCODE_S, 'S', 0x1F, false},
    {SDL_SCANCODE_T, 'T', 0x14, false},
    {SDL_SCANCODE_U, 'U', 0x16, false},
    {SDL_SCANCODE_V, 'V', 0x2F, false},
    {SDL_SCANCODE_W, 'W', 0x11, false},
    {SDL_SCANCODE_X, 'X', 0x2D, false},
    {SDL_SCANCODE_Y, 'Y', 0x15, false},
    {SDL_SCANCODE_Z, 'Z', 0x2C, false},
    {SDL_SCANCODE_1, '1', 0x02, false},
    {SDL_SCANCODE_2, '2', 0x03, false},
    {SDL_SCANCODE_3, '3', 0x04, false},
    {SDL_SCANCODE_4, '4', 0x05, false},
    {SDL_SCANCODE_5, '5', 0x06, false},
    {SDL_SCANCODE_6, '6', 0x07, false},
    {SDL_SCANCODE_7, '7', 0x08, false},
    {SDL_SCANCODE_8, '8', 0x09, false},
    {SDL_SCANCODE_9, '9', 0x0A, false},
    {SDL_SCANCODE_0, '0', 0x0B, false},
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C, false},
    {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, false},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x09, 0x0F, false},
    {SDL_SCANCODE_SPACE, 0x20, 0x39, false},
    {SDL_SCANCODE_MINUS, 0xBD, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D, false},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B, false},
    {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 0x56, false},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29, false},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34, false},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35, false},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, false},
    {SDL_SCANCODE_F1, 0x70, 0x3B, false},
    {SDL_SCANCODE_F2, 0x71, 0x3C, false},
    {SDL_SCANCODE_F3, 0x72, 0x3D, false},
    {SDL_SCANCODE_F4, 0x73, 0x3E, false},
    {SDL_SCANCODE_F5, 0x74, 0x3F, false},
    {SDL_SCANCODE_F6, 0x75, 0x40, false},
    {SDL_SCANCODE_F7, 0x76, 0x41, false},
    {SDL_SCANCODE_F8, 0x77, 0x42, false},
    {SDL_SCANCODE_F9, 0x78, 0x43, false},
    {SDL_SCANCODE_F10, 0x79, 0x44, false},
    {SDL_SCANCODE_F11, 0x7A, 0x57, false},
    {SDL_SCANCODE_F12, 0x7B, 0x58, false},
    {SDL_SCANCODE_F13, 0x7C, 0x64, false},
    {SDL_SCANCODE_F14, 0x7D, 0x65, false},
    {SDL_SCANCODE_F15, 0x7E, 0x66, false},
    {SDL_SCANCODE_F16, 0x7F, 0x67, false},
    {SDL_SCANCODE_F17, 0x80, 0x68, false},
    {SDL_SCANCODE_F18, 0x81, 0x69, false},
    {SDL_SCANCODE_F19, 0x82, 0x6A, false},
    {SDL_SCANCODE_F20, 0x83, 0x6B, false},
    {SDL_SCANCODE_F21, 0x84, 0x6C, false},
    {SDL_SCANCODE_F22, 0x85, 0x6D, false},
    {SDL_SCANCODE_F23, 0x86, 0x6E, false},
    {SDL_SCANCODE_F24, 0x87, 0x76, false},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, true},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46, false},
    {SDL_SCANCODE_PAUSE, 0x13, 0x45, false},
    {SDL_SCANCODE_INSERT, 0x2D, 0x52, true},
    {SDL_SCANCODE_HOME, 0x24, 0x47, true},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x49, true},
    {SDL_SCANCODE_DELETE, 0x2E, 0x53, true},
    {SDL_SCANCODE_END, 0x23, 0x4F, true},
    {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, true},
    {SDL_SCANCODE_RIGHT, 0x27, 0x4D, true},
    {SDL_SCANCODE_LEFT, 0x25, 0x4B, true},
    {SDL_SCANCODE_DOWN, 0x28, 0x50, true},
    {SDL_SCANCODE_UP, 0x26, 0x48, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, true},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, false},
    {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, false},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, false},
    {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, true},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x62, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x63, 0x51, false},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x65, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D, false},
    {SDL_SCANCODE_KP_7, 0x67, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x68, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x69, 0x49, false},
    {SDL_SCANCODE_KP_0, 0x60, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53, false},
    {SDL_SCANCODE_APPLICATION, 0x5D, 0x5D, true},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D, false},
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, false},
    {SDL_SCANCODE_LALT, 0x12, 0x38, false},
    {SDL_SCANCODE_LGUI, 0x5B, 0x5B, true},
    {SDL_SCANCODE_RCTRL, 0x11, 0x1D, true},
    {SDL_SCANCODE_RSHIFT, 0x10, 0x36, false},
    {SDL_SCANCODE_RALT, 0x12, 0x38, true},
    {SDL_SCANCODE_RGUI, 0x5C, 0x5C, true},
};

// Linear search in which the first match wins. Keys missing from the table give nullptr, which
// makes virtualKey return 0 for non-letters.
const KeyInfo* findKey(int scancode)
{
    for (const KeyInfo& k : kKeys)
        if (k.scancode == scancode)
            return &k;
    return nullptr;
}

// Characters the system turns into character messages although no text event
// carries them.
int controlChar(int vkCode)
{
    // Only Backspace, Tab, Return and Escape produce an extra Char message in translateKey. All
    // other codes give 0.
    switch (vkCode)
    {
    case vk::Back:
    case vk::Tab:
    case vk::Return:
    case vk::Escape:
        return vkCode;
    default:
        return 0;
    }
}

} // namespace

// proc_ may be empty, and send then falls back to defaultProc.
Events::Events(Window* window, WindowProc proc) : window_(window), proc_(std::move(proc)) {}

// SDL reports letter keys as lower-case keycodes, so the layout decides the letter. For example,
// keycode 'q' gives 'Q' whatever the physical key. Any other key goes by scancode:
// SDL_SCANCODE_LEFT gives 0x25.
int Events::virtualKey(int scancode, int keycode)
{
    // Letters follow the layout, as the system's own codes do.
    if (keycode >= 'a' && keycode <= 'z')
        return keycode - 'a' + 'A';
    const KeyInfo* k = findKey(scancode);
    return k ? k->vk : 0;
}

// Codes outside 0 to 255 read as not held. held_ reflects only messages already handed out by
// peek.
bool Events::keyDown(int vkCode) const
{
    return vkCode >= 0 && vkCode < 256 && held_[vkCode];
}

// Clearing keys_ makes translate drop the matching button-up event, through the !down &&
// !keys_[key] check.
void Events::releaseButton(int vkCode)
{
    if (vkCode >= 0 && vkCode < 256)
        keys_[vkCode] = held_[vkCode] = false;
}

// Called by peek for each message it returns, so held_ lags keys_ by whatever is still queued.
void Events::trackHeld(const Message& m)
{
    switch (m.msg)
    {
    case msg::KeyDown:
    case msg::SysKeyDown:
    case msg::KeyUp:
    case msg::SysKeyUp:
        // Masking the low byte keeps the index inside the 256-entry table.
        held_[m.wparam & 0xFF] = m.msg == msg::KeyDown || m.msg == msg::SysKeyDown;
        break;
    case msg::LButtonDown:
    case msg::LButtonDblClk:
    case msg::LButtonUp:
        held_[vk::LButton] = m.msg != msg::LButtonUp;
        break;
    case msg::RButtonDown:
    case msg::RButtonDblClk:
    case msg::RButtonUp:
        held_[vk::RButton] = m.msg != msg::RButtonUp;
        break;
    case msg::MButtonDown:
    case msg::MButtonDblClk:
    case msg::MButtonUp:
        held_[vk::MButton] = m.msg != msg::MButtonUp;
        break;
    case msg::Activate:
        // Losing activation clears every held key except the three mouse buttons, whose own up
        // messages still arrive.
        if (m.wparam == param::ActiveInactive)
            for (int i = 0; i < 256; ++i)
                if (i != vk::LButton && i != vk::RButton && i != vk::MButton)
                    held_[i] = false;
        break;
    default:
        break;
    }
}

// Built from keys_, the state as of translation, rather than from held_.
std::uintptr_t Events::mouseKeyFlags() const
{
    std::uintptr_t f = 0;
    if (keys_[vk::LButton])
        f |= param::MkLButton;
    if (keys_[vk::RButton])
        f |= param::MkRButton;
    if (keys_[vk::Shift])
        f |= param::MkShift;
    if (keys_[vk::Control])
        f |= param::MkControl;
    if (keys_[vk::MButton])
        f |= param::MkMButton;
    return f;
}

// defaultProc calls send itself, so a caller's procedure also sees the Destroy, SysCommand and
// Close messages that defaultProc generates.
std::intptr_t Events::send(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    return proc_ ? proc_(msg, wparam, lparam) : defaultProc(msg, wparam, lparam);
}

std::intptr_t Events::defaultProc(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    (void)lparam;
    switch (msg)
    {
    case msg::Close:
        // Destroy is sent before the window goes away. The exists() check makes a second Close do
        // nothing.
        if (window_ && window_->exists())
        {
            send(msg::Destroy, 0, 0);
            window_->destroy();
        }
        return 0;
    case msg::SysKeyDown:
        // The Alt test uses held_, the delivered state. The resulting chain is SysKeyDown, then
        // SysCommand close, then Close, then Destroy.
        if (wparam == static_cast<std::uintptr_t>(vk::F4) && held_[vk::Menu])
            send(msg::SysCommand, param::CommandClose, 0);
        return 0;
    case msg::SysCommand:
        // The low four bits of the command word are ignored in the comparison.
        if ((wparam & 0xFFF0) == param::CommandClose)
            send(msg::Close, 0, 0);
        return 0;
    default:
        return 0;
    }
}

// A period of 0 or less disables the timer. Otherwise the first tick is due one period from now. A
// later call replaces the id and the schedule.
void Events::setTimer(std::uintptr_t id, int periodMs)
{
    timerId_ = id;
    timerPeriodMs_ = periodMs > 0 ? periodMs : 0;
    timerDueMs_ = Clock::nowMs() + timerPeriodMs_;
}

void Events::checkTimer()
{
    if (timerPeriodMs_ == 0)
        return;
    std::int64_t now = Clock::nowMs();
    if (now < timerDueMs_)
        return;
    // Like a window timer: one message however many periods went by.
    timerDueMs_ = now + timerPeriodMs_;
    queue_.push_back({msg::Timer, timerId_, 0});
}

bool Events::peek(Message& out)
{
    // SDL and the timer are polled only once the queue is empty, so older messages are always
    // delivered first.
    if (queue_.empty())
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            translate(&e);
        checkTimer();
    }
    if (!queue_.empty())
    {
        out = queue_.front();
        queue_.pop_front();
        trackHeld(out);
        return true;
    }
    // A pending quit is returned once, only after the queue has drained, and is then cleared.
    if (quitPending_)
    {
        quitPending_ = false;
        out = Message{msg::Quit, 0, 0};
        return true;
    }
    return false;
}

// Returns at once when anything is waiting. With no timer it blocks until one SDL event arrives.
// With a timer it waits at most until the due time; if that has already passed it does not wait,
// and checkTimer queues the tick.
void Events::wait()
{
    if (!queue_.empty() || quitPending_)
        return;
    SDL_Event e;
    if (timerPeriodMs_ == 0)
    {
        if (SDL_WaitEvent(&e))
            translate(&e);
        return;
    }
    std::int64_t left = timerDueMs_ - Clock::nowMs();
    if (left > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(left)))
        translate(&e);
    checkTimer();
}

bool Events::forOurWindow(unsigned windowId) const
{
    if (!window_ || !window_->exists())
        return false;
    // A window id of 0 is treated as belonging to this window.
    return windowId == 0 || windowId == window_->id();
}

void Events::translate(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type)
    {
    case SDL_QUIT:
        // Quit becomes Close, so the close path in defaultProc or the caller's procedure runs, and
        // only while the window exists.
        if (window_ && window_->exists())
            queue_.push_back({msg::Close, 0, 0});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (forOurWindow(e.key.windowID))
            translateKey(&e, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (forOurWindow(e.text.windowID))
            translateText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        // Motion synthesized from touch input is ignored.
        if (forOurWindow(e.motion.windowID) && e.motion.which != SDL_TOUCH_MOUSEID)
        {
            mouseX_ = e.motion.x;
            mouseY_ = e.motion.y;
            queue_.push_back({msg::MouseMove, mouseKeyFlags(), packPoint(mouseX_, mouseY_)});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (!forOurWindow(e.button.windowID) || e.button.which == SDL_TOUCH_MOUSEID)
            break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Only even click counts of 2 or more count as double clicks. For example, clicks=2 or 4
        // gives DblClk, while 3 gives a plain down.
        bool doubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
        std::uint32_t base;
        int key;
        switch (e.button.button)
        {
        case SDL_BUTTON_LEFT:
            base = msg::LButtonDown;
            key = vk::LButton;
            break;
        case SDL_BUTTON_RIGHT:
            base = msg::RButtonDown;
            key = vk::RButton;
            break;
        case SDL_BUTTON_MIDDLE:
            base = msg::MButtonDown;
            key = vk::MButton;
            break;
        default:
            return; // extra buttons have no message
        }
        // Drops a release whose press was never recorded, or that releaseButton already cleared.
        if (!down && !keys_[key])
            return; // already released by the engine
        // keys_ is updated first, so the flags in this message include the button on a press and
        // exclude it on a release.
        keys_[key] = down;
        mouseX_ = e.button.x;
        mouseY_ = e.button.y;
        // Relies on Up and DblClk being the two codes after each Down. For example, a left release
        // is LButtonDown+1.
        std::uint32_t m = down ? (doubleClick ? base + 2 : base) : base + 1;
        queue_.push_back({m, mouseKeyFlags(), packPoint(mouseX_, mouseY_)});
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        if (!forOurWindow(e.wheel.windowID) || e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0)
            break;
        // Flipped wheels are negated so that notches carry the unflipped sign.
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // The wheel message carries the pointer in screen coordinates.
        Rect r = window_->frame();
        // For example, -1 notch gives -120, which is 0xFFFFFF88 as uint32_t. Shifted by 16 in 32
        // bits it becomes 0xFF880000, so the high word reads -120 as a signed 16-bit value, with
        // the mouse flags in the low word.
        std::uintptr_t w = (static_cast<std::uint32_t>(notches * 120) << 16) | mouseKeyFlags();
        queue_.push_back({msg::MouseWheel, w, packPoint(mouseX_ + r.x, mouseY_ + r.y)});
        break;
    }
    case SDL_WINDOWEVENT:
        if (forOurWindow(e.window.windowID))
            translateWindow(&e);
        break;
    case SDL_DISPLAYEVENT:
        if (window_ && window_->exists())
            queue_.push_back({msg::DisplayChange, 0, 0});
        break;
    case SDL_AUDIODEVICEREMOVED:
        // Only removed output devices are passed to SoundDevice. Adding or removing any device
        // queues DeviceChange.
        if (!e.adevice.iscapture)
            SoundDevice::NotifyRemoved(e.adevice.which);
        if (window_ && window_->exists())
            queue_.push_back({msg::DeviceChange, 0, 0});
        break;
    case SDL_AUDIODEVICEADDED:
        if (window_ && window_->exists())
            queue_.push_back({msg::DeviceChange, 0, 0});
        break;
    case SDL_USEREVENT:
        // Another copy of the program was started: show this one instead.
        if (takeRaiseRequest() && window_ && window_->exists())
            window_->restoreAndRaise();
        break;
    default:
        break;
    }
}

void Events::translateKey(const void* raw, bool down)
{
    const SDL_KeyboardEvent& k = static_cast<const SDL_Event*>(raw)->key;
    int code = virtualKey(k.keysym.scancode, k.keysym.sym);
    // Keys with neither a letter keycode nor a table entry produce no message at all.
    if (code == 0)
        return; // no code the game could know
    const KeyInfo* info = findKey(k.keysym.scancode);
    // Alt counts as down when either the tracked Menu key or SDL's modifier state says so.
    bool alt = keys_[vk::Menu] || (k.keysym.mod & KMOD_ALT) != 0;
    bool ctrl = keys_[vk::Control] || (k.keysym.mod & KMOD_CTRL) != 0;
    // For the Alt key itself, the flag follows this event, so releasing Alt clears bit 29 in its
    // own up message.
    if (code == vk::Menu)
        alt = down;
    bool wasDown = keys_[code];
    keys_[code] = down;

    // Bits 0-15 hold a repeat count of 1, bits 16-23 the scan byte, bit 24 the extended flag, bit
    // 29 Alt, bit 30 the previous state and bit 31 the release. For example, a fresh press of A
    // gives 0x001E0001, and its release gives 0xC01E0001.
    std::uint32_t data = 1u;
    if (info)
        data |= static_cast<std::uint32_t>(info->scan & 0xFF) << 16;
    if (info && info->extended)
        data |= 1u << 24;
    if (alt)
        data |= 1u << 29;
    if (!down || k.repeat || wasDown)
        data |= 1u << 30;
    if (!down)
        data |= 1u << 31;
    auto lparam = static_cast<std::intptr_t>(data);

    // Alt combinations (and F10) are system keys unless Ctrl makes them AltGr.
    bool sys = (alt && !ctrl) || code == 0x79;
    std::uint32_t m = down ? (sys ? msg::SysKeyDown : msg::KeyDown) : (sys ? msg::SysKeyUp : msg::KeyUp);
    queue_.push_back({m, static_cast<std::uintptr_t>(code), lparam});
    if (down)
    {
        // Saved so that Char messages from later text input carry the data of the key press that
        // produced them.
        lastKeyData_ = lparam;
        // Alt suppresses the control character.
        if (int c = controlChar(code); c != 0 && !alt)
            queue_.push_back({msg::Char, static_cast<std::uintptr_t>(c), lparam});
    }
}

void Events::translateText(const char* utf8)
{
    // An empty string queues nothing.
    std::size_t len = std::strlen(utf8);
    if (len == 0)
        return;
    // Passing len+1 converts the terminator too, so the loop stops on a zero 16-bit unit. One Char
    // is queued per unit, which means a character outside the basic plane arrives as two messages.
    char* out = SDL_iconv_string("UTF-16LE", "UTF-8", utf8, len + 1);
    if (!out)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out);
    for (std::size_t i = 0;; i += 2)
    {
        unsigned unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit == 0)
            break;
        queue_.push_back({msg::Char, unit, lastKeyData_});
    }
    SDL_free(out);
}

void Events::translateWindow(const void* raw)
{
    const SDL_WindowEvent& w = static_cast<const SDL_Event*>(raw)->window;
    // The size is packed for every event but sent only with the maximize and restore messages.
    std::intptr_t size = packPoint(w.data1, w.data2);
    switch (w.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        queue_.push_back({msg::Close, 0, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // An activation while minimised carries the minimised flag in the high word.
        queue_.push_back({msg::Activate, param::ActiveActive | (minimized_ ? 0x10000u : 0u), 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys released while another window had the focus never report.
        for (int i = 0; i < 256; ++i)
            if (i != vk::LButton && i != vk::RButton && i != vk::MButton)
                keys_[i] = false;
        queue_.push_back({msg::Activate, param::ActiveInactive, 0});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        // A minimize carries no size.
        queue_.push_back({msg::Size, param::SizeMinimized, 0});
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        queue_.push_back({msg::Size, param::SizeMaximized, size});
        break;
    case SDL_WINDOWEVENT_RESTORED:
        minimized_ = false;
        queue_.push_back({msg::Size, param::SizeRestored, size});
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // Leaving the window queues NcMouseMove with no position.
        queue_.push_back({msg::NcMouseMove, 0, 0});
        break;
    default:
        break;
    }
}

} // namespace host
