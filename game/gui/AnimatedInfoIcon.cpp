#include "game/gui/AnimatedInfoIcon.h"

namespace Game
{
AnimatedInfoIcon::AnimatedInfoIcon(const char* imageName)
{
    SetImage(imageName);
}
} // namespace Game

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon()
{
    return CreateObject<Game::AnimatedInfoIcon>();
}

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon(const char* imageName)
{
    return CreateObject<Game::AnimatedInfoIcon>(imageName);
}
