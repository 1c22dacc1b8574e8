#include "game/buildings/ShuttleStation.h"

namespace Game
{
ShuttleStation::ShuttleStation(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ShuttleStation::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::ShuttleStation> CreateShuttleStation(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ShuttleStation>(editorRecord, placement);
}
