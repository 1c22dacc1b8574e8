#include "game/gui/NewPlayerDialog.h"

namespace Game
{
NewPlayerDialog::NewPlayerDialog(uint8_t withoutCancel)
{
    Init(withoutCancel);
}

void NewPlayerDialog::Init(uint8_t) {}
} // namespace Game

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog(uint8_t withoutCancel)
{
    return CreateObject<Game::NewPlayerDialog>(withoutCancel);
}

Handle<Game::NewPlayerDialog> CreateNewPlayerDialog()
{
    return CreateObject<Game::NewPlayerDialog>(uint8_t{0});
}
