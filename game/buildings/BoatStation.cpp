#include "game/buildings/BoatStation.h"

namespace Game
{
BoatStation::BoatStation(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void BoatStation::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::BoatStation> CreateBoatStation(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::BoatStation>(editorRecord);
}
