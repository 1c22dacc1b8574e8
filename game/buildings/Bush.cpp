/*
 * Sets up a berry bush food source with empty, berried and snow images, its balance row and a
 * shadow on the screen. Each bounds update moves the shadow's anchor to the placement record, and
 * detaching removes the shadow after the base has detached.
 */
#include "game/buildings/Bush.h"

#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"

namespace Game
{
Bush::Bush(Handle<> screen)
{
    Init(screen);
}

void Bush::Init(Handle<> screen)
{
    baseImage = ImageOrBlank("data\\images\\objects\\trees\\bush\\bush_empty");
    fullImage = ImageOrBlank("data\\images\\objects\\trees\\bush\\bush_berry");
    overlayImage = ImageOrBlank("data\\images\\objects\\trees\\bush\\snow");
    SetRow("bush", "bush info");
    // The shadow gets shadowAnchor, which UpdateBounds later sets to the placement record's x and
    // y.
    shadow = MakeSourceShadow(screen, "data\\images\\objects\\trees\\bush\\shadow", shadowAnchor);
}

void Bush::Detach(Handle<> screen)
{
    FoodSource::Detach(screen);
    RemoveSourceShadow(screen, shadow);
}

void Bush::UpdateBounds()
{
    FoodSource::UpdateBounds();
    if (placementRecord != nullptr)
    {
        shadowAnchor.x = placementRecord->x;
        shadowAnchor.y = placementRecord->y;
    }
}
} // namespace Game

Handle<Game::Bush> CreateBush(const Handle<>& screen)
{
    return CreateObject<Game::Bush>(screen);
}
