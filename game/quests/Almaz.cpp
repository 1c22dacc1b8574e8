#include "game/quests/Almaz.h"

namespace Game
{
Almaz::Almaz(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Almaz::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Almaz> CreateAlmaz(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Almaz>(editorRecord, placement);
}
