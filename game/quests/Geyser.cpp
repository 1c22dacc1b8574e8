#include "game/quests/Geyser.h"

namespace Game
{
Geyser::Geyser(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Geyser::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Geyser> CreateGeyser(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Geyser>(editorRecord);
}
