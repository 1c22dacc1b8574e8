#include "game/obstacles/Iceberg.h"

namespace Game
{
Iceberg::Iceberg()
{
    Init();
}

void Iceberg::Init() {}
} // namespace Game

Handle<Game::Iceberg> CreateIceberg()
{
    return CreateObject<Game::Iceberg>();
}
