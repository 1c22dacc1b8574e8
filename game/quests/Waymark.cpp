#include "game/quests/Waymark.h"

namespace Game
{
Waymark::Waymark(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Waymark::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Waymark> CreateWaymark(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Waymark>(editorRecord);
}
