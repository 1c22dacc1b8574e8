#include "game/quests/TreasureChest.h"

namespace Game
{
TreasureChest::TreasureChest(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TreasureChest::Init(ObjectEditor*, GameObjectEditor*) {}

TreasureChest::TreasureChest(BaseOnly) {}
} // namespace Game

Handle<Game::TreasureChest> CreateTreasureChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TreasureChest>(editorRecord, placement);
}
