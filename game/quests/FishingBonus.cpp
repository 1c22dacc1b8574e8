#include "game/quests/FishingBonus.h"

namespace Game
{
FishingBonus::FishingBonus(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement) : FishingNet(BaseOnly{})
{
    Init(screen, editorRecord, placement);
}

void FishingBonus::Init(Handle<>, ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::FishingBonus> CreateFishingBonus(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FishingBonus>(screen, editorRecord, placement);
}
