#include "game/quests/TreasureBonusChest.h"

namespace Game
{
TreasureBonusChest::TreasureBonusChest(ObjectEditor* editorRecord, GameObjectEditor* placement) : TreasureChest(BaseOnly{})
{
    Init(editorRecord, placement);
}

void TreasureBonusChest::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::TreasureBonusChest> CreateTreasureBonusChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TreasureBonusChest>(editorRecord, placement);
}
