#include "game/obstacles/RoadStone.h"

namespace Game
{
RoadStone::RoadStone(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadStone::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::RoadStone> CreateRoadStone(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadStone>(editorRecord);
}
