#include "game/quests/Goaf.h"

namespace Game
{
Goaf::Goaf(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Goaf::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Goaf> CreateGoaf(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Goaf>(editorRecord);
}
