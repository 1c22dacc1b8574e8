/*
 * Turns deed names into experience through a table read from the settings sheet, and credits
 * diamonds using the factors of the level on the current screen. ReadTable must run before
 * AddPoints can find any name. AddPoints and GetEventPoints look up the shown level again on each
 * call. AddToPlayer credits the current player's stats, while levelPoints and totalPoints keep the
 * sums for the level and the run.
 */
#include "game/level/ExpirienceManager.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/SheetCells.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"
#include "game/screens/Player.h"

namespace Game
{
namespace
{
// The bonus settings of the level on the current screen; none when no level is shown.
Handle<Metadata::Level_Bonus_Settings> CurrentBonusSettings()
{
    // Each cast gives null when the current screen is not a Level or its metadata is not the Level
    // view, so any other screen yields an empty handle.
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->currentScreen.Get()) : nullptr;
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return Handle<Metadata::Level_Bonus_Settings>();
    return view->GetLevelBonusSettings();
}

void AddToPlayer(int32_t points)
{
    // With no player (slot 0 or below) nothing reaches the stats, but callers still add to
    // levelPoints and totalPoints.
    if (gGame == nullptr || gGame->currentPlayer.Slot() <= 0)
        return;
    Handle<PlayerStats> stats = gGame->currentPlayer->GetCurrentStats();
    stats->Expirience += points;
}
} // namespace

ExpirienceManager::ExpirienceManager()
{
    // Built empty, then emptied once more, as the game has always done.
    pointsTable.Clear();
}

void ExpirienceManager::ReadTable(const OdsDocument& balance)
{
    static constexpr const char* kFile = "data\\settings\\settings.ods";
    static constexpr const char* kSheet = "expirience";
    pointsTable.Clear();
    const OdsTable* sheet = FindSettingsSheet(balance, kSheet, kFile);
    if (sheet == nullptr)
        return;
    // Rows with an empty name are skipped and never enter the table.
    for (int32_t i = 0; i < sheet->rowNames.Count(); ++i)
    {
        const PoolString& name = sheet->RowNameAt(i);
        if (name.Length() == 0)
            continue;
        // A second row of a name would end the start-up: the first one stays.
        if (pointsTable.Find(name) >= 0)
        {
            appLog("%s: sheet \"%s\", row \"%s\": repeated, first row kept", kFile, kSheet, name.CStr());
            continue;
        }
        // The file, sheet and row name together identify the cell being read.
        const int32_t points =
            ReadIntCell(sheet->RowAt(i), 0, 0, SheetCellPlace{kFile, kSheet, name}, "value");
        pointsTable.Insert(name, points);
    }
}

void ExpirienceManager::AddPoints(const PoolString& name)
{
    Handle<Metadata::Level_Bonus_Settings> settings = CurrentBonusSettings();
    // On a bonus level no deed earns anything. When no level is shown, the settings handle is
    // empty and points are still given.
    if (settings.Slot() > 0 && settings->IsLevelBonus())
        return;
    int32_t points = 0;
    if (!pointsTable.TryGet(name, points))
        return;
    AddToPlayer(points);
    levelPoints += points;
    totalPoints += points;
}

void ExpirienceManager::AddEventPoints(int32_t grade)
{
    // Any grade other than 0, 1 or 2 changes no count or total.
    int32_t* count = grade == 0   ? &diamondCount0
                     : grade == 1 ? &diamondCount1
                     : grade == 2 ? &diamondCount2
                                  : nullptr;
    if (count == nullptr)
        return;
    // Example: with a factor of 10, the third diamond of grade 1 raises its count to 3. The player
    // gains 30, while levelPoints and totalPoints gain 10 each. With no level shown the factor is
    // 0, so the count rises but nothing is gained.
    lastDiamondFactor = GetEventPoints(grade);
    *count += 1;
    AddToPlayer(*count * lastDiamondFactor);
    levelPoints += lastDiamondFactor;
    totalPoints += lastDiamondFactor;
}

int32_t ExpirienceManager::GetEventPoints(int32_t grade) const
{
    Handle<Metadata::Level_Bonus_Settings> settings = CurrentBonusSettings();
    if (settings.Slot() <= 0)
        return 0;
    switch (grade)
    {
    case 0:
        return settings->GetDiamonFactor1();
    case 1:
        return settings->GetDiamonFactor2();
    case 2:
        return settings->GetDiamonFactor3();
    default:
        return 0;
    }
}
} // namespace Game
