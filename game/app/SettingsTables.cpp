#include "game/app/SettingsTables.h"

#include "engine/app/Log.h"
#include "engine/data/OdsDocument.h"
#include "engine/files/FileManager.h"
#include "game/app/Game.h"
#include "game/objects/GameScreen.h"

namespace Game
{
namespace
{
// A missing spreadsheet reads as one without sheets; say so once, since the first level would
// otherwise fail far from the cause.
void OpenSpreadsheet(OdsDocument& document, const char* path)
{
    if (!fileExists(path))
        appLog("Settings spreadsheet was not found: %s", path);
    document.Open(PoolString(path));
}
} // namespace

void LoadSettingsTables()
{
    Game& game = *gGame;
    game.objects.ResetData();

    // Both documents are open before any sheet is read.
    OdsDocument balance;
    OdsDocument translation;
    OpenSpreadsheet(balance, "data\\settings\\settings.ods");
    OpenSpreadsheet(translation, "data\\translation.ods");

    game.objects.ReadSheet(balance);
    game.levels.ReadSheet(balance);
    game.strings.ReadSheet(translation);
    if (ExpirienceManager* expirience = game.expirienceManager.Get())
        expirience->ReadTable(balance);
    // At start-up no screen exists yet.
    if (auto* screen = dynamic_cast<GameScreen*>(game.currentScreen.Get()))
        screen->OnSettingsLoaded();
}
} // namespace Game
