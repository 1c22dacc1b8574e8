#include "game/hud/GoalItem.h"

namespace Game
{
GoalItem::GoalItem(int32_t goalType)
{
    Init(goalType);
}

void GoalItem::Init(int32_t) {}
} // namespace Game

Handle<Game::GoalItem> CreateGoalItem(int32_t goalType)
{
    return CreateObject<Game::GoalItem>(goalType);
}
