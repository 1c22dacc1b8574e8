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
    // is open, else opens it. The sender is only released.
    void TogglePauseMenu(Handle<> sender);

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
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    Handle<> handle15;
    Handle<> handle16;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    Handle<> handle17;
    Handle<> handle18;
};
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& owner);
