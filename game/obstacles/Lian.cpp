#include "game/obstacles/Lian.h"

namespace Game
{
Lian::Lian(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Lian::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Lian> CreateLian(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Lian>(editorRecord);
}
