#include "game/gui/InfoWindows.h"

namespace Game
{
InfoWindows::InfoWindows()
{
    Init();
}

void InfoWindows::Init() {}
} // namespace Game

Handle<Game::InfoWindows> CreateInfoWindows()
{
    return CreateObject<Game::InfoWindows>();
}
