#include "game/obstacles/Pontoon.h"

namespace Game
{
Pontoon::Pontoon(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Pontoon::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Pontoon> CreatePontoon(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Pontoon>(editorRecord);
}
