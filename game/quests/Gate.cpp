#include "game/quests/Gate.h"

namespace Game
{
Gate::Gate(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Gate::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Gate> CreateGate(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Gate>(editorRecord);
}
