#include "game/buildings/FishingNet.h"

namespace Game
{
FishingNet::FishingNet(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(screen, editorRecord, placement);
}

void FishingNet::Init(Handle<>, ObjectEditor*, GameObjectEditor*) {}

FishingNet::FishingNet(BaseOnly) {}
} // namespace Game

Handle<Game::FishingNet> CreateFishingNet(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FishingNet>(screen, editorRecord, placement);
}
