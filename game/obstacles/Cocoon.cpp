#include "game/obstacles/Cocoon.h"

namespace Game
{
Cocoon::Cocoon(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Cocoon::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Cocoon> CreateCocoon(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Cocoon>(editorRecord, placement);
}
