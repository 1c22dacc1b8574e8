#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class AnimationObject;
class Bonus;
class Button;
class Level;
class ValueObject;

// The level's head-up panel: the six resource counters (the level's resource store), the goals
// panel, the shop, the menu and demolition buttons and the bonus bar. It draws nothing itself;
// every element is an object of the level screen.
class GUI : public GameObject
{
public:
    explicit GUI(Handle<> screen);

    // The constructor body: makes and adds the elements in their order.
    void Init(Handle<> screen);
    // Makes the level's bonuses of the player's time mode and the bar that holds them.
    void BuildBonusBar(Handle<> screen);
    // The level's start amounts into the five resource counters; the goals are sorted again.
    void RefreshValues();

    void Update(float dt) override;
    void Draw(RenderQueue&) override {}

    // Makes the pause menu on first use and adds it to the current screen; then closes it when it
    // is open, else opens it. Nothing once the level is won. The sender is only released.
    void TogglePauseMenu(Handle<> sender);
    // The demolition button's click: toggles the mode, marking or unmarking what can be demolished.
    void OnDemolitionClicked(Handle<> sender);
    // Makes the named counters pulse twice: another set starts over, the same set while it
    // pulses only counts its two pulses again.
    void HighlightResources(bool food, bool wood, bool stone, bool silver, bool people, bool water);
    // Leaves demolition mode without a click (Escape): the flag, the button and the marks.
    void LeaveDemolitionMode();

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

Handle<Game::GUI> CreateGUI(const Handle<>& screen);
// The demolition button on its template, latching when the flag is set.
Handle<Game::Button> CreateDemolitionToggle(uint8_t toggle);
Handle<Game::AnimationObject> CreateResourcesBackground();
Handle<Game::AnimationObject> CreateResourceIconsOverlay();
// One of the six bonuses by its kind (1 to 6); none for 0 or any other value.
Handle<Game::Bonus> CreateBonusOfKind(int32_t kind);
