#include "game/obstacles/RoadWeb.h"

namespace Game
{
RoadWeb::RoadWeb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadWeb::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWeb>(editorRecord);
}
