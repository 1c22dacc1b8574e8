#include "game/buildings/ThatchedHut.h"

namespace Game
{
ThatchedHut::ThatchedHut(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ThatchedHut::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::ThatchedHut> CreateThatchedHut(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ThatchedHut>(editorRecord, placement);
}
