#include "game/ambience/Lily.h"

namespace Game
{
Lily::Lily(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Lily::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Lily> CreateLily(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Lily>(editorRecord);
}
