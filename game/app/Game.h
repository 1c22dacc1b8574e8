#pragma once

#include "core/Handle.h"
#include "core/ResourceRef.h"
#include "game/app/LevelsInfo.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StringsInfo.h"
#include "game/level/ExpirienceManager.h"
#include "game/presentation/FontResource.h"

#include <cstdint>

namespace Game
{
class GameBase : public __BaseClass__
{
};

// The one application object. Only the fields that game objects and screens use so far.
class Game : public GameBase
{
public:
    Game();
    ~Game() override = default;

    // The constructor body.
    void Init();

    // Typed characters and keys go to this object.
    Handle<> focusObject;
    FontRef defaultFont;
    ObjectsInfo objects;
    LevelsInfo levels;
    StringsInfo strings;
    // Made by Init.
    Handle<ExpirienceManager> expirienceManager;
    // The screen that is updated, drawn and given input.
    Handle<> currentScreen;
    float fade = 0.0f;
    // The level or the world map while one of them is current.
    Handle<> levelScreen;
    // The next object id; never reset.
    int32_t objectIdCounter = 0;
};
} // namespace Game

// The game object; null before the game starts and after it ends.
extern Game::Game* gGame;
