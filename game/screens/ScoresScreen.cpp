#include "game/screens/ScoresScreen.h"

namespace Game
{
ScoresScreen::ScoresScreen()
{
    Init();
}

void ScoresScreen::Init() {}
} // namespace Game

Handle<Game::ScoresScreen> CreateScoresScreen()
{
    return CreateObject<Game::ScoresScreen>();
}
