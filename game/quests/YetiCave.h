#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
// The troll's cave: invisible from the start.
class YetiCave : public MapObject
{
public:
    YetiCave();
};
} // namespace Game

Handle<Game::YetiCave> CreateYetiCave();
