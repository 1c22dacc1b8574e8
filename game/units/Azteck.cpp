#include "game/units/Azteck.h"

namespace Game
{
Azteck::Azteck(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Azteck::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::Azteck> CreateAzteck(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Azteck>(editorRecord, placement);
}
