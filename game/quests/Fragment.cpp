#include "game/quests/Fragment.h"

namespace Game
{
Fragment::Fragment(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Fragment::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::Fragment> CreateFragment(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Fragment>(editorRecord);
}
