#include "game/quests/ForestRestorator.h"

namespace Game
{
ForestRestorator::ForestRestorator()
{
    Init();
}

void ForestRestorator::Init() {}
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator()
{
    return CreateObject<Game::ForestRestorator>();
}
