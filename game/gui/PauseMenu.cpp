#include "game/gui/PauseMenu.h"

#include "game/objects/CheckedCast.h"

Handle<Game::PauseMenu> CastToPauseMenu(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::PauseMenu>(slot, object);
}
