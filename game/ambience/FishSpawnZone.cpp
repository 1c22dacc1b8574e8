/*
 * Ties each zone to the current level's fish manager. Attach creates that manager and adds it to
 * the level when the level has none, then appends the zone. Detach removes the zone if it is
 * listed. Bounds come from the kind's touch rectangle.
 */
#include "game/ambience/FishSpawnZone.h"

#include "game/ambience/DecorationAnimals.h"
#include "game/ambience/FishManager.h"
#include "game/app/Game.h"
#include "game/level/Level.h"

namespace Game
{
void FishSpawnZone::Attach(Handle<>)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // A slot of 0 or below means the level has no manager yet.
    if (level->fishManager.Slot() <= 0)
    {
        Handle<FishManager> made = CreateFishManager();
        level->fishManager = made;
        level->AddObject(made);
    }
    // An Attach without a matching Detach lists the zone twice. Detach removes only the first
    // entry.
    if (auto* manager = dynamic_cast<FishManager*>(level->fishManager.Get()))
        manager->zones.Append(Handle<>::FromIndex(ownHandle));
}

void FishSpawnZone::Detach(Handle<>)
{
    Level* level = CurrentLevel();
    auto* manager = level != nullptr ? dynamic_cast<FishManager*>(level->fishManager.Get()) : nullptr;
    if (manager == nullptr)
        return;
    const int32_t at = manager->zones.IndexOf(Handle<>::FromIndex(ownHandle));
    if (at >= 0)
        manager->zones.RemoveAt(at);
}

void FishSpawnZone::UpdateBounds()
{
    SetBoundsFromTouch(*this);
}
} // namespace Game

Handle<Game::FishSpawnZone> CreateFishSpawnZone()
{
    return CreateObject<Game::FishSpawnZone>();
}
