#include "game/obstacles/Damb.h"

namespace Game
{
Damb::Damb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Damb::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Damb>(editorRecord);
}
