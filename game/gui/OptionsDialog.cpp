#include "game/gui/OptionsDialog.h"

namespace Game
{
OptionsDialog::OptionsDialog()
{
    Init();
}

void OptionsDialog::Init() {}
} // namespace Game

Handle<Game::OptionsDialog> CreateOptionsDialog()
{
    return CreateObject<Game::OptionsDialog>();
}
