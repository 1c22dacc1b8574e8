#include "game/quests/Leaf.h"

namespace Game
{
Leaf::Leaf(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Leaf::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Leaf> CreateLeaf(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Leaf>(editorRecord, placement);
}
