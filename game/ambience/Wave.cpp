#include "game/ambience/Wave.h"

namespace Game
{
Wave::Wave(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Wave::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Wave> CreateWave(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Wave>(editorRecord, placement);
}
