#include "game/quests/CaveDoor.h"

namespace Game
{
CaveDoor::CaveDoor(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void CaveDoor::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::CaveDoor> CreateCaveDoor(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::CaveDoor>(editorRecord);
}
