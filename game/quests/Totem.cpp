#include "game/quests/Totem.h"

namespace Game
{
Totem::Totem(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Totem::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Totem> CreateTotem(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Totem>(editorRecord, placement);
}
