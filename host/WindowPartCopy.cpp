/*
 * Sets up partial presentation of an OpenGL back buffer on X11. The constructor needs the window's
 * WM info, a current GLX context and the GLX_MESA_copy_sub_buffer extension before it stores the
 * function, display and window. In any other case, or on builds without the X11 driver, copy_
 * stays null and Copy does nothing.
 */
#include "host/WindowPartCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>

namespace host
{
WindowPartCopy::WindowPartCopy(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // The context may be made through another interface than GLX (EGL on X), whose windows the GLX
    // copy does not know.
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int);
    const auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !current() || !extensions)
        return;
    Display* display = info.info.x11.display;
    const char* names = extensions(display, DefaultScreen(display));
    const char* wanted = "GLX_MESA_copy_sub_buffer";
    const size_t length = std::strlen(wanted);
    bool offered = false;
    // Counts only whole space-separated names; in "GLX_MESA_copy_sub_buffer_x" the following '_'
    // rejects the match.
    for (const char* at = names; at && (at = std::strstr(at, wanted)) != nullptr; at += length)
        if ((at == names || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            offered = true;
    if (!offered)
        return;
    // The lookup may still return null, which leaves Available false.
    copy_ = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display_ = display;
    window_ = info.info.x11.window;
#else
    (void)window;
#endif
}

void WindowPartCopy::Copy(int x, int y, int width, int height) const
{
    if (copy_)
        copy_(display_, window_, x, y, width, height);
}
} // namespace host
