#include "engine/app/App.h"
#include "engine/data/Directories.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/DataFileWalks.h"
#include "game/app/Game.h"
#include "game/app/GameInput.h"
#include "game/app/GameLifecycle.h"
#include "game/app/Players.h"
#include "game/app/PrototypeCatalogue.h"
#include "game/app/TypedCodes.h"
#include "game/app/VideoMode.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/SplashScreen.h"

namespace Game
{
void Game::StartUp()
{
    // The profiles and the current player's volumes (the defaults without one); the first
    // SetFullScreen applies the video mode at once, so the device exists before any image or font
    // below is loaded.
    LoadPlayersAndOptions();
    SetFullScreen(FullScreenFlag != 0);
    // From here, with a screen shown, a fatal end (a video mode no device takes) keeps the profiles
    // as a quit would, in the mode last shown. Before, the players' file stays as it was read: the
    // profiles may be only a part of it.
    appSetFatalEndSave(
        []
        {
            if (gGame == nullptr)
                return;
            // The program ends after the save: the mode asked for need not be kept past it.
            FullScreenFlag = ShownFullScreenFlag;
            gGame->SaveAtTheEnd();
        });

    SetGameCursor(PoolString("data\\images\\cursor.cur"));

    RegisterTypedCode(PoolString(kCodeResources));
    RegisterTypedCode(PoolString(kCodeWinLevel));
    RegisterTypedCode(PoolString(kCodeUnlockLevels));
    RegisterTypedCode(PoolString(kCodeResetTime));

    ResourceTableRef<FontResource> font = GetFont(PoolString("Data\\Fonts\\font.font"));
    if (font)
        defaultFont = FontRef(font.Get());

    CollectAnm2Files(DirectoryInfo::GetInstance(), anm2Files);
    BuildPrototypeCatalogue();

    // The splash screen is current from the first frame: no request, no fade.
    currentScreen = CreateSplashScreen();
    previousScreen = currentScreen;

    Handle<AmbientSoundManager> ambient = CreateAmbientSoundManager();
    ambientSoundManager = ambient;
    ambient->StartMenuMusic();
}
} // namespace Game
