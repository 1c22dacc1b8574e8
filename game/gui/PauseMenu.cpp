#include "game/gui/PauseMenu.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
PauseMenu::PauseMenu()
{
    Init();
}

void PauseMenu::Init() {}
} // namespace Game

Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::PauseMenu>(slot, object);
}

Handle<Game::PauseMenu> CreatePauseMenu()
{
    return CreateObject<Game::PauseMenu>();
}
