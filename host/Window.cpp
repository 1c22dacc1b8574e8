/*
 * Wraps SDL video for the host: a shared cursor-visibility count, cursor and icon handles that are
 * SDL objects passed as void*, display queries, and the Window class. Window::create starts the
 * video subsystem through startVideo, which refuses a driver that draws nowhere unless
 * SDL_VIDEODRIVER names it, and then makes a hidden window. Every successful start is paired with
 * one SDL_QuitSubSystem, either in create's failure path or in destroy, through videoStarted_.
 */
#include "host/Window.h"

#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace host
{

namespace
{

// Turns an opaque handle back into the SDL window; the header keeps handles as void* and includes
// no SDL header.
SDL_Window* sdl(void* h)
{
    return static_cast<SDL_Window*>(h);
}

} // namespace

namespace
{
// Starts at 0, so the cursor shows; two hides then one show leave -1, which keeps it hidden.
int g_cursorCount = 0;
}

int showSystemCursor(bool show)
{
    // The count changes even while video is down; the cursor itself is only updated once video
    // runs.
    g_cursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_cursorCount;
}

int systemCursorCount()
{
    return g_cursorCount;
}

void* createCursor(const unsigned char* rgba, int w, int h, int hotX, int hotY)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || w <= 0 || h <= 0)
        return nullptr;
    // The surface points at the caller's rows with a pitch of w*4, so the rows must be tightly
    // packed. It is freed right after the cursor call, whether or not that call succeeds.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), w, h, 32,
                                                              w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Cursor* c = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    return c;
}

void* arrowCursor()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void setCursor(void* cursor)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetCursor(cursor ? static_cast<SDL_Cursor*>(cursor) : SDL_GetDefaultCursor());
}

void* currentCursor()
{
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCursor() : nullptr;
}

void destroyCursor(void* cursor)
{
    if (cursor && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
}

void* createIcon(const unsigned char* rgba, int w, int h)
{
    if (!rgba || w <= 0 || h <= 0)
        return nullptr;
    // A surface of its own, filled row by row because its pitch may exceed w*4. Video need not be
    // running.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    rgba + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    return s;
}

void destroyIcon(void* icon)
{
    if (icon)
        SDL_FreeSurface(static_cast<SDL_Surface*>(icon));
}

bool primaryDisplayBounds(Rect& out)
{
    // Cleared first, so any failure leaves zeros. If video was off, it is started only for this
    // query and stopped again, leaving the subsystem as it was found.
    out = Rect{};
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        started = true;
    }
    SDL_Rect r;
    bool ok = SDL_GetDisplayBounds(0, &r) == 0;
    if (ok)
        out = Rect{r.x, r.y, r.w, r.h};
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

namespace
{
// When set, it answers displayDpi for every window.
float (*g_dpiHook)(void*) = nullptr;
}

void keepDisplayAwake(bool awake)
{
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool displayKeptAwake()
{
    // Always false while video is down.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !SDL_IsScreenSaverEnabled();
}

void setDisplayDpiHook(float (*hook)(void* window))
{
    g_dpiHook = hook;
}

float displayDpi(void* window)
{
    // The hook answers even for a null window.
    if (g_dpiHook)
        return g_dpiHook(window);
    if (!window)
        return 0;
    int display = SDL_GetWindowDisplayIndex(sdl(window));
    float hdpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0)
        return 0;
    return hdpi > 0 ? hdpi : 0;
}

bool headlessVideoDriver(const char* name)
{
    // Exact, case-sensitive names, unlike driverAskedFor.
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0 ||
                    std::strcmp(name, "evdev") == 0);
}

namespace
{

// SDL_VIDEODRIVER is a comma-separated list of drivers, in any letter case.
bool driverAskedFor(const char* driver)
{
    // Walks the list item by item. For example, the hint "x11,Dummy" with driver "dummy" first
    // fails on "x11", then matches "Dummy" case-insensitively. Items are not trimmed, so " dummy"
    // would not match.
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint || !driver)
        return false;
    std::string_view list(hint);
    const std::string_view name(driver);
    for (;;)
    {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (item.size() == name.size() && SDL_strncasecmp(item.data(), name.data(), name.size()) == 0)
            return true;
        if (comma == std::string_view::npos)
            return false;
        list.remove_prefix(comma + 1);
    }
}

std::string displaysNamed()
{
    // Used only in failure messages; an empty variable counts as unset.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    if (!hasX11 && !hasWayland)
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string out = hasX11 ? std::string("DISPLAY=") + x11 : std::string("DISPLAY is not set");
    out += hasWayland ? std::string(", WAYLAND_DISPLAY=") + wayland
                      : std::string(", WAYLAND_DISPLAY is not set");
    return out;
}

