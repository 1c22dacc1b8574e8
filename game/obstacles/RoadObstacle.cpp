#include "game/obstacles/RoadObstacle.h"

namespace Game
{
RoadObstacle::RoadObstacle()
{
    Init();
}

void RoadObstacle::Init() {}
} // namespace Game
