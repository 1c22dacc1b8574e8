/*
 * Reads one joystick through SDL. open starts the joystick subsystem and opens a device, read
 * polls its first three axes and first four buttons, and close undoes both, the device first. The
 * subsystem is started only through open, and started_ records that close must quit it again.
 */
#include "host/Joystick.h"

#include <SDL.h>

namespace host
{

namespace
{

bool startSubsystem()
{
    // The position is read whether or not the window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Starting is skipped when the subsystem already runs; SDL_InitSubSystem returns 0 on success.
    return SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

unsigned axis(SDL_Joystick* j, int index)
{
    // An axis the device lacks reads as the centre, 32767.
    if (index >= SDL_JoystickNumAxes(j))
        return 32767;
    // SDL axes run from -32768 to 32767; adding 32768 moves them onto 0..65535.
    return static_cast<unsigned>(SDL_JoystickGetAxis(j, index) + 32768);
}

} // namespace

Joystick::~Joystick()
{
    close();
}

int Joystick::deviceCount()
{
    if (!startSubsystem())
        return 0;
    SDL_JoystickUpdate();
    int n = SDL_NumJoysticks();
    return n > 0 ? n : 0;
}

bool Joystick::open(int index)
{
    // Any device and subsystem start held from an earlier open are dropped first, so reopening
    // leaks neither.
    close();
    if (!startSubsystem())
        return false;
    started_ = true;
    handle_ = SDL_JoystickOpen(index);
    if (!handle_)
    {
        // Balances the start just made, because close will no longer see started_.
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started_ = false;
        return false;
    }
    return true;
}

void Joystick::close()
{
    if (handle_)
    {
        SDL_JoystickClose(static_cast<SDL_Joystick*>(handle_));
        handle_ = nullptr;
    }
    if (started_)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started_ = false;
    }
}

bool Joystick::read(JoystickPosition& out)
{
    auto* j = static_cast<SDL_Joystick*>(handle_);
    if (!j)
        return false;
    // Refreshes SDL's joystick state so that the values read below are current.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(j))
        return false;
    out.x = axis(j, 0);
    out.y = axis(j, 1);
    out.z = axis(j, 2);
    out.buttons = 0;
    int n = SDL_JoystickNumButtons(j);
    for (int b = 0; b < 4 && b < n; ++b)
        if (SDL_JoystickGetButton(j, b))
            out.buttons |= 1u << b;
    return true;
}

} // namespace host
