#include "game/obstacles/RoadPit.h"

namespace Game
{
RoadPit::RoadPit(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadPit::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::RoadPit> CreateRoadPit(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadPit>(editorRecord);
}
