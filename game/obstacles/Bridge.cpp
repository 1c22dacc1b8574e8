#include "game/obstacles/Bridge.h"

namespace Game
{
Bridge::Bridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Bridge::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Bridge> CreateBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Bridge>(editorRecord, placement);
}
