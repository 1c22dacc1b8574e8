#include "game/screens/BriefingScreen.h"

namespace Game
{
BriefingScreen::BriefingScreen(int32_t levelNumber)
{
    Init(levelNumber);
}

void BriefingScreen::Init(int32_t levelNumber)
{
    level = levelNumber;
}
} // namespace Game

Handle<Game::BriefingScreen> CreateBriefingScreen(int32_t levelNumber)
{
    return CreateObject<Game::BriefingScreen>(levelNumber);
}
