/*
 * Works on an SDL OpenGL window through the X server itself. It creates the window and waits until
 * it is mapped, and it reads the window's pixels back with XGetImage. It can also disturb the
 * window from a second X connection, either by drawing into it or by mapping a covering window
 * over it and taking it away. When the video driver or the window's subsystem is not X11, the
 * functions return null or false, and shownGlWindow returns an unwaited window if its creation
 * succeeded. The painting and covering functions open their own connection on each call through
 * OtherClient, which closes it on return.
 */
#include "testkit/ShownWindow.h"

#include <SDL2/SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace
{
bool x11Window(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in first, or it fails. A null
    // window is rejected before the call.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
} // namespace

SDL_Window* shownGlWindow(int width, int height)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // Checked before any window is made, so under another driver nothing is created.
    if (!driver || std::strcmp(driver, "x11") != 0)
        return nullptr;
    SDL_Window* window = SDL_CreateWindow("shown", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_SysWMinfo info;
    if (!x11Window(window, info))
        return window;
    // Read only once the server has mapped it: reading an unmapped window is an error that ends the
    // program.
    for (int i = 0; i < 200; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
            attributes.map_state == IsViewable)
            break;
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    return window;
}

bool readShownWindow(SDL_Window* window, std::vector<uint32_t>& argb)
{
    SDL_SysWMinfo info;
    if (!x11Window(window, info))
        return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    // Makes the server finish every request sent on this connection before the image is taken.
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Row-major from the top left: pixel (x, y) sits at y * width + x.
    argb.resize(size_t(attributes.width) * size_t(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            argb[size_t(y * attributes.width + x)] =
                0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

namespace
{
// Another client's connection to the window's display, closed when it goes.
struct OtherClient
{
    Display* display = nullptr;
    Window window = 0;

    explicit OtherClient(SDL_Window* sdlWindow)
    {
        SDL_SysWMinfo info;
        if (!x11Window(sdlWindow, info))
            return;
        // DisplayString gives the name SDL's connection was opened with, so this second client
        // reaches the same server. The window id is valid across clients.
        display = XOpenDisplay(DisplayString(info.info.x11.display));
        window = info.info.x11.window;
    }
    ~OtherClient()
    {
        if (display)
            XCloseDisplay(display);
    }
};

// Polls every 5 ms, up to 200 times (about one second), until the map state is the one asked for.
// Returns false on a timeout.
bool waitViewable(Display* display, Window window, bool viewable)
{
    for (int i = 0; i < 200; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) && (attributes.map_state == IsViewable) == viewable)
            return true;
        SDL_Delay(5);
    }
    return false;
}
} // namespace

bool paintOverShownWindow(SDL_Window* window, int x, int y, int width, int height, uint32_t rgb)
{
    OtherClient other(window);
    if (!other.display)
        return false;
    GC gc = XCreateGC(other.display, other.window, 0, nullptr);
    // The colour is used directly as the pixel value of the new graphics context.
    XSetForeground(other.display, gc, rgb);
    XFillRectangle(other.display, other.window, gc, x, y, unsigned(width), unsigned(height));
    XFreeGC(other.display, gc);
    // Flushes the fill to the server before OtherClient closes the connection on return.
    XSync(other.display, False);
    return true;
}

bool coverShownWindow(SDL_Window* window, int x, int y, int width, int height, uint32_t rgb)
{
    OtherClient other(window);
    if (!other.display)
        return false;
    Display* display = other.display;
    const Window root = DefaultRootWindow(display);
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The rectangle's corner is given from the window's top left; the cover is a child of the
    // root, so the corner is turned into root coordinates.
    XTranslateCoordinates(display, other.window, root, x, y, &rootX, &rootY, &child);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb;
    // override_redirect keeps a window manager from moving, decorating or reparenting the cover.
    attributes.override_redirect = True;
    const Window cover = XCreateWindow(display, root, rootX, rootY, unsigned(width), unsigned(height), 0,
                                       CopyFromParent, InputOutput, CopyFromParent,
                                       CWBackPixel | CWOverrideRedirect, &attributes);
    XMapWindow(display, cover);
    XSync(display, False);
    bool done = waitViewable(display, cover, true);
    // Unmapping runs even when the map wait timed out. It is the unmapping that exposes the
    // covered part of the window.
    XUnmapWindow(display, cover);
    XSync(display, False);
    // True only when both the map wait and the unmap wait succeeded.
    done = waitViewable(display, cover, false) && done;
    XDestroyWindow(display, cover);
    XSync(display, False);
    // The window's own connection reads what the server sent it meanwhile, the expose included.
    SDL_SysWMinfo info;
    if (x11Window(window, info))
        XSync(info.info.x11.display, False);
    return done;
}
