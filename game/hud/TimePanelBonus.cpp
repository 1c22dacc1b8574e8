#include "game/hud/TimePanelBonus.h"

namespace Game
{
TimePanelBonus::TimePanelBonus()
{
    Init();
}

void TimePanelBonus::Init() {}
} // namespace Game

Handle<Game::TimePanelBonus> CreateTimePanelBonus()
{
    return CreateObject<Game::TimePanelBonus>();
}
