#include "game/obstacles/StonePillar.h"

namespace Game
{
StonePillar::StonePillar(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void StonePillar::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::StonePillar> CreateStonePillar(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::StonePillar>(editorRecord);
}
