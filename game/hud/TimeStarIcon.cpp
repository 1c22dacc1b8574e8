#include "game/hud/TimeStarIcon.h"

namespace Game
{
TimeStarIcon::TimeStarIcon(const char* imageName)
{
    SetImage(imageName);
    shown = true;
    fade = 1.0f;
    layer = 102;
    popValue = 1.0f;
}
} // namespace Game

Handle<Game::TimeStarIcon> CreateTimeStarIcon(const char* imageName)
{
    return CreateObject<Game::TimeStarIcon>(imageName);
}
