#include "game/hud/TimePanel.h"

namespace Game
{
TimePanel::TimePanel()
{
    Init();
}

void TimePanel::Init() {}
} // namespace Game

Handle<Game::TimePanel> CreateTimePanel()
{
    return CreateObject<Game::TimePanel>();
}
