#include "game/hud/ArrowIcon.h"

namespace Game
{
ArrowIcon::ArrowIcon()
{
    Init();
}

void ArrowIcon::Init() {}
} // namespace Game

Handle<Game::ArrowIcon> CreateArrowIcon()
{
    return CreateObject<Game::ArrowIcon>();
}
