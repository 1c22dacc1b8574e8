#include "game/screens/PlayerDialog.h"

namespace Game
{
PlayerDialog::PlayerDialog()
{
    Init();
}

void PlayerDialog::Init() {}
} // namespace Game

Handle<Game::PlayerDialog> CreatePlayerDialog()
{
    return CreateObject<Game::PlayerDialog>();
}
