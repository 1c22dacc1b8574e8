#include "game/units/StaticNPC.h"

namespace Game
{
StaticNPC::StaticNPC(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void StaticNPC::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::StaticNPC> CreateStaticNPC(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::StaticNPC>(editorRecord);
}
