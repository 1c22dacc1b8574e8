#include "game/obstacles/Ship.h"

namespace Game
{
Ship::Ship(GameObjectEditor* placement)
{
    Init(placement);
}

void Ship::Init(GameObjectEditor*) {}
} // namespace Game

Handle<Game::Ship> CreateShip(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Ship>(placement);
}
