#include "game/ambience/BirdsManager.h"

Handle<Game::BirdsManager> CreateBirdsManager()
{
    return CreateObject<Game::BirdsManager>();
}
