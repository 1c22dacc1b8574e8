#include "game/quests/Godsend.h"

namespace Game
{
Godsend::Godsend(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Godsend::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Godsend> CreateGodsend(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Godsend>(editorRecord, placement);
}
