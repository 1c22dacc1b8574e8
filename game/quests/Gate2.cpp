#include "game/quests/Gate2.h"

namespace Game
{
Gate2::Gate2(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Gate2::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Gate2> CreateGate2(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Gate2>(editorRecord);
}
