#include "game/gui/InfoIcon.h"

namespace Game
{
InfoIcon::InfoIcon()
{
    Init();
}

InfoIcon::InfoIcon(const char* imageName)
{
    SetImage(imageName);
}

void InfoIcon::Init() {}

void InfoIcon::SetImage(const char*) {}
} // namespace Game

Handle<Game::InfoIcon> CreateInfoIcon()
{
    return CreateObject<Game::InfoIcon>();
}

Handle<Game::InfoIcon> CreateInfoIcon(const char* imageName)
{
    return CreateObject<Game::InfoIcon>(imageName);
}
