#include "game/hud/TutorialManager.h"

namespace Game
{
TutorialManager::TutorialManager()
{
    layer = 4;
}
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager()
{
    return CreateObject<Game::TutorialManager>();
}
