#include "game/hud/TimePanelIce.h"

namespace Game
{
TimePanelIce::TimePanelIce()
{
    Init();
}

void TimePanelIce::Init() {}
} // namespace Game

Handle<Game::TimePanelIce> CreateTimePanelIce()
{
    return CreateObject<Game::TimePanelIce>();
}
