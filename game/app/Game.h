#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "game/app/LevelsInfo.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StringsInfo.h"
#include "game/level/ExpirienceManager.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

namespace Game
{
class Player;

class GameBase : public __BaseClass__
{
};

// The one application object: balance tables, players, screens, fade and the object-id counter.
class Game : public GameBase
{
public:
    Game();
    // Saves the players' file first, while screens and players are still alive.
    ~Game() override;

    // The constructor body.
    void Init();

    // Writes the players' file from the player list and the current player.
    void SavePlayers();

    // Typed characters and keys go to this object.
    Handle<> focusObject;
    FontRef defaultFont;
    ObjectsInfo objects;
    LevelsInfo levels;
    StringsInfo strings;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    Handle<> previousScreen;
    // The screen that is updated, drawn and given input.
    Handle<> currentScreen;
    float fade = 0.0f;
    // The level or the world map while one of them is current.
    Handle<> levelScreen;
    Handle<Player> currentPlayer;
    PoolArray<Handle<>> players;
    // The next object id; never reset.
    int32_t objectIdCounter = 0;
    PoolArray<ImageRef> preloadedImages;
    int32_t requestedScreen = 0;
    Handle<> mainMenu;
    Handle<> ambientSoundManager;
    // Made by Init.
    Handle<ExpirienceManager> expirienceManager;
    PoolArray<Handle<>> splines;
    PoolArray<PoolString> anm2Files;
    bool levelStart = false;
};
} // namespace Game

// The game object; null before the game starts and after it ends.
extern Game::Game* gGame;

// The display mode asked for is full screen.
extern uint8_t FullScreenFlag;
