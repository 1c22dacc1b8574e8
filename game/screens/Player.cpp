#include "game/screens/Player.h"

namespace Game
{
Player::Player()
{
    Init();
}

void Player::Init() {}
} // namespace Game

Handle<Game::Player> CreatePlayer()
{
    return CreateObject<Game::Player>();
}
