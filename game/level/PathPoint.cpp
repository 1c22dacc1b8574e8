#include "game/level/PathPoint.h"

namespace Game
{
PathPoint::PathPoint(const FloatPoint& position)
{
    Init(position);
}

PathPoint::PathPoint(const FloatPoint& position, int32_t drawLayer)
{
    Init(position);
    layer = drawLayer;
}

void PathPoint::Init(const FloatPoint&) {}
} // namespace Game

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position)
{
    return CreateObject<Game::PathPoint>(position);
}

Handle<Game::PathPoint> CreatePathPoint(const FloatPoint& position, int32_t drawLayer)
{
    return CreateObject<Game::PathPoint>(position, drawLayer);
}
