#include "game/quests/TimeArtefact.h"

namespace Game
{
TimeArtefact::TimeArtefact(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void TimeArtefact::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::TimeArtefact> CreateTimeArtefact(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::TimeArtefact>(editorRecord);
}
