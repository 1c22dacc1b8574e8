/*
 * Runs the frame loop. Each turn drains pending window messages and stops once Quit arrives. While
 * inactive it either blocks for the next message or, when alwaysActive is set, sleeps 100 ms. It
 * then polls the joystick, updates the media streams, posts and processes the frame event, and
 * calls the frame function.
 */
#include "engine/app/MainLoop.h"

#include "engine/app/AppMedia.h"
#include "engine/app/AppState.h"
#include "engine/app/EngineEvents.h"
#include "engine/input/Joystick.h"
#include "host/Clock.h"

void appRunMainLoop(int (*frame)())
{
    AppState& s = appState();
    s.mainLoopStarted = true;
    // mainLoopStarted is set even when the loop returns here at once.
    if (s.title.empty() || !s.events)
        return;
    host::Events& events = *s.events;
    for (;;)
    {
        host::Message m;
        bool quit = false;
        while (events.peek(m))
        {
            events.dispatch(m);
            if (m.msg == host::msg::Quit)
            {
                quit = true;
                break;
            }
        }
        if (quit)
            return;
        if (!s.active)
        {
            if (!s.alwaysActive)
            {
                // An inactive game sleeps until something happens to its window.
                events.wait();
                continue;
            }
            // An always-active game goes on to run a frame after the pause, so it runs about ten
            // frames a second while inactive.
            host::Clock::sleepMs(100);
        }
        appPollJoystick();
        appMedia().updateStreams();
        appPostFrameEvent();
        // A nonzero result only asks the window to close; the loop keeps running until the
        // resulting Quit message is seen.
        if (frame && frame() != 0)
            events.send(host::msg::Close, 0, 0);
    }
}
