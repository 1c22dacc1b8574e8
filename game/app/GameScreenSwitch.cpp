/*
 * Switches the game between screens by numeric id. SwitchKeepsSounds decides from the class of the
 * screen being left whether sounds stop. ComicScreenOf maps comic ids to a comic number and the id
 * requested when the comic ends. MakeScreen builds menus, comics and briefings. CreateScreen
 * builds a Level itself for the remaining ids of 80 and up, then starts menu music where fitting
 * and releases the frame atlas, unused particle files and other unused resources. The named ids
 * tested in CreateScreen must match those MakeScreen builds.
 */
#include "game/app/GameScreenSwitch.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameData.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/Commix.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/BriefingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/QuitScreen.h"
#include "game/screens/ScoresScreen.h"
#include "game/screens/SplashScreen.h"
#include "game/screens/StartScreen.h"

#include <string>

namespace Game
{
bool SwitchKeepsSounds(__BaseClass__* current, int32_t id)
{
    // A null current screen fails every cast and returns false, so every sound stops.
    if (dynamic_cast<StartScreen*>(current))
        return id == 1000;
    if (dynamic_cast<SplashScreen*>(current))
        return id == 666;
    if (dynamic_cast<MainMenu*>(current))
        return id == 2000 || (id >= 4001 && id <= 4999) || id == 9999;
    // From the map, sounds keep playing into the main menu, any briefing (ids below 80) and any id
    // of 3000 and up, which includes the comics.
    if (dynamic_cast<Map*>(current))
        return id == 1000 || id < 80 || id >= 3000;
    if (dynamic_cast<Commix*>(current))
        return id == 1000 || id == 2000 || (id >= -3 && id <= 200);
    return false;
}

bool ComicScreenOf(int32_t id, int32_t& number, int32_t& followUp)
{
    if (id >= 3001 && id <= 3005)
    {
        // Indexed by comic number minus one. 3001 ends by requesting id 1, which is below 80 and
        // so opens the briefing for level 1. 3005 returns to the main menu (1000), and 3002 to
        // 3004 go to the map (2000).
        static const int32_t kFollowUps[5] = {1, 2000, 2000, 2000, 1000};
        number = id - 3000;
        followUp = kFollowUps[number - 1];
        return true;
    }
    if (id >= 4001 && id <= 4006)
    {
        number = id - 4000;
        followUp = 1000;
        return true;
    }
    return false;
}

namespace
{
Handle<> MakeScreen(int32_t id)
{
    int32_t comic = 0, followUp = 0;
    if (ComicScreenOf(id, comic, followUp))
    {
        // Comic 3 loads "data\comics\03_01.anm2". Ids 3002 and 4002 load the same file and differ
        // only in their follow-up.
        const std::string file = "data\\comics\\0" + std::to_string(comic) + "_01.anm2";
        return CreateCommix(file.c_str(), followUp);
    }
    switch (id)
    {
    case 666:
        return CreateStartScreen();
    case 1000:
        return CreateMainMenu();
    case 1001:
        return CreateScoresScreen();
    case 2000:
        return CreateMap();
    case 9999:
        return CreateQuitScreen();
    default:
        break;
    }
    // Every other id below 80, negative ones included, is a briefing. Any remaining id, such as
    // 1002 or 3006, gives an empty handle.
    if (id < 80)
        return CreateBriefingScreen(id);
    return Handle<>();
}
} // namespace

void Game::CreateScreen(int32_t id)
{
    // Decided from the screen being left, before currentScreen is replaced.
    if (!SwitchKeepsSounds(currentScreen.Get(), id))
    {
        if (gSoundManager)
            gSoundManager->StopAll();
        if (auto* ambient = static_cast<AmbientSoundManager*>(ambientSoundManager.Get()))
            ambient->StopAll();
    }
    levelScreen = Handle<>();
    focusObject = Handle<>();

    int32_t comic = 0, followUp = 0;
    // Must list exactly the ids MakeScreen builds by name. Any other id of 80 or more becomes a
    // level.
    const bool named = ComicScreenOf(id, comic, followUp) || id == 666 || id == 1000 || id == 1001 ||
                       id == 2000 || id == 9999;
    const bool level = !named && id >= 80;
    if (level)
    {
        // Level ids carry the level number plus 100: 105 builds level 5.
        Handle<Level> made = CreateLevel(id - 100);
        // The old screen lives until the new one is built.
        currentScreen = made;
        levelScreen = made;
        // Load runs with the level already current and recorded as levelScreen.
        made->Load();
        if (auto* map = dynamic_cast<LevelMap*>(made->levelMap.Get()))
            map->Refresh(true, false);
    }
    else
    {
        currentScreen = MakeScreen(id);
    }

    const bool briefing = !named && id < 80;
    // Menu music starts for menus, comics and the quit screen, but never for a level or a
    // briefing.
    if (!level && !briefing)
        if (auto* ambient = static_cast<AmbientSoundManager*>(ambientSoundManager.Get()))
            ambient->StartMenuMusic();

    if (gRenderQueue)
        GetFrameAtlas()->Clear();
    if (gParticleFileCache)
        gParticleFileCache->ReleaseUnused();
    ReleaseUnusedResources();
}
} // namespace Game

Handle<Game::BriefingScreen> CastToBriefingScreen(const Handle<>& handle)
{
    return CheckedCast<Game::BriefingScreen>(handle);
}

Handle<Game::StartScreen> CastToStartScreen(const Handle<>& handle)
{
    return CheckedCast<Game::StartScreen>(handle);
}
