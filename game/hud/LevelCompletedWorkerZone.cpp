/*
 * A map object that takes its position from its placement record and is never hit, hovered,
 * updated or drawn. Its bounds are always 20 by 20.
 */
#include "game/hud/LevelCompletedWorkerZone.h"

#include "game/types/Editor.h"

namespace Game
{
LevelCompletedWorkerZone::LevelCompletedWorkerZone()
{
    x = 0.0f;
    y = 0.0f;
    width = 20.0f;
    height = 20.0f;
    hittable = false;
    glowOnHover = false;
    NeedsDefreezeDruid = 0;
}

void LevelCompletedWorkerZone::Update(float) {}

void LevelCompletedWorkerZone::UpdateBounds()
{
    // Without a placement record the previous position stands and only the size is reset.
    if (placementRecord != nullptr)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    width = 20.0f;
    height = 20.0f;
}

void LevelCompletedWorkerZone::Draw(RenderQueue&) {}
} // namespace Game

Handle<Game::LevelCompletedWorkerZone> CreateLevelCompletedWorkerZone()
{
    return CreateObject<Game::LevelCompletedWorkerZone>();
}
