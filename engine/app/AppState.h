#pragma once

#include "engine/app/App.h"
#include "engine/text/gString.h"
#include "host/Events.h"
#include "host/SingleInstance.h"
#include "host/Window.h"

#include <memory>
#include <string>

// Application state shared by the entry, the main loop and the window procedure.
// One instance for the process; main thread only.
struct AppState
{
    appEventCallback callback = nullptr;
    host::Window ownWindow;
    host::Window* window = nullptr; // ownWindow or the caller's
    bool externalWindow = false;
    std::unique_ptr<host::Events> events;
    bool mainLoopStarted = false;
    std::string title;
    std::string className;
    host::SingleInstance instance;

    int x = 0;
    int y = 0;
    int xs = 0;
    int ys = 0;
    bool fullScreen = false; // the window's style, set by the renderer before it tries a device
    // The mode of the last device the renderer made (before any, the one the window opened in):
    // what a fatal end keeps, as a mode no device takes would end the next start the same way.
    bool shownFullScreen = false;
    bool active = true;
    bool alwaysActive = false;
    bool log = false;
    int debug = 0;
    int touchMode = 0;
    bool engineInited = false;
    void (*fatalEndSave)() = nullptr; // the game's part of what a fatal end keeps
};

AppState& appState();

// Window placement: a coordinate outside the screen centres the window.
int appCentreCoordinate(int pos, int screenSize, int windowSize);

// Steps of the start-up that follow the settings: the window (hidden), its
// message queue, cursor and joystick. False when no window could be made.
bool appOpenWindow(const std::string& title, int x, int y, int xs, int ys, bool fullScreen);
void appOpenResourcePack();
// The language code start-up hands to the localisation.
gString appChooseLanguage();
// x and y of the window as it stands, taken only while it is windowed: a full-screen window's
// place is not the one to open in again.
void appRecordWindowPlace();
// Writes the window's mode and place to the user's settings, one save per key; only for a window
// the engine made.
void appSaveWindowPlace();
// Puts back the state of a fresh process (tests run several starts in one).
void appResetState();
