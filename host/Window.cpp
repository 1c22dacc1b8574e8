#include "host/Window.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace host
{

namespace
{

SDL_Window* sdl(void* h)
{
    return static_cast<SDL_Window*>(h);
}

} // namespace

namespace
{
int g_cursorCount = 0;
}

int showSystemCursor(bool show)
{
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
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !SDL_IsScreenSaverEnabled();
}

void setDisplayDpiHook(float (*hook)(void* window))
{
    g_dpiHook = hook;
}

float displayDpi(void* window)
{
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

Window::~Window()
{
    destroy();
}

bool Window::create(const std::string& title, int x, int y, int clientW, int clientH, bool fullScreen)
{
    destroy();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    videoStarted_ = true;
    // SDL holds the screen saver off from the start; the engine's keep-awake timer decides.
    SDL_EnableScreenSaver();
    Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_BORDERLESS : 0);
    // The graphics device needs an OpenGL window; drivers without OpenGL still
    // get a window for events.
    SDL_Window* w = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, flags | SDL_WINDOW_OPENGL);
    if (!w)
        w = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, flags);
    if (!w)
    {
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
        setCapture(false);
        SDL_DestroyWindow(sdl(handle_));
        handle_ = nullptr;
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
    if (on == captured_)
        return;
    captured_ = on;
    // Drivers without capture (the dummy one) still keep the flag.
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void Window::screenToClient(int& x, int& y) const
{
    Rect r = frame();
    x -= r.x;
    y -= r.y;
}

} // namespace host
