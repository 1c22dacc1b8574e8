#pragma once

#include "core/Handle.h"
#include "game/hud/GUI.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"

namespace testkit
{
// The head-up panel's six resource counters, as the level's panel makes them; map objects with a
// balance row read them.
inline void PutPanelCounters(Game::GUI& gui)
{
    for (Handle<>* counter : {&gui.foodCounter, &gui.woodCounter, &gui.stoneCounter, &gui.silverCounter,
                              &gui.peopleCounter, &gui.waterCounter})
        *counter = CreateValueObject(Handle<>(), 0, FontRef(), "Level\\GUI\\Value", 103);
}

// A new panel with the counters, made the level's panel.
inline Handle<Game::GUI> AttachCounterPanel(const Handle<Game::Level>& level)
{
    Handle<Game::GUI> gui = CreateGUI(level);
    level->panel = gui;
    PutPanelCounters(*gui.Get());
    return gui;
}
} // namespace testkit
