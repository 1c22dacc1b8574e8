/*
 * While enabled, rolls the level's fish chance at the period of its fish settings. When a roll
 * succeeds, it creates one fish with a random picture in a random registered zone. Zones are
 * appended and removed by the spawn zones themselves. ReleaseLinks empties the list.
 */
#include "game/ambience/FishManager.h"

#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Fish.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"


namespace Game
{
void FishManager::Update(float dt)
{
    if (!enabled)
        return;
    elapsed += dt;
    // Without a game, a Level screen or level metadata nothing is rolled, though elapsed still
    // grows.
    Level* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* metadata = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (metadata == nullptr)
        return;
    Handle<Metadata::FishSettings> settings = metadata->GetFishSettings();
    const MetadataNative::FishSettings& fish = *settings->native;
    if (!RollPeriodicChance(elapsed, dt, fish.Time, fish.Chance))
        return;
    // Zones normally stay for the level; with none left there is nowhere to jump.
    if (zones.Count() == 0)
        return;
    // 0 or 1, the two kinds Fish has pictures for.
    const int32_t image = RandomInt(0, 1);
    const Handle<> zone = zones.ItemAt(RandomInt(0, zones.Count() - 1));
    CreateFish(zone, image);
}

void FishManager::ReleaseLinks()
{
    zones.Clear();
}
} // namespace Game

Handle<Game::FishManager> CreateFishManager()
{
    return CreateObject<Game::FishManager>();
}
