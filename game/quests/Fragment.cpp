#include "game/quests/Fragment.h"

#include "game/types/Editor.h"

namespace Game
{
Fragment::Fragment(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Fragment::Init(ObjectEditor* editorRecord)
{
    shown = editorRecord == nullptr || editorRecord->variant != 10;
}

void Fragment::StartEffect()
{
    shown = true;
}
} // namespace Game

Handle<Game::Fragment> CreateFragment(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Fragment>(editorRecord);
}
