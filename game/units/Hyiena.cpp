#include "game/units/Hyiena.h"

namespace Game
{
Hyiena::Hyiena(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Hyiena::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Hyiena> CreateHyiena(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Hyiena>(editorRecord, placement);
}
