/*
 * Shows a message by the first route that works: a hook set through setMessageBoxHook, an SDL
 * modal box when a display is found, or else one line on standard error. The hook is a
 * function-local static that every call shares.
 */
#include "host/MessageBox.h"
#include "host/Window.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

namespace host
{

namespace
{

MessageBoxHook& hook()
{
    static MessageBoxHook h;
    return h;
}

std::string oneLine(const std::string& s)
{
    std::string out;
    for (char c : s)
    {
        if (c == '\r')
            continue;
        // Newlines become spaces and carriage returns are dropped, so "a\r\nb" prints as "a b" on
        // a single line.
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

} // namespace

void setMessageBoxHook(MessageBoxHook h)
{
    hook() = std::move(h);
}

bool displayAvailable()
{
    // Once SDL video runs, its chosen driver decides; before that the driver named in the
    // environment and the X11 or Wayland display variables are checked.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return !headlessVideoDriver(SDL_GetCurrentVideoDriver());
    if (headlessVideoDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

MessageBoxAnswer showMessageBox(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons)
{
    if (hook())
        return hook()(caption, text, buttons);
    if (displayAvailable())
    {
        // Button id 1 is Cancel; Return picks OK and Escape picks Cancel.
        SDL_MessageBoxButtonData data[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"},
        };
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.title = caption.c_str();
        box.message = text.c_str();
        // With one button only the OK entry of data is shown.
        box.numbuttons = buttons == MessageBoxButtons::OkCancel ? 2 : 1;
        box.buttons = data;
        int pressed = -1;
        // When SDL cannot show the box, control falls through to the standard-error line, which
        // answers Ok.
        if (SDL_ShowMessageBox(&box, &pressed) == 0)
            return pressed == 1 ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok;
    }
    std::fprintf(stderr, "%s: %s\n", oneLine(caption).c_str(), oneLine(text).c_str());
    std::fflush(stderr);
    return MessageBoxAnswer::Ok;
}

} // namespace host
