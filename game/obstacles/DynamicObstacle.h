#pragma once

#include "game/level/MapObject.h"

namespace Game
{
// A level obstacle that comes and goes. Empty so far.
class DynamicObstacle : public MapObject
{
};
} // namespace Game
