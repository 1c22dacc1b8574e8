#include "game/units/ActiveShip.h"

namespace Game
{
ActiveShip::ActiveShip(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ActiveShip::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ActiveShip>(editorRecord, placement);
}
