/*
 * Sets up a bird's nest as a FoodSource. Init loads the empty and the egg images, takes the "nest"
 * row, adds a shadow and starts empty. Detach also removes the shadow, and UpdateBounds keeps the
 * shadow's anchor on the placement position.
 */
#include "game/buildings/Nest.h"

#include "core/Random.h"
#include "game/app/ObjectsInfo.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"

namespace Game
{
Nest::Nest(Handle<> screen)
{
    Init(screen);
}

void Nest::Init(Handle<> screen)
{
    baseImage = ImageOrBlank("data\\images\\objects\\nest\\nest_empty");
    fullImage = ImageOrBlank("data\\images\\objects\\nest\\eggs");
    SetRow("nest", "nest info");
    shadow = MakeSourceShadow(screen, "data\\images\\objects\\nest\\nest_shadow", shadowAnchor);
    const float period = Info != nullptr ? Info->updateTime : 0.0f;
    // The first fill comes after a random 0.5 to 1.5 periods: a 20 s period gives 10 to 30 s, and
    // with no row it gives 0.
    StartEmpty(RandomFloat(0.5f * period, 1.5f * period));
}

void Nest::Detach(Handle<> screen)
{
    FoodSource::Detach(screen);
    RemoveSourceShadow(screen, shadow);
}

void Nest::UpdateBounds()
{
    FoodSource::UpdateBounds();
    if (placementRecord != nullptr)
    {
        shadowAnchor.x = placementRecord->x;
        shadowAnchor.y = placementRecord->y;
    }
}
} // namespace Game

Handle<Game::Nest> CreateNest(const Handle<>& screen)
{
    return CreateObject<Game::Nest>(screen);
}
