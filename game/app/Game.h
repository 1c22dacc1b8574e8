#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "game/app/LevelsInfo.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StringsInfo.h"
#include "game/app/VideoMode.h"
#include "game/level/ExpirienceManager.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameScreen;
class Level;
class Player;

class GameBase : public __BaseClass__
{
};

// The requested-screen value that means no request.
constexpr int32_t NoScreenRequest = -65536;

// The one application object: balance tables, players, screens, fade and the object-id counter.
class Game : public GameBase
{
public:
    Game();
    // Saves the players' file first, while screens and players are still alive.
    ~Game() override;

    // The constructor body.
    void Init();

    // One update step: the fade with its screen switch, the current screen, the hover pass and the
    // ambient sounds.
    void Update(float dt);
    // Makes the screen of the id current (only the fade calls it).
    void CreateScreen(int32_t id);
    // The current screen and the fade overlay.
    void Render(RenderQueue& queue);
    // Turns the loaded data into a running game: options, cursor, codes, font, catalogue, splash.
    void StartUp();
    // After a deferred video-mode change: every object of the current screen re-fits itself and the
    // current player keeps the option.
    void OnVideoModeChanged(uint8_t fullScreen);
    // Writes the players' file from the player list and the current player.
    void SavePlayers();
    // What the end of a run keeps, also a fatal one: the current player's screen mode, then the
    // players' file; a failed save is logged.
    void SaveAtTheEnd();
    // Keys that the game object itself handles, then the focus object's.
    void OnKeyDown(int32_t key, int32_t flags);
    void OnKeyUp(int32_t key, int32_t flags);
    // Hands a matched typed code to the current screen.
    void RunTypedCode(const PoolString& code);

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
    // After each update step, a second reference to the screen that was updated.
    Handle<> previousScreen;
    // The screen that is updated, drawn and given input.
    Handle<> currentScreen;
    // -1 when idle; 0 to 1 while a fade runs.
    float fade = 0.0f;
    // The level while one is current.
    Handle<> levelScreen;
    Handle<Player> currentPlayer;
    PoolArray<Handle<>> players;
    // The next object id; never reset.
    int32_t objectIdCounter = 0;
    // Images the start screen loads ahead; held until the game ends.
    PoolArray<ImageRef> preloadedImages;
    // The screen to switch to at half fade.
    int32_t requestedScreen = 0;
    Handle<> mainMenu;
    Handle<> ambientSoundManager;
    // Made by Init.
    Handle<ExpirienceManager> expirienceManager;
    // The six shared splines, by index.
    PoolArray<Handle<>> splines;
    PoolArray<PoolString> anm2Files;
    // Set while a new level runs its first seconds; Escape is not intercepted then.
    bool levelStart = false;
    // Program-wide: 2 is the level editor, where objects draw at full size; 0 in play.
    static inline int32_t inputMode = 0;
};
} // namespace Game

// The game object; null before the game starts and after it ends.
extern Game::Game* gGame;
// The game's own block: one reference, released by the data release.
extern Handle<Game::Game> gGameHandle;

namespace Game
{
// The level screen of the game, or null.
Level* CurrentLevel();
// The same screen as a game screen: the level or, between levels, the map; null before the game.
GameScreen* LevelScreen();
} // namespace Game
