#include "game/quests/Altar.h"

namespace Game
{
Altar::Altar(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Altar::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Altar> CreateAltar(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Altar>(editorRecord, placement);
}
