#include "game/obstacles/Canine.h"

namespace Game
{
Canine::Canine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Canine::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Canine> CreateCanine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Canine>(editorRecord);
}
