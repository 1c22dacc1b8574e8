#include "game/screens/Map.h"

namespace Game
{
Map::Map()
{
    Init();
}

void Map::Init() {}
} // namespace Game

Handle<Game::Map> CreateMap()
{
    return CreateObject<Game::Map>();
}
