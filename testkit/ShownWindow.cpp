#include "testkit/ShownWindow.h"

#include <SDL2/SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace
{
bool x11Window(SDL_Window* window, SDL_SysWMinfo& info)
{
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
} // namespace

SDL_Window* shownGlWindow(int width, int height)
{
    const char* driver = SDL_GetCurrentVideoDriver();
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
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    argb.resize(size_t(attributes.width) * size_t(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            argb[size_t(y * attributes.width + x)] =
                0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}
