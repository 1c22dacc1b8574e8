#include "game/quests/QuestFlowers.h"

namespace Game
{
QuestFlowers::QuestFlowers(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void QuestFlowers::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::QuestFlowers> CreateQuestFlowers(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::QuestFlowers>(editorRecord);
}
