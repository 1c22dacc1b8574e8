#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's resource panel and bonus buttons.
class GUI : public GameObject
{
public:
    explicit GUI(Handle<> owner);

    // The constructor body.
    void Init(Handle<> owner);

    // Makes the pause menu on first use and adds it to the current screen; then closes it when it
    // is open, else opens it. Nothing once the level is won. The sender is only released.
    void TogglePauseMenu(Handle<> sender);
    // Makes the named counters pulse twice: another set starts over, the same set while it
    // pulses only counts its two pulses again.
    void HighlightResources(bool food, bool wood, bool stone, bool silver, bool people, bool water);

    // The level's resource store: food, wood, stone, silver, people and water.
    Handle<> foodCounter;
    Handle<> woodCounter;
    Handle<> stoneCounter;
    Handle<> silverCounter;
    Handle<> peopleCounter;
    Handle<> waterCounter;
    Handle<> goalsPanel;
    Handle<> shopDialog;
    // None until the menu is first needed.
    Handle<> pauseMenu;
    Handle<> menuButton;
    // A latching button.
    Handle<> demolitionButton;
    uint8_t demolitionMode = 0;
    // The counters' icons: the panel sets the glow flag of those it highlights.
    Handle<> foodIcon;
    Handle<> woodIcon;
    Handle<> stoneIcon;
    Handle<> silverIcon;
    Handle<> peopleIcon;
    int32_t highlightPulses = 0;
    bool highlightRising = false;
    // -1 while no highlight runs, else the pulse's level.
    float highlightPhase = -1.0f;
    Handle<> bonusBar;
    Handle<> waterIcon;
};
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& owner);
