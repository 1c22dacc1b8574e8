/*
 * Sets up a mushroom patch as a FoodSource: Init loads the empty and the full field images and
 * takes the "bush" balance row with its own info key.
 */
#include "game/buildings/Mushrooms.h"

#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"

namespace Game
{
Mushrooms::Mushrooms()
{
    Init();
}

void Mushrooms::Init()
{
    baseImage = ImageOrBlank("data\\images\\objects\\trees\\mushrooms\\field");
    fullImage = ImageOrBlank("data\\images\\objects\\trees\\mushrooms\\mushrooms");
    // Mushrooms share the bush's balance row.
    SetRow("bush", "mushrooms info");
}
} // namespace Game

Handle<Game::Mushrooms> CreateMushrooms()
{
    return CreateObject<Game::Mushrooms>();
}
