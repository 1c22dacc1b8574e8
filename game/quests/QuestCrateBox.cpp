#include "game/quests/QuestCrateBox.h"

namespace Game
{
QuestCrateBox::QuestCrateBox()
{
    Init();
}

void QuestCrateBox::Init() {}
} // namespace Game

Handle<Game::QuestCrateBox> CreateQuestCrateBox()
{
    return CreateObject<Game::QuestCrateBox>();
}
