#include "game/ambience/Blizzard.h"
#include "game/objects/CheckedCast.h"

#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/objects/GameScreen.h"

namespace Game
{
// A night-layer base whose target clears to transparent.
Blizzard::Blizzard(uint8_t flag) : ShadowMap(0, 100.0f)
{
    Init(flag);
}

void Blizzard::Init(uint8_t flag)
{
    sandstorm = flag != 0;
}

void Blizzard::CollectTargets()
{
    heatSources.Clear();
    buildings.Clear();
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
    if (screen == nullptr)
        return;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        GameObject* object = screen->ObjectAt(i);
        // The game object's own flag: fires raise it while they warm.
        if (object->GameObject::burning)
            heatSources.Append(screen->objects.ItemAt(i));
        if (dynamic_cast<BuildingObject*>(object) != nullptr)
            buildings.Append(screen->objects.ItemAt(i));
    }
}
} // namespace Game

Handle<Game::Blizzard> CreateBlizzard()
{
    return CreateObject<Game::Blizzard>(uint8_t{0});
}

Handle<Game::Blizzard> CreateBlizzard(uint8_t flag)
{
    return CreateObject<Game::Blizzard>(flag);
}

Handle<Game::Blizzard> CastToBlizzard(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Blizzard>(slot, object);
}
