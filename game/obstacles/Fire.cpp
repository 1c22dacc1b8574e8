#include "game/obstacles/Fire.h"

namespace Game
{
Fire::Fire(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Fire::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Fire>(editorRecord, placement);
}
