#include "game/quests/QuestChest.h"

namespace Game
{
QuestChest::QuestChest(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void QuestChest::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::QuestChest> CreateQuestChest(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::QuestChest>(editorRecord);
}
