#include "game/screens/MapPoint.h"

namespace Game
{
MapPoint::MapPoint(int32_t levelNumber)
{
    Init(levelNumber);
}

void MapPoint::Init(int32_t) {}
} // namespace Game

Handle<Game::MapPoint> CreateMapPoint(int32_t levelNumber)
{
    return CreateObject<Game::MapPoint>(levelNumber);
}
