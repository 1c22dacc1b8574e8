#include "game/gui/ModeDialog.h"

namespace Game
{
ModeDialog::ModeDialog()
{
    Init();
}

void ModeDialog::Init() {}
} // namespace Game

Handle<Game::ModeDialog> CreateModeDialog()
{
    return CreateObject<Game::ModeDialog>();
}
