#include "game/hud/GoalsPanel.h"

namespace Game
{
GoalsPanel::GoalsPanel()
{
    Init();
}

void GoalsPanel::Init() {}
} // namespace Game

Handle<Game::GoalsPanel> CreateGoalsPanel()
{
    return CreateObject<Game::GoalsPanel>();
}
