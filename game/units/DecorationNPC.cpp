#include "game/units/DecorationNPC.h"

namespace Game
{
DecorationNPC::DecorationNPC(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationNPC::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::DecorationNPC> CreateDecorationNPC(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationNPC>(editorRecord, placement);
}
