#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Where the workers gather when a level is completed: a point of the level file, invisible and
// inert (no hover, no press, nothing drawn).
class LevelCompletedWorkerZone : public MapObject
{
public:
    LevelCompletedWorkerZone();

    void Update(float dt) override;
    // The placement record's position, always 20 x 20.
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
};
} // namespace Game

Handle<Game::LevelCompletedWorkerZone> CreateLevelCompletedWorkerZone();
