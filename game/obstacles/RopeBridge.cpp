#include "game/obstacles/RopeBridge.h"

namespace Game
{
RopeBridge::RopeBridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void RopeBridge::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::RopeBridge> CreateRopeBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::RopeBridge>(editorRecord, placement);
}
