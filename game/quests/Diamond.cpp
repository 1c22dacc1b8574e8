#include "game/quests/Diamond.h"

namespace Game
{
Diamond::Diamond(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Diamond::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Diamond> CreateDiamond(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Diamond>(editorRecord);
}
