#pragma once

#include "core/Handle.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The main menu.
class MainMenu : public GameScreen
{
public:
    MainMenu();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    Handle<> handle15;
    Handle<> handle16;
    Handle<> handle17;
    Handle<> handle18;
    Handle<> handle19;
    Handle<> handle20;
    Handle<> handle21;
};
} // namespace Game

Handle<Game::MainMenu> CreateMainMenu();