// Tries every driver that shows a window by name, with video stopped; the bootstrap that fell
// back to an off-screen driver keeps no error of its own. True when one starts after all (the
// display began listening meanwhile).
bool tryDriversWithAWindow(std::string& errors)
{
    // Each windowed driver is only probed: a success is shut down at once, and the caller starts
    // video again normally.
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    {
        const char* name = SDL_GetVideoDriver(i);
        if (headlessVideoDriver(name))
            continue;
        if (SDL_VideoInit(name) == 0)
        {
            SDL_VideoQuit();
            return true;
        }
        errors += errors.empty() ? "" : "; ";
        errors += SDL_GetError();
    }
    return false;
}

} // namespace

bool Window::startVideo()
{
    failure_.clear();
    // If video already ran under another owner, its driver is accepted as it is.
    const bool startedBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        failure_ = "Cannot open the display (" + displaysNamed() + "): " + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A windowed driver, or a headless one the hint named, is accepted.
    if (startedBefore || !headlessVideoDriver(driver) || driverAskedFor(driver))
        return true;
    // A driver that draws nowhere was not asked for: a window there is one nobody sees.
    const std::string fallback = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::string errors;
    // The real start may still pick a headless driver; that one is stopped, and the failure is
    // reported.
    if (tryDriversWithAWindow(errors) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        if (!headlessVideoDriver(SDL_GetCurrentVideoDriver()))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    failure_ = "Cannot open the display (" + displaysNamed() +
               "): " + (errors.empty() ? std::string("no video driver with a window") : errors) +
               ". Only the video driver \"" + fallback +
               "\" started, which shows nothing; SDL_VIDEODRIVER=" + fallback +
               " runs the program without a display on purpose.";
    return false;
}

Window::~Window()
{
    destroy();
}

bool Window::create(const std::string& title, int x, int y, int clientW, int clientH, bool fullScreen)
{
    // Recreating releases the previous window and its video reference first.
    destroy();
    if (!startVideo())
        return false;
    videoStarted_ = true;
    // SDL holds the screen saver off from the start; the engine's keep-awake timer decides.
    SDL_EnableScreenSaver();
    // Full screen is only borderless at the given size, not an SDL full-screen mode.
    Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_BORDERLESS : 0);
    // The graphics device needs an OpenGL window; drivers without OpenGL still
    // get a window for events.
    SDL_Window* w = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, flags | SDL_WINDOW_OPENGL);
    if (!w)
        w = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, flags);
    if (!w)
    {
        failure_ = std::string("Cannot create the window: ") + SDL_GetError();
        // destroy would not release video here because videoStarted_ is cleared next, so it is
        // released now.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        return false;
    }
    handle_ = w;
    fullScreen_ = fullScreen;
    return true;
}

void Window::destroy()
{
    if (handle_)
    {
        // Capture is released while the window still exists.
        setCapture(false);
        SDL_DestroyWindow(sdl(handle_));
        handle_ = nullptr;
        // Only the handle is forgotten; the icon surface stays with whoever made it.
        icon_ = nullptr;
    }
    if (videoStarted_)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void Window::show()
{
    if (handle_)
        SDL_ShowWindow(sdl(handle_));
}

void Window::hide()
{
    if (handle_)
        SDL_HideWindow(sdl(handle_));
}

bool Window::hasFocus() const
{
    return handle_ && (SDL_GetWindowFlags(sdl(handle_)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::setFullScreenStyle(bool fullScreen)
{
    fullScreen_ = fullScreen;
    // Recorded even with no window.
    if (handle_)
        SDL_SetWindowBordered(sdl(handle_), fullScreen ? SDL_FALSE : SDL_TRUE);
}

void Window::setClientSize(int w, int h)
{
    if (handle_)
        SDL_SetWindowSize(sdl(handle_), w > 0 ? w : 1, h > 0 ? h : 1);
}

void Window::setPosition(int x, int y)
{
    if (handle_)
        SDL_SetWindowPosition(sdl(handle_), x, y);
}

void Window::setIcon(void* icon)
{
    if (!handle_ || !icon)
        return;
    SDL_SetWindowIcon(sdl(handle_), static_cast<SDL_Surface*>(icon));
    icon_ = icon;
}

void Window::restoreAndRaise()
{
    if (!handle_)
        return;
    SDL_RestoreWindow(sdl(handle_));
    SDL_RaiseWindow(sdl(handle_));
}

Rect Window::frame() const
{
    Rect r;
    if (handle_)
    {
        SDL_GetWindowPosition(sdl(handle_), &r.x, &r.y);
        SDL_GetWindowSize(sdl(handle_), &r.w, &r.h);
    }
    return r;
}

unsigned Window::id() const
{
    return handle_ ? SDL_GetWindowID(sdl(handle_)) : 0;
}

void Window::setCapture(bool on)
{
    // Repeat calls do nothing.
    if (on == captured_)
        return;
    // The flag changes whatever SDL's capture call does.
    captured_ = on;
    // Drivers without capture (the dummy one) still keep the flag.
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void Window::screenToClient(int& x, int& y) const
{
    // With no window, frame is all zeros and the point stays unchanged.
    Rect r = frame();
    x -= r.x;
    y -= r.y;
}

} // namespace host
