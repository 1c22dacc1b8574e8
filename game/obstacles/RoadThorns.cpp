#include "game/obstacles/RoadThorns.h"

namespace Game
{
RoadThorns::RoadThorns(Handle<> screen)
{
    Init(screen);
}

void RoadThorns::Init(Handle<>) {}
} // namespace Game

Handle<Game::RoadThorns> CreateRoadThorns(const Handle<>& screen)
{
    return CreateObject<Game::RoadThorns>(screen);
}
