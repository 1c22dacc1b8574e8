#include "game/units/TrolDruid.h"

namespace Game
{
TrolDruid::TrolDruid(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TrolDruid::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::TrolDruid> CreateTrolDruid(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TrolDruid>(editorRecord, placement);
}
