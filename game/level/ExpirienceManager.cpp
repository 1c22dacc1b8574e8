#include "game/level/ExpirienceManager.h"

namespace Game
{
ExpirienceManager::ExpirienceManager()
{
    // Built empty, then emptied once more, as the game has always done.
    pointsTable.Clear();
}

void ExpirienceManager::ReadTable(const OdsDocument&) {}
} // namespace Game
