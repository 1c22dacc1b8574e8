#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// Where the workers gather when a level is completed.
class LevelCompletedWorkerZone : public MapObject
{
public:
    LevelCompletedWorkerZone();
};
} // namespace Game

Handle<Game::LevelCompletedWorkerZone> CreateLevelCompletedWorkerZone();
